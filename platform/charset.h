// The screen's character set: which bytes show each Kamenický glyph there, if any may.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Most bytes one glyph takes in any character set.
constexpr size_t kMaxGlyphBytes = 7;

// How one Kamenický byte is shown: length bytes, a printable character of one column.
struct Glyph {
  uint8_t length;
  char bytes[kMaxGlyphBytes];
};

// The glyphs of the table in UTF-8, each as it is and none a control character: the set every
// system can show.
void FillUtf8Glyphs(Glyph* glyphs);
// Glyphs for count characters, codes[i] (below U+10000) into glyphs[i]: in UTF-8 each as it is;
// in ASCII "?" for everything outside printable ASCII.
void FillUtf8Glyphs(const uint16_t* codes, size_t count, Glyph* glyphs);
void FillAsciiGlyphs(const uint16_t* codes, size_t count, Glyph* glyphs);

// The system's own, below. On Windows the screen is Unicode: the codeset is "UTF-8", and any
// other gets ASCII.

// The character set the screen uses for the current locale (LC_CTYPE, as setlocale left it):
// "UTF-8" where that locale is the plain C or POSIX one, which nearly always stands for an unset
// locale on a UTF-8 terminal; otherwise the locale's codeset (nl_langinfo(CODESET)). A locale
// the machine lacks leaves the plain one: where its name gives a set other than UTF-8
// ("cs_CZ.ISO-8859-2"), that set, which FillGlyphs then shows in ASCII.
const char* ScreenCodeset();

// Fills glyphs[0..255] for codeset: "UTF-8" (each glyph as it is), or the codeset of the current
// locale, whose rules then decide. A glyph is shown as it is only where the set encodes it as one
// printable character of one column (mbrtowc + wcwidth); otherwise, and where its encoding holds
// a C0 byte or DEL, or a byte 0x80-0x9F that the locale reads as a character by itself (a C1
// control to a terminal in 8-bit mode; so is every such byte in a single-byte set), it is "?".
// A codeset iconv cannot open, or one other than the locale's, gets ASCII: "?" for everything
// outside printable ASCII.
void FillGlyphs(const char* codeset, Glyph* glyphs);

// As FillGlyphs, for count other characters: codes[i] (below U+10000) into glyphs[i]. For text
// beside the lists' glyphs that goes to the same screen.
void FillCodeGlyphs(const char* codeset, const uint16_t* codes, size_t count, Glyph* glyphs);

}  // namespace platform
