/*
 * Checks the single-byte decoders against an independent source, the system's iconv, so a wrong
 * entry in a table shows up as a disagreement on one byte. The names that select a code page are
 * tested first. Then each byte from 0x80 to 0xFF goes through both IconvCharacter and
 * DecodeCodePage, which must give the same character or both refuse it. Fixed examples cover ASCII
 * and UTF-8, which the comparison leaves out.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "text/code_pages.h"
#include "text/unicode.h"

namespace text {
namespace {

TEST(CodePageNamed, KnowsTheUsualSpellings) {
  struct Case {
    const char* name;
    std::optional<CodePage> want;
  };
  const Case kCases[] = {
      {"UTF-8", CodePage::kUtf8},         {"utf8", CodePage::kUtf8},
      {"US-ASCII", CodePage::kAscii},     {"ISO-8859-1", CodePage::kLatin1},
      {"iso_8859-2", CodePage::kLatin2},  {"Windows-1250", CodePage::kWindows1250},
      {"CP1250", CodePage::kWindows1250}, {"windows-1252", CodePage::kWindows1252},
      {"KOI8-R", std::nullopt},           {"", std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.want, CodePageNamed(c.name));
  }
}

// What the system's iconv makes of one byte, or nullopt when it has no character for it.
std::optional<char32_t> IconvCharacter(const char* set, unsigned char byte) {
  // The target set comes first in iconv_open, the source second.
  iconv_t convert = iconv_open("UTF-8", set);
  // A set iconv cannot open looks like an undefined byte here, so the comparison then fails on the
  // first byte that DecodeCodePage does read.
  if (convert == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  char in[1] = {static_cast<char>(byte)};
  char out[8];
  char* in_at = in;
  char* out_at = out;
  size_t in_left = 1;
  size_t out_left = sizeof out;
  // iconv moves the pointers and lowers the counts as it goes, so the bytes written are sizeof out
  // - out_left: for 0xE1 in ISO-8859-1 two bytes, C3 A1, with 6 of 8 left.
  const size_t done = iconv(convert, &in_at, &in_left, &out_at, &out_left);
  iconv_close(convert);
  if (done == static_cast<size_t>(-1)) return std::nullopt;
  const Decoded decoded = DecodeUtf8At(std::string_view(out, sizeof out - out_left), 0);
  if (decoded.length == 0) return std::nullopt;
  return decoded.code;
}

TEST(DecodeCodePage, AgreesWithTheSystemsTablesForEveryHighByte) {
  struct Set {
    CodePage page;
    const char* iconv_name;
  };
  const Set kSets[] = {{CodePage::kLatin1, "ISO-8859-1"},
                       {CodePage::kLatin2, "ISO-8859-2"},
                       {CodePage::kWindows1250, "WINDOWS-1250"},
                       {CodePage::kWindows1252, "WINDOWS-1252"}};
  for (const Set& set : kSets) {
    // An int, because an unsigned char would wrap from 0xFF to 0 and never reach 0x100.
    for (int byte = 0x80; byte < 0x100; ++byte) {
      SCOPED_TRACE(std::string(set.iconv_name) + " byte " + std::to_string(byte));
      const std::optional<char32_t> want =
          IconvCharacter(set.iconv_name, static_cast<unsigned char>(byte));
      const std::optional<std::u32string> got =
          DecodeCodePage(set.page, std::string(1, static_cast<char>(byte)));
      if (!want) {
        EXPECT_FALSE(got.has_value());
      } else {
        // ASSERT rather than EXPECT: *got below must not be read when it is empty.
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(std::u32string(1, *want), *got);
      }
    }
  }
}

TEST(DecodeCodePage, RefusesWhatIsNoTextInTheSet) {
  EXPECT_FALSE(DecodeCodePage(CodePage::kAscii, "Nov\xE1k").has_value());
  // In UTF-8, 0xE1 opens a sequence of three bytes, and "k" cannot continue it.
  EXPECT_FALSE(DecodeCodePage(CodePage::kUtf8, "Nov\xE1k").has_value());
  EXPECT_EQ(U"Nov\u00E1k", DecodeCodePage(CodePage::kWindows1250, "Nov\xE1k"));
  EXPECT_EQ(U"\u0160t\u011Bp\u00E1n", DecodeCodePage(CodePage::kLatin2, "\xA9t\xECp\xE1n"));
}

}  // namespace
}  // namespace text
