/*
 * Looks messages up in the catalogs built into the program and falls back on the English text
 * passed in. Tr and TrN follow the language last given to UseLanguage, while TrIn takes its own;
 * all three share CatalogOf, which keeps each catalog after its first use. A string already
 * returned does not change with the language, so UseLanguage has to come before the first message.
 */
#include "text/translate.h"

#include <optional>

#include "generated/catalogs.h"
#include "text/catalog.h"

namespace text {

namespace {

// English until the program says which: its entry asks the system (platform::MessageLanguage).
Language Chosen = Language::kEnglish;

// The catalog of a language, read once on the first message that needs it; nullptr where
// po/ has none (English's messages are as written).
const Catalog* CatalogOf(Language language) {
  static std::optional<Catalog> catalogs[kLanguageCount];
  static bool read[kLanguageCount] = {};
  const size_t row = language.index();
  if (!read[row]) {
    // Set before the lookup, so that a language without a catalog is not searched for again on
    // every message.
    read[row] = true;
    const std::string_view bytes = BuiltInCatalogText(language);
    if (!bytes.empty()) catalogs[row] = Catalog::Parse(bytes);
  }
  return catalogs[row] ? &*catalogs[row] : nullptr;
}

}  // namespace

std::string_view BuiltInCatalogText(Language language) {
  // The table ends at the entry whose code is null.
  for (const CatalogText* text = kCatalogTexts; text->code != nullptr; ++text) {
    if (std::string_view(text->code) == language.row().code) return text->bytes();
  }
  return {};
}

std::string_view BuiltInCatalogText() {
  for (size_t i = 0; i < kLanguageCount; ++i) {
    const std::string_view bytes = BuiltInCatalogText(Language(i));
    if (!bytes.empty()) return bytes;
  }
  return {};
}

void UseLanguage(Language language) { Chosen = language; }

Language CurrentLanguage() { return Chosen; }

std::string TrIn(Language language, const char* message) {
  if (const Catalog* catalog = CatalogOf(language)) {
    if (const std::string* found = catalog->Find(message)) return *found;
  }
  return message;
}

std::string Tr(const char* message) { return TrIn(CurrentLanguage(), message); }

std::string TrN(const char* singular, const char* plural, unsigned long long n) {
  if (const Catalog* catalog = CatalogOf(CurrentLanguage())) {
    if (const std::string* found = catalog->FindPlural(singular, plural, n)) return *found;
  }
  // Without a translation the English rule holds: 1 takes the singular, 0 and all others the
  // plural.
  return n == 1 ? singular : plural;
}
std::string Fill(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string filled;
  filled.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Exactly one digit from 1 to 9 between braces: {0} and {10} stay as text.
    const bool place = text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' &&
                       text[i + 1] >= '1' && text[i + 1] <= '9';
    const size_t index = place ? static_cast<size_t>(text[i + 1] - '1') : 0;
    // A place with no value stays as written: with two values, {3} is copied. Values go straight
    // to the output, so a {1} inside one is not filled in again.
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
