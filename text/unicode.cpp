/*
 * Turns text between UTF-8, code points and the one-byte characters of a list, and makes foreign
 * text fit to show. The byte conversions rest on one glyph table: ExportGlyph reads it forwards,
 * and ListByte searches a sorted copy made through ExportGlyph, so the two stay each other's
 * reverse. UTF-8 reading goes through DecodeUtf8At, whose length of 0 means failure and must be
 * checked before moving on. The accent and case tables cover the letters of Kamenický, not Unicode
 * as a whole.
 */
#include "text/unicode.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "text/utf8.h"
#include "textcal/kamenicky.h"

namespace text {

namespace {

struct Composition {
  char32_t base;
  char32_t accent;
  char32_t letter;
};

// The canonical decompositions of the accented letters Kamenický has.
constexpr Composition kCompositions[] = {
    {0x0041, 0x0301, 0x00C1}, {0x0041, 0x0308, 0x00C4}, {0x0045, 0x0301, 0x00C9},
    {0x0049, 0x0301, 0x00CD}, {0x004F, 0x0301, 0x00D3}, {0x004F, 0x0302, 0x00D4},
    {0x004F, 0x0308, 0x00D6}, {0x0055, 0x0301, 0x00DA}, {0x0055, 0x0308, 0x00DC},
    {0x0059, 0x0301, 0x00DD}, {0x0061, 0x0301, 0x00E1}, {0x0061, 0x0308, 0x00E4},
    {0x0065, 0x0301, 0x00E9}, {0x0069, 0x0301, 0x00ED}, {0x006F, 0x0301, 0x00F3},
    {0x006F, 0x0302, 0x00F4}, {0x006F, 0x0308, 0x00F6}, {0x0075, 0x0301, 0x00FA},
    {0x0075, 0x0308, 0x00FC}, {0x0079, 0x0301, 0x00FD}, {0x0043, 0x030C, 0x010C},
    {0x0063, 0x030C, 0x010D}, {0x0044, 0x030C, 0x010E}, {0x0064, 0x030C, 0x010F},
    {0x0045, 0x030C, 0x011A}, {0x0065, 0x030C, 0x011B}, {0x004C, 0x0301, 0x0139},
    {0x006C, 0x0301, 0x013A}, {0x004C, 0x030C, 0x013D}, {0x006C, 0x030C, 0x013E},
    {0x004E, 0x030C, 0x0147}, {0x006E, 0x030C, 0x0148}, {0x0052, 0x0301, 0x0154},
    {0x0072, 0x0301, 0x0155}, {0x0052, 0x030C, 0x0158}, {0x0072, 0x030C, 0x0159},
    {0x0053, 0x030C, 0x0160}, {0x0073, 0x030C, 0x0161}, {0x0054, 0x030C, 0x0164},
    {0x0074, 0x030C, 0x0165}, {0x0055, 0x030A, 0x016E}, {0x0075, 0x030A, 0x016F},
    {0x005A, 0x030C, 0x017D}, {0x007A, 0x030C, 0x017E},
};

struct CasePair {
  char32_t upper;
  char32_t lower;
};

// The accented capitals of Kamenický and their small letters.
constexpr CasePair kCasePairs[] = {
    {0x00C1, 0x00E1}, {0x00C4, 0x00E4}, {0x00C9, 0x00E9}, {0x00CD, 0x00ED}, {0x00D3, 0x00F3},
    {0x00D4, 0x00F4}, {0x00D6, 0x00F6}, {0x00DA, 0x00FA}, {0x00DC, 0x00FC}, {0x00DD, 0x00FD},
    {0x010C, 0x010D}, {0x010E, 0x010F}, {0x011A, 0x011B}, {0x0139, 0x013A}, {0x013D, 0x013E},
    {0x0147, 0x0148}, {0x0154, 0x0155}, {0x0158, 0x0159}, {0x0160, 0x0161}, {0x0164, 0x0165},
    {0x016E, 0x016F}, {0x017D, 0x017E},
};

// The list byte of every glyph, sorted by glyph, for the way back.
struct GlyphByte {
  char32_t glyph;
  uint8_t byte;
};

// Built once, at first use, and then shared. ListByte's binary search needs the order by glyph,
// and needs each glyph to be there once. ExportGlyph sees to that for the blank and §: 0x00 and
// 0x15 go in under their marks, leaving the blank to 0x20 and § to 0xAD.
const std::array<GlyphByte, 256>& GlyphBytes() {
  static const std::array<GlyphByte, 256> table = [] {
    std::array<GlyphByte, 256> bytes{};
    for (int byte = 0; byte < 256; ++byte) {
      bytes[static_cast<size_t>(byte)] = {ExportGlyph(static_cast<uint8_t>(byte)),
                                          static_cast<uint8_t>(byte)};
    }
    std::sort(bytes.begin(), bytes.end(),
              [](const GlyphByte& a, const GlyphByte& b) { return a.glyph < b.glyph; });
    return bytes;
  }();
  return table;
}

}  // namespace

void AppendUtf8(char32_t c, std::string& to) {
  char bytes[kMaxUtf8Bytes];
  // The buffer has no terminating zero; the length that EncodeUtf8 returns says how much of it to
  // append.
  to.append(bytes, EncodeUtf8(c, bytes));
}

Decoded DecodeUtf8At(std::string_view text, size_t at) {
  uint32_t code = 0;
  // at must not lie beyond the end of text, or the remaining size would wrap round to a huge
  // number.
  const size_t length = DecodeUtf8(text.data() + at, text.size() - at, &code);
  // The decoder underneath lets surrogates through, as the UTF-16 conversion needs them; here they
  // are refused. ED A0 80 decodes to U+D800 and so gives length 0.
  if (length == 0 || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, length};
}

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
  std::u32string decoded;
  // A character takes at least one byte, so the byte count is room enough for the code points.
  decoded.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const Decoded next = DecodeUtf8At(text, at);
    if (next.length == 0) return std::nullopt;
    decoded += next.code;
    at += next.length;
  }
  return decoded;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string encoded;
  encoded.reserve(text.size());
  for (const char32_t c : text) AppendUtf8(c, encoded);
  return encoded;
}

