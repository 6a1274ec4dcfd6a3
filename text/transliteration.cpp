#include "text/transliteration.h"

#include <algorithm>
#include <iterator>

#include "text/unicode.h"

namespace text {

namespace {

struct Transcribed {
  char32_t before;  // 0: anywhere; kWordStart; else the letter the row must follow
  const char32_t* letters;
  const char32_t* written;
};

struct CasePair {
  char32_t lower;
  char32_t upper;
};

constexpr char32_t kWordStart = 1;

#include "text/transliteration_table.inc"

char32_t LowerCase(char32_t c) {
  const auto found = std::lower_bound(std::begin(kCasesByUpper), std::end(kCasesByUpper), c,
                                      [](const CasePair& p, char32_t code) { return p.upper < code; });
  if (found != std::end(kCasesByUpper) && found->upper == c) return found->lower;
  return FoldCase(c);
}

char32_t UpperCase(char32_t c) {
  const auto found = std::lower_bound(std::begin(kCasesByLower), std::end(kCasesByLower), c,
                                      [](const CasePair& p, char32_t code) { return p.lower < code; });
  if (found != std::end(kCasesByLower) && found->lower == c) return found->upper;
  return c;
}

bool IsUpper(char32_t c) { return LowerCase(c) != c; }

bool IsCombining(char32_t c) { return c >= 0x0300 && c <= 0x036F; }

// Whether the character may stand before a word's first letter: a blank or a mark between words.
bool EndsWord(char32_t c) {
  return std::u32string_view(U" \t\u00A0-\u2010\u2013'\u2019\"(.,/").find(c) !=
         std::u32string_view::npos;
}

// The row that writes the letters at text[at], if any: the first that fits of those that
// start with its letter, as the generator sorted them.
const Transcribed* RowAt(std::u32string_view text, size_t at) {
  const char32_t first = LowerCase(text[at]);
  auto row = std::lower_bound(std::begin(kTranscribed), std::end(kTranscribed), first,
                              [](const Transcribed& t, char32_t code) { return t.letters[0] < code; });
  for (; row != std::end(kTranscribed) && row->letters[0] == first; ++row) {
    const std::u32string_view letters(row->letters);
    if (at + letters.size() > text.size()) continue;
    bool fits = true;
    for (size_t i = 1; i < letters.size() && fits; ++i) fits = LowerCase(text[at + i]) == letters[i];
    if (!fits) continue;
    if (row->before == kWordStart && at > 0 && !EndsWord(text[at - 1])) continue;
    if (row->before > kWordStart && (at == 0 || LowerCase(text[at - 1]) != row->before)) continue;
    return &*row;
  }
  return nullptr;
}

// Greek and Cyrillic, where every letter the table reads lies: the rest is passed by at once.
bool MayBeTranscribed(char32_t c) { return c >= 0x0370 && c <= 0x052F; }

}  // namespace

bool MayNeedTranscription(std::u32string_view text) {
  for (const char32_t c : text) {
    if (MayBeTranscribed(c)) return true;
  }
  return false;
}

std::u32string InCzechTranscription(std::u32string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const Transcribed* row = MayBeTranscribed(text[at]) ? RowAt(text, at) : nullptr;
    if (row == nullptr) {
      out += text[at++];
      continue;
    }
    const size_t length = std::char_traits<char32_t>::length(row->letters);
    bool all_upper = true;
    for (size_t i = 0; i < length; ++i) all_upper = all_upper && IsUpper(text[at + i]);
    // One capital letter alone is a word's first (Щукина); beside another, the word is in
    // capitals (ЩУКИНА).
    const bool beside_upper = (at > 0 && IsUpper(text[at - 1])) ||
                              (at + length < text.size() && IsUpper(text[at + length]));
    const bool capitals = all_upper && (length > 1 || beside_upper);
    const bool first_upper = IsUpper(text[at]);
    for (const char32_t* c = row->written; *c != 0; ++c) {
      out += capitals || (first_upper && c == row->written) ? UpperCase(*c) : *c;
    }
    at += length;
    while (at < text.size() && IsCombining(text[at])) ++at;
  }
  return out;
}

}  // namespace text
