/*
 * Checks the character conversions on single bytes, characters and short names. Tables hold the
 * edge cases of decoding, of the way from glyph to list byte and of joining accents, while two
 * loops go through all 256 byte values. Those loops guard what the code promises for a whole list:
 * each byte can be read back from its exported glyph, and none is shown as a character that could
 * steer a terminal.
 */
#include "text/unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace text {
namespace {

TEST(DecodeUtf8At, ReadsCharactersAndRefusesWhatIsNoUtf8) {
  struct Case {
    std::string bytes;
    char32_t code;
    size_t length;  // 0: no UTF-8
    const char* why;
  };
  // The refused rows sit next to the limits of the encoding: F4 90 80 80 would be U+110000, one
  // past the last code point, and C3 41 has a lead byte followed by a plain letter.
  const Case kCases[] = {
      {"A", 'A', 1, "ASCII"},
      {"\xC3\xA1", 0xE1, 2, "two bytes: á"},
      {"\xE2\x80\xA2", 0x2022, 3, "three bytes: •"},
      {"\xF0\x9F\x98\x80", 0x1F600, 4, "four bytes"},
      {"\xC0\x80", 0, 0, "overlong NUL"},
      {"\xE0\x80\xA1", 0, 0, "overlong three bytes"},
      {"\xED\xA0\x80", 0, 0, "a surrogate"},
      {"\xF4\x90\x80\x80", 0, 0, "beyond U+10FFFF"},
      {"\xC3", 0, 0, "cut short"},
      {"\xA1", 0, 0, "a stray continuation byte"},
      {"\xC3\x41", 0, 0, "a lead byte without its continuation"},
      {"\xFF", 0, 0, "never in UTF-8"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const Decoded decoded = DecodeUtf8At(c.bytes, 0);
    EXPECT_EQ(c.length, decoded.length);
    // The code has no meaning when nothing was decoded, so refused rows are judged by their
    // length.
    if (c.length != 0) {
      EXPECT_EQ(c.code, decoded.code);
    }
  }
}

// Fails as soon as two bytes share an exported glyph, since the search can give back just one of
// them. A missing byte fails too, as an empty optional equals no number.
TEST(ListByte, IsTheWayBackFromExportGlyphForEveryByte) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    EXPECT_EQ(byte, ListByte(ExportGlyph(static_cast<uint8_t>(byte))));
  }
}

TEST(ListByte, GivesTheBytesOfCharactersThatStandForTwo) {
  struct Case {
    char32_t c;
    int byte;  // -1: none
    const char* why;
  };
  const Case kCases[] = {
      {' ', 0x20, "a blank is 0x20, not 0x00"},
      {0x00A7, 0xAD, "§ is 0xAD, not 0x15"},
      {kNulMark, 0x00, "␀ marks 0x00"},
      {kNakMark, 0x15, "␕ marks 0x15"},
      {0x0159, 0xA9, "ř"},
      {0x25D9, 0x0A, "◙ is the LF byte"},
      {0x0141, -1, "Ł is not in Kamenický"},
      {0x0301, -1, "a lone combining accent"},
      {0x1F600, -1, "an emoji"},
      {0x0009, -1, "a tab character is no glyph"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const std::optional<uint8_t> byte = ListByte(c.c);
    // The -1 is a sign of the table, not a value ListByte returns; absence is checked on the
    // optional itself.
    if (c.byte < 0) {
      EXPECT_FALSE(byte.has_value());
    } else {
      EXPECT_EQ(c.byte, byte);
    }
  }
  EXPECT_EQ(kNulMark, ExportGlyph(0x00));
  EXPECT_EQ(kNakMark, ExportGlyph(0x15));
  EXPECT_EQ(char32_t{0x00A7}, ExportGlyph(0xAD));
}

TEST(ShownText, NeverHoldsAControlCharacter) {
  std::string every_byte;
  // Starts at 0x00, so the string is built byte by byte and holds a zero inside; its size, not a
  // terminator, marks its end.
  for (int byte = 0; byte < 256; ++byte) every_byte += static_cast<char>(byte);
  const std::optional<std::u32string> shown = DecodeUtf8(ShownText(every_byte));
  // ASSERT rather than EXPECT, as the lines below dereference the result.
  ASSERT_TRUE(shown.has_value());
  // One code point for each byte: a glyph lost or doubled would show here.
  ASSERT_EQ(256u, shown->size());
  for (const char32_t c : *shown) EXPECT_FALSE(IsUnsafeToShow(c)) << CodePointName(c);
}

// Besides the joined letters, the rows cover what must stay: text already composed, an accent at
// the very start with no letter before it, and a second accent on a letter that has just been
// joined.
TEST(ComposeAccents, JoinsLettersAndAccentsThatKamenickyHas) {
  struct Case {
    std::u32string text;
    std::u32string want;
    const char* why;
  };
  const Case kCases[] = {
      {U"Ji\u0072\u030Ci\u0301", U"Ji\u0159\u00ED", "Jiří decomposed"},
      {U"\u0055\u030A", U"\u016E", "Ů: ring above"},
      {U"\u006F\u0302", U"\u00F4", "ô: circumflex"},
      {U"\u0041\u0308", U"\u00C4", "Ä: diaeresis"},
      {U"\u004C\u030C", U"\u013D", "Ľ: caron"},
      {U"Ji\u0159\u00ED", U"Ji\u0159\u00ED", "already composed"},
      {U"q\u0301", U"q\u0301", "no such letter: stays"},
      {U"\u0301a", U"\u0301a", "an accent with nothing before it"},
      {U"a\u0301\u0301", U"\u00E1\u0301", "a second accent stays"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, ComposeAccents(c.text));
  }
}

TEST(FoldCase, LowersTheLettersOfKamenicky) {
  // Plain capitals, accented capitals and the blank go through together, since ASCII is folded by
  // arithmetic and the accented letters by table.
  EXPECT_EQ(U"ji\u0159\u00ED \u0161t\u011Bp\u00E1n",
            FoldCase(U"JI\u0158\u00CD \u0160T\u011AP\u00C1N"));
  EXPECT_EQ(U"\u00DF\u03A3", FoldCase(U"\u00DF\u03A3"));  // no Latin capital: as it is
}

TEST(Printable, ShowsSteeringCharactersAndBadBytesByName) {
  // The escape character is named, but the harmless "[31m" after it stays as text.
  EXPECT_EQ("a<U+001B>[31mb", Printable(std::string("a\x1B[31mb")));
  EXPECT_EQ("x<U+202E>y", Printable(std::string("x\xE2\x80\xAEy")));
  // The bad byte is named alone and reading resumes at the next one, so the á further on comes
  // through whole.
  EXPECT_EQ("<0xFF>Nov\xC3\xA1k", Printable(std::string("\xFFNov\xC3\xA1k")));
  // The overload for code points has no bad bytes to report, but must name a C1 control in the
  // same form.
  EXPECT_EQ("<U+0085>", Printable(std::u32string(U"\u0085")));
}

}  // namespace
}  // namespace text
