// The screen's character set: which bytes show each Kamenický glyph there, if any may. On
// Windows the screen is Unicode: the codeset is "UTF-8", and any other gets ASCII.
#pragma once

#include <cstddef>
#include <cstdint>

#include "text/glyphs.h"
#include "textcal/kamenicky.h"

namespace platform {

using text::Glyph;

// The character set the screen uses for the current locale (LC_CTYPE, as setlocale left it):
// "UTF-8" where that locale is the plain C or POSIX one, which nearly always stands for an unset
// locale on a UTF-8 terminal; otherwise the locale's codeset (nl_langinfo(CODESET)). A locale
// the machine lacks leaves the plain one: where its name gives a set other than UTF-8
// ("cs_CZ.ISO-8859-2"), that set, which FillGlyphs then shows in ASCII.
const char* ScreenCodeset();

// As FillGlyphs, for count characters: codes[i] (below U+10000) into glyphs[i]. A glyph is
// shown as it is only where codeset encodes it as one printable character of one column
// (mbrtowc + wcwidth); otherwise, and where its encoding holds a C0 byte or DEL, or a byte
// 0x80-0x9F that the locale reads as a character by itself (a C1 control to a terminal in 8-bit
// mode; so is every such byte in a single-byte set), it is "?". "UTF-8" shows each as it is; a
// codeset iconv cannot open, or one other than the locale's, gets ASCII: "?" for everything
// outside printable ASCII.
void FillCodeGlyphs(const char* codeset, const uint16_t* codes, size_t count, text::Glyph* glyphs);

// Fills glyphs[0..255] for codeset, by the rules of FillCodeGlyphs: the list bytes' glyphs.
inline void FillGlyphs(const char* codeset, text::Glyph* glyphs) {
  FillCodeGlyphs(codeset, textcal::kKamenickyGlyph, 256, glyphs);
}

}  // namespace platform
