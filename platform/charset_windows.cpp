#include <windows.h>

#include "platform/charset.h"

namespace platform {

// A console shows Unicode whatever its code page, and rows without one are UTF-8.
const char* ScreenCodeset() { return "UTF-8"; }

void FillCodeGlyphs(const char* codeset, const uint16_t* codes, size_t count, text::Glyph* glyphs) {
  if (lstrcmpiA(codeset, "UTF-8") == 0 || lstrcmpiA(codeset, "UTF8") == 0) {
    text::FillUtf8Glyphs(codes, count, glyphs);
  } else {
    text::FillAsciiGlyphs(codes, count, glyphs);
  }
}

}  // namespace platform
