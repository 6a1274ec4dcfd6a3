/*
 * Turns the table's 256 glyph codes into the bytes a screen is sent, either as UTF-8 or as ASCII
 * with "?" for the rest. Both fills index glyphs by the table's byte, so the caller provides 256
 * entries.
 */
#include "platform/charset.h"

#include "platform/kamenicky.h"

namespace platform {

// Needs room for three bytes, the most a 16-bit code takes, and writes no NUL. 0x10D gives 0xC4
// 0x8D and returns 2.
size_t GlyphUtf8(uint16_t code, char* to) {
  if (code < 0x80) {
    to[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    to[0] = static_cast<char>(0xC0 | (code >> 6));
    to[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  to[0] = static_cast<char>(0xE0 | (code >> 12));
  to[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  to[2] = static_cast<char>(0x80 | (code & 0x3F));
  return 3;
}

// Every glyph of the table is one column wide in UTF-8 and none is a control character.
void FillUtf8Glyphs(Glyph* glyphs) {
  for (int byte = 0; byte < 256; ++byte) {
    glyphs[byte].length = static_cast<uint8_t>(GlyphUtf8(kKamenickyGlyph[byte], glyphs[byte].bytes));
  }
}

void FillAsciiGlyphs(Glyph* glyphs) {
  for (int byte = 0; byte < 256; ++byte) {
    const uint16_t code = kKamenickyGlyph[byte];
    // The upper bound leaves out DEL, 0x7F.
    const bool printable = code >= 0x20 && code < 0x7F;
    glyphs[byte].bytes[0] = printable ? static_cast<char>(code) : '?';
    glyphs[byte].length = 1;
  }
}

}  // namespace platform
