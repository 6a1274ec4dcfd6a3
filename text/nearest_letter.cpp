#include "text/nearest_letter.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

#include "text/transliteration.h"
#include "text/unicode.h"

namespace text {

namespace {

struct Parts {
  char32_t code;
  char32_t parts[4];  // 0 fills the rest
};

// Unicode's decompositions into Latin-1 characters and combining accents, sorted by code.
constexpr Parts kDecompositions[] = {
#include "text/nearest_letter_table.inc"
};

struct Nearest {
  char32_t code;
  const char32_t* text;
};

// Letters that Unicode does not take apart, accents whose nearest Kamenický letter is not the
// bare one, and the typographic marks that names are written with. Sorted by code.
constexpr Nearest kNearest[] = {
    {0x00C6, U"AE"}, {0x00D0, U"D"},  {0x00D8, U"O"},  {0x00DE, U"Th"}, {0x00DF, U"ss"},
    {0x00E6, U"ae"}, {0x00F0, U"d"},  {0x00F8, U"o"},  {0x00FE, U"th"}, {0x0110, U"D"},
    {0x0111, U"d"},  {0x0126, U"H"},  {0x0127, U"h"},  {0x0131, U"i"},  {0x0141, U"L"},
    {0x0142, U"l"},  {0x0150, U"Ö"},  {0x0151, U"ö"},  {0x0152, U"OE"}, {0x0153, U"oe"},
    {0x0166, U"T"},  {0x0167, U"t"},  {0x0170, U"Ü"},  {0x0171, U"ü"},  {0x0180, U"b"},
    {0x0197, U"I"},  {0x01B5, U"Z"},  {0x01B6, U"z"},  {0x0268, U"i"},  {0x1E9E, U"SS"},
    {0x2010, U"-"},  {0x2011, U"-"},  {0x2012, U"-"},  {0x2013, U"-"},  {0x2014, U"-"},
    {0x2018, U"'"},  {0x2019, U"'"},  {0x201A, U"'"},  {0x201B, U"'"},  {0x201C, U"\""},
    {0x201D, U"\""}, {0x201E, U"\""}, {0x201F, U"\""}, {0x2212, U"-"},
};

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0xA0; }

}  // namespace

bool IsNameCharacter(char32_t c) {
  if (c >= 0x20 && c <= 0x7E) return true;
  const std::optional<uint8_t> byte = ListByte(c);
  return byte && *byte >= 0x80 && *byte <= 0xAB;
}

std::u32string NearestLetters(char32_t c) {
  if (IsNameCharacter(c)) return std::u32string(1, c);
  const auto nearest =
      std::lower_bound(std::begin(kNearest), std::end(kNearest), c,
                       [](const Nearest& n, char32_t code) { return n.code < code; });
  if (nearest != std::end(kNearest) && nearest->code == c) return nearest->text;
  const auto found = std::lower_bound(std::begin(kDecompositions), std::end(kDecompositions), c,
                                      [](const Parts& p, char32_t code) { return p.code < code; });
  if (found == std::end(kDecompositions) || found->code != c) return {};
  std::u32string parts;
  for (const char32_t part : found->parts) {
    if (part != 0) parts += part;
  }
  std::u32string letters;
  for (const char32_t part : ComposeAccents(parts)) {
    // An accent Kamenický lacks on this letter goes; a letter of Latin-1 it lacks goes the
    // table's way.
    if (IsNameCharacter(part)) {
      letters += part;
    } else if (part < 0x300 || part > 0x36F) {
      for (const char32_t letter : NearestLetters(part)) {
        if (IsNameCharacter(letter)) letters += letter;
      }
    }
  }
  return letters;
}

std::u32string InNameCharacters(std::u32string_view name) {
  std::u32string letters;
  // Cyrillic and Greek are written as Czech writes them before anything is left out.
  const std::u32string composed = ComposeAccents(
      MayNeedTranscription(name) ? std::u32string_view(InCzechTranscription(name)) : name);
  for (const char32_t c : composed) {
    if (IsSpace(c)) {
      letters += ' ';
    } else {
      letters += NearestLetters(c);
    }
  }
  std::u32string tidy;
  for (const char32_t c : letters) {
    if (c == ' ' && (tidy.empty() || tidy.back() == ' ')) continue;
    tidy += c;
  }
  while (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
  return tidy;
}

}  // namespace text
