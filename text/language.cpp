#include "text/language.h"

#include <cstring>
#include <optional>

namespace text {

namespace {

bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

// "xx", "xx_YY", "xx_YY.UTF-8", "xx@euro": the language is what stands before '_', '.' or '@'.
bool NamesLanguage(const char* name, size_t length, const char* language) {
  const size_t code = std::strcspn(name, "_.@:");
  const size_t taken = code < length ? code : length;
  return taken == std::strlen(language) && std::strncmp(name, language, taken) == 0;
}

// The table's row of the language a locale's or LANGUAGE's entry names.
std::optional<Language> RowNamed(const char* name, size_t length) {
  for (size_t i = 0; i < kLanguageCount; ++i) {
    if (NamesLanguage(name, length, kLanguages[i].code)) return Language(i);
  }
  return std::nullopt;
}

}  // namespace

Language LanguageOfSettings(const char* language, const char* lc_all, const char* lc_messages,
                            const char* lang) {
  const char* locale = IsSet(lc_all) ? lc_all : IsSet(lc_messages) ? lc_messages : lang;
  // Plain C and POSIX are English whatever LANGUAGE says, as gettext has it; C.UTF-8 is a
  // locale of its own, in which gettext honours LANGUAGE.
  if (!IsSet(locale) || std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0) {
    return Language::kEnglish;
  }
  if (IsSet(language)) {
    for (const char* entry = language; *entry != '\0';) {
      const size_t length = std::strcspn(entry, ":");
      if (const std::optional<Language> listed = RowNamed(entry, length)) return *listed;
      entry += length;
      if (*entry == ':') ++entry;
    }
  }
  return RowNamed(locale, std::strlen(locale)).value_or(Language::kEnglish);
}

Language LanguageOfWindows(uint16_t primary_language) {
  for (size_t i = 0; i < kLanguageCount; ++i) {
    if (kLanguages[i].windows_language == primary_language) return Language(i);
  }
  return Language::kEnglish;
}

}  // namespace text
