#include "text/language.h"

#include <cstring>

namespace text {

namespace {

bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

// "cs", "cs_CZ", "cs_CZ.UTF-8", "cs@euro": the language is what stands before '_', '.' or '@'.
bool NamesLanguage(const char* name, size_t length, const char* language) {
  const size_t code = std::strcspn(name, "_.@:");
  const size_t taken = code < length ? code : length;
  return taken == std::strlen(language) && std::strncmp(name, language, taken) == 0;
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
      if (NamesLanguage(entry, length, "cs")) return Language::kCzech;
      if (NamesLanguage(entry, length, "en")) return Language::kEnglish;
      entry += length;
      if (*entry == ':') ++entry;
    }
  }
  return NamesLanguage(locale, std::strlen(locale), "cs") ? Language::kCzech : Language::kEnglish;
}

}  // namespace text
