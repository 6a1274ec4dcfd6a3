/*
 * Turns bytes in one of a few character sets into Unicode code points. CodePageNamed finds the set
 * from its written name, and DecodeCodePage reads the bytes: UTF-8 goes to a decoder of its own,
 * the other sets go one byte at a time, the lower half taken as ASCII and the upper half looked up
 * by HighCharacter. For those sets decoding is all or nothing: one byte without a character gives
 * nullopt, not a text with gaps.
 */
#include "text/code_pages.h"

#include <algorithm>
#include <cctype>

#include "text/unicode.h"

namespace text {

namespace {

// U+FFFD is in none of the single-byte sets here, so it can mark a hole in the tables without
// hiding a real character.
constexpr char32_t kNone = 0xFFFD;

// Bytes 0x80-0xFF; kNone where the set has no character.
constexpr char32_t kWindows1250[128] = {
    0x20AC, kNone,  0x201A, kNone,  0x201E, 0x2026, 0x2020, 0x2021,  // 80
    kNone,  0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    kNone,  0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    kNone,  0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// Bytes 0xA0-0xBF of ISO-8859-2; 0x80-0x9F are its C1 controls, 0xC0-0xFF are as in
// Windows-1250.
constexpr char32_t kLatin2A0[32] = {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7,  // A0
    0x00A8, 0x0160, 0x015E, 0x0164, 0x0179, 0x00AD, 0x017D, 0x017B,  // A8
    0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7,  // B0
    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C,  // B8
};

// Bytes 0x80-0x9F of Windows-1252; 0xA0-0xFF are as in Latin-1.
constexpr char32_t kWindows1252[32] = {
    0x20AC, kNone,  0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kNone,  0x017D, kNone,   // 88
    kNone,  0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kNone,  0x017E, 0x0178,  // 98
};

// byte must be 0x80 to 0xFF, as a lower one would index outside the tables. The set decides what
// it means: 0xB9 is U+0161 in Latin-2 (kLatin2A0[25]), U+0105 in Windows-1250 (kWindows1250[57])
// and U+00B9 in the other two.
char32_t HighCharacter(CodePage page, unsigned byte) {
  switch (page) {
    case CodePage::kLatin1:
      return byte;
    case CodePage::kLatin2:
      if (byte < 0xA0) return byte;
      if (byte < 0xC0) return kLatin2A0[byte - 0xA0];
      return kWindows1250[byte - 0x80];
    case CodePage::kWindows1250:
      return kWindows1250[byte - 0x80];
    case CodePage::kWindows1252:
      return byte < 0xA0 ? kWindows1252[byte - 0x80] : byte;
    // DecodeCodePage settles both before it would come here.
    case CodePage::kUtf8:
    case CodePage::kAscii:
      break;
  }
  return kNone;
}

std::string Squeezed(std::string_view name) {
  std::string squeezed;
  for (const char c : name) {
    if (c == '-' || c == '_' || c == ' ') continue;
    // tolower is undefined for negative values other than EOF, and a char above 0x7F can be
    // negative.
    squeezed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return squeezed;
}

}  // namespace

// Case, "-", "_" and blanks do not count: "ISO-8859-2" and "iso_8859 2" both become "iso88592".
// The rest must match in full, so a bare "1250" or an empty name gives nullopt.
std::optional<CodePage> CodePageNamed(std::string_view name) {
  struct Name {
    const char* squeezed;  // lower case, without "-", "_" and blanks
    CodePage page;
  };
  static const Name kNames[] = {
      {"utf8", CodePage::kUtf8},          {"usascii", CodePage::kAscii},
      {"ascii", CodePage::kAscii},        {"iso88591", CodePage::kLatin1},
      {"latin1", CodePage::kLatin1},      {"iso88592", CodePage::kLatin2},
      {"latin2", CodePage::kLatin2},      {"windows1250", CodePage::kWindows1250},
      {"cp1250", CodePage::kWindows1250}, {"windows1252", CodePage::kWindows1252},
      {"cp1252", CodePage::kWindows1252},
  };
  const std::string squeezed = Squeezed(name);
  for (const Name& known : kNames) {
    if (squeezed == known.squeezed) return known.page;
  }
  return std::nullopt;
}

std::optional<std::u32string> DecodeCodePage(CodePage page, std::string_view bytes) {
  if (page == CodePage::kUtf8) return DecodeUtf8(bytes);
  std::u32string decoded;
  decoded.reserve(bytes.size());
  for (const char byte : bytes) {
    // Where char is signed, 0xE8 would be negative, pass the test below as ASCII and miss the
    // table.
    const auto value = static_cast<unsigned char>(byte);
    if (value < 0x80) {
      decoded += value;
      continue;
    }
    if (page == CodePage::kAscii) return std::nullopt;
    const char32_t c = HighCharacter(page, value);
    // 0x81 stops here in Windows-1250 and Windows-1252, while Latin-1 and Latin-2 give it as the
    // control U+0081.
    if (c == kNone) return std::nullopt;
    decoded += c;
  }
  return decoded;
}

}  // namespace text