char32_t ExportGlyph(uint8_t byte) {
  if (byte == 0x00) return kNulMark;
  if (byte == 0x15) return kNakMark;
  return textcal::kKamenickyGlyph[byte];
}

std::optional<uint8_t> ListByte(char32_t c) {
  const auto& bytes = GlyphBytes();
  const auto found = std::lower_bound(bytes.begin(), bytes.end(), c,
                                      [](const GlyphByte& a, char32_t b) { return a.glyph < b; });
  // lower_bound gives the first glyph not below c, which may be a different one: the match has to
  // be checked as well as the end.
  if (found == bytes.end() || found->glyph != c) return std::nullopt;
  return found->byte;
}

std::string ShownText(std::string_view bytes) {
  std::string shown;
  shown.reserve(bytes.size());
  for (const char byte : bytes) AppendUtf8(ExportGlyph(static_cast<uint8_t>(byte)), shown);
  return shown;
}

std::string ScreenText(std::string_view bytes) {
  std::string shown;
  shown.reserve(bytes.size());
  for (const char byte : bytes) {
    // Reads the glyph table directly, past the marks of ExportGlyph. 0x00 and 0x20 then look
    // alike, so this text cannot be turned back into its bytes.
    AppendUtf8(textcal::kKamenickyGlyph[static_cast<uint8_t>(byte)], shown);
  }
  return shown;
}

std::u32string ComposeAccents(std::u32string_view text) {
  std::u32string composed;
  composed.reserve(text.size());
  for (const char32_t c : text) {
    // Only the combining accents (U+0300-U+036F) join the letter before them.
    if (!composed.empty() && c >= 0x0300 && c <= 0x036F) {
      // The accent is tried on the last character written, which may itself be composed. For a,
      // U+0301, U+0301 the first accent gives U+00E1; no entry has that as its base, so the second
      // accent is kept as a character.
      const char32_t base = composed.back();
      const auto* found = std::find_if(std::begin(kCompositions), std::end(kCompositions),
                                       [&](const Composition& composition) {
                                         return composition.base == base && composition.accent == c;
                                       });
      if (found != std::end(kCompositions)) {
        // Replaces the letter in place and skips the append below, so that r and U+030C leave the
        // single U+0159.
        composed.back() = found->letter;
        continue;
      }
    }
    composed += c;
  }
  return composed;
}

char32_t FoldCase(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + ('a' - 'A');
  // Letters outside the table, such as the Greek Σ, fall through unchanged.
  for (const CasePair& pair : kCasePairs) {
    if (pair.upper == c) return pair.lower;
  }
  return c;
}

std::u32string FoldCase(std::u32string_view text) {
  std::u32string folded(text);
  // One character becomes one character, so positions in the folded text match those in the
  // original.
  for (char32_t& c : folded) c = FoldCase(c);
  return folded;
}

bool IsUnsafeToShow(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0x200E ||
         c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x061C;
}

std::string CodePointName(char32_t c) {
  char name[16];
  // Four digits are the least, not the most: U+0085 is padded, U+1F600 has five. Even eight digits
  // fit in the buffer.
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

std::string Printable(std::u32string_view text) {
  std::string shown;
  for (const char32_t c : text) {
    if (IsUnsafeToShow(c)) {
      shown += "<" + CodePointName(c) + ">";
    } else {
      AppendUtf8(c, shown);
    }
  }
  return shown;
}

std::string Printable(std::string_view utf8) {
  std::string shown;
  for (size_t at = 0; at < utf8.size();) {
    const Decoded next = DecodeUtf8At(utf8, at);
    if (next.length == 0) {
      char byte[8];
      // Without the cast a byte from 0x80 up could be a negative char and print as a longer
      // number. "<0xFF>" and its terminating zero take seven of the eight places.
      std::snprintf(byte, sizeof byte, "<0x%02X>", static_cast<unsigned char>(utf8[at]));
      shown += byte;
      // Steps over one byte alone, so that a good character after a broken one is still read: C3
      // 41 shows as <0xC3>A.
      ++at;
      continue;
    }
    if (IsUnsafeToShow(next.code)) {
      shown += "<" + CodePointName(next.code) + ">";
    } else {
      // Copies the original bytes, which have just been found to be well formed.
      shown.append(utf8.substr(at, next.length));
    }
    at += next.length;
  }
  return shown;
}

size_t Characters(std::string_view utf8) {
  size_t count = 0;
  for (const char c : utf8) {
    // Continuation bytes have the form 10xxxxxx. "Novák" is six bytes, one of them a continuation,
    // and counts as five. A combining accent counts as a character of its own.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace text
