#include <iconv.h>
#include <langinfo.h>
#include <strings.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/charset.h"
#include "text/utf8.h"

namespace platform {

namespace {

const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);

bool IsUtf8(const char* codeset) {
  return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0;
}

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// Whether the locale reads the byte as a character by itself: then it stands alone on the
// terminal too. So it does in every single-byte set, and in a set such as TCVN5712-1, whose
// letters are single bytes that may take a combining mark after them.
bool StandsAlone(unsigned char byte) {
  const char alone[2] = {static_cast<char>(byte), '\0'};
  std::mbstate_t state{};
  wchar_t wide = 0;
  return std::mbrtowc(&wide, alone, sizeof alone, &state) == 1;
}

void SetUnknown(text::Glyph& glyph) {
  glyph.bytes[0] = '?';
  glyph.length = 1;
}

// Whether the locale reads the bytes back as exactly one character one column wide: a glyph of
// two columns would shift every column after it.
bool OneColumn(const char* bytes, size_t length) {
  // A NUL after them combines with nothing, so a set whose letters may take a combining mark
  // from the next byte (TCVN5712-1) still tells where this one ends.
  char ended[text::kMaxGlyphBytes + 1] = {};
  std::memcpy(ended, bytes, length);
  std::mbstate_t state{};
  wchar_t wide = 0;
  return std::mbrtowc(&wide, ended, length + 1, &state) == length && wcwidth(wide) == 1;
}

// One glyph on its own, ending in the set's initial shift state.
bool Convert(iconv_t convert, uint16_t code, text::Glyph& glyph) {
  char utf8[text::kMaxUtf8Bytes];
  size_t in_left = text::EncodeUtf8(code, utf8);
  char* in = utf8;
  char* out = glyph.bytes;
  size_t out_left = text::kMaxGlyphBytes;
  iconv(convert, nullptr, nullptr, nullptr, nullptr);
  const bool converted = iconv(convert, &in, &in_left, &out, &out_left) != static_cast<size_t>(-1) &&
                         iconv(convert, nullptr, nullptr, &out, &out_left) != static_cast<size_t>(-1);
  glyph.length = static_cast<uint8_t>(text::kMaxGlyphBytes - out_left);
  return converted && glyph.length > 0;
}

// The locale's own rules: its codeset through iconv, MB_CUR_MAX and the widths of its characters.
void FillFromLocale(iconv_t convert, const uint16_t* codes, size_t count, text::Glyph* glyphs) {
  // Standing alone, 0x80-0x9F are C1 controls to a terminal in 8-bit mode (0x9B CSI, 0x9D OSC);
  // in a multibyte set they are only ever parts of characters.
  const bool single_byte = MB_CUR_MAX == 1;
  bool c1_control[256] = {};
  for (int byte = 0x80; byte <= 0x9F; ++byte) {
    c1_control[byte] = single_byte || StandsAlone(static_cast<unsigned char>(byte));
  }
  for (size_t i = 0; i < count; ++i) {
    text::Glyph& glyph = glyphs[i];
    if (!Convert(convert, codes[i], glyph)) {
      SetUnknown(glyph);
      continue;
    }
    bool safe = OneColumn(glyph.bytes, glyph.length);
    for (size_t at = 0; at < glyph.length; ++at) {
      const auto value = static_cast<unsigned char>(glyph.bytes[at]);
      if (IsControl(value) || c1_control[value]) safe = false;
    }
    if (!safe) SetUnknown(glyph);
  }
}

// The locale the environment asks for, as setlocale(LC_CTYPE, "") looks for it.
const char* AskedLocale() {
  const char* const kNames[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  for (const char* name : kNames) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return value;
  }
  return "";
}

// The character set a locale's name gives ("cs_CZ.ISO-8859-2@euro" gives "ISO-8859-2") in
// codeset, or "" where it gives none.
void NamedCodeset(const char* locale, char* codeset, size_t size) {
  codeset[0] = '\0';
  const char* dot = std::strchr(locale, '.');
  if (dot == nullptr) return;
  const size_t length = std::strcspn(dot + 1, "@");
  if (length == 0 || length >= size) return;
  std::memcpy(codeset, dot + 1, length);
  codeset[length] = '\0';
}

}  // namespace

const char* ScreenCodeset() {
  const char* taken = std::setlocale(LC_CTYPE, nullptr);
  if (taken != nullptr && std::strcmp(taken, "C") != 0 && std::strcmp(taken, "POSIX") != 0) {
    return nl_langinfo(CODESET);
  }
  // A locale the machine lacks leaves C; where its name says the terminal uses a set other than
  // UTF-8, UTF-8's bytes 0x80-0x9F would be C1 controls there.
  static char asked[64];
  const char* locale = AskedLocale();
  if (std::strcmp(locale, "C") != 0 && std::strcmp(locale, "POSIX") != 0) {
    NamedCodeset(locale, asked, sizeof asked);
    if (asked[0] != '\0' && !IsUtf8(asked)) return asked;
  }
  return "UTF-8";
}

void FillCodeGlyphs(const char* codeset, const uint16_t* codes, size_t count, text::Glyph* glyphs) {
  if (IsUtf8(codeset)) {
    text::FillUtf8Glyphs(codes, count, glyphs);
    return;
  }
  // Which bytes are single characters, and how wide, only the locale of that set can say.
  const iconv_t convert =
      std::strcmp(codeset, nl_langinfo(CODESET)) == 0 ? iconv_open(codeset, "UTF-8") : kNoConversion;
  if (convert == kNoConversion) {
    text::FillAsciiGlyphs(codes, count, glyphs);
    return;
  }
  FillFromLocale(convert, codes, count, glyphs);
  iconv_close(convert);
}

}  // namespace platform
