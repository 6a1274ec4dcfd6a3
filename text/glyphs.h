// How a Kamenický byte, or any character below U+10000, is shown on a screen: the bytes of its
// glyph in the screen's character set.
#pragma once

#include <cstddef>
#include <cstdint>

namespace text {

// Most bytes one glyph takes in any character set.
constexpr size_t kMaxGlyphBytes = 7;

// How one character is shown: length bytes, a printable character of one column.
struct Glyph {
  uint8_t length;
  char bytes[kMaxGlyphBytes];
};

// The glyphs of the Kamenický table in UTF-8, each as it is and none a control character: the
// set every system can show.
void FillUtf8Glyphs(Glyph* glyphs);
// Glyphs for count characters, codes[i] (below U+10000) into glyphs[i]: in UTF-8 each as it is;
// in ASCII "?" for everything outside printable ASCII.
void FillUtf8Glyphs(const uint16_t* codes, size_t count, Glyph* glyphs);
void FillAsciiGlyphs(const uint16_t* codes, size_t count, Glyph* glyphs);

}  // namespace text
