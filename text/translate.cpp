#include "text/translate.h"

#include "generated/embedded/CzechCatalogBytes.h"
#include "text/catalog.h"

namespace text {

namespace {

// English until the program says which: its entry asks the system (platform::MessageLanguage).
Language Chosen = Language::kEnglish;

// Read once, on the first message that needs it.
const Catalog& Czech() {
  static const Catalog kCatalog = Catalog::Parse(BuiltInCatalogText());
  return kCatalog;
}

}  // namespace

std::string_view BuiltInCatalogText() { return CzechCatalogBytes(); }

void UseLanguage(Language language) { Chosen = language; }

Language CurrentLanguage() { return Chosen; }

std::string TrIn(Language language, const char* message) {
  if (language == Language::kCzech) {
    if (const std::string* found = Czech().Find(message)) return *found;
  }
  return message;
}

std::string Tr(const char* message) { return TrIn(CurrentLanguage(), message); }

std::string TrN(const char* singular, const char* plural, unsigned long long n) {
  if (CurrentLanguage() == Language::kCzech) {
    if (const std::string* found = Czech().FindPlural(singular, plural, n)) return *found;
  }
  return n == 1 ? singular : plural;
}

std::string Fill(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string filled;
  filled.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const bool place = text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' &&
                       text[i + 1] >= '1' && text[i + 1] <= '9';
    const size_t index = place ? static_cast<size_t>(text[i + 1] - '1') : 0;
    if (place && index < values.size()) {
      filled += values.begin()[index];
      i += 2;
    } else {
      filled += text[i];
    }
  }
  return filled;
}

}  // namespace text
