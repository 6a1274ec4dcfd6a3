#include "text/glyphs.h"

#include "text/utf8.h"
#include "textcal/kamenicky.h"

namespace text {

void FillUtf8Glyphs(const uint16_t* codes, size_t count, Glyph* glyphs) {
  for (size_t i = 0; i < count; ++i) {
    glyphs[i].length = static_cast<uint8_t>(EncodeUtf8(codes[i], glyphs[i].bytes));
  }
}

void FillAsciiGlyphs(const uint16_t* codes, size_t count, Glyph* glyphs) {
  for (size_t i = 0; i < count; ++i) {
    const bool printable = codes[i] >= 0x20 && codes[i] < 0x7F;
    glyphs[i].bytes[0] = printable ? static_cast<char>(codes[i]) : '?';
    glyphs[i].length = 1;
  }
}

// Every glyph of the table is one column wide in UTF-8 and none is a control character.
void FillUtf8Glyphs(Glyph* glyphs) { FillUtf8Glyphs(textcal::kKamenickyGlyph, 256, glyphs); }

}  // namespace text
