/*
 * Tests the way from any Unicode character to the letters a list can hold, in three layers: single
 * characters through NearestLetters, whole names through InNameCharacters, and a sweep over a
 * large range of code points. The sweep guards the rule the other two depend on, that whatever
 * comes out is itself a name character.
 */
#include "text/nearest_letter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "text/unicode.h"

namespace text {
namespace {

TEST(NearestLetters, GivesEachCharacterItsNearestKamenickyLetters) {
  struct Case {
    char32_t c;
    std::u32string want;
    const char* why;
  };
  // The order of lookup decides several of these. The small table comes before the decompositions,
  // so ő gives ö, where taking it apart and dropping the accent would leave a bare o. Omega gives
  // nothing here because a single character is not transcribed; InNameCharacters does that for
  // whole names beforehand.
  const Case kCases[] = {
      {U'č', U"č", "a Czech letter is itself"},
      {U'#', U"#", "printable ASCII is itself"},
      {U'Ł', U"L", "no decomposition: the table"},
      {U'ł', U"l", "the small one too"},
      {U'ő', U"ö", "the nearer umlaut, not the bare o"},
      {U'Ű', U"Ü", "capital double acute"},
      {U'ß', U"ss", "Kamenický has ß among its graphics, which no name should hold"},
      {U'ǘ', U"ü", "of two accents, the one Kamenický has stays"},
      {U'ś', U"s", "an accent Kamenický lacks goes"},
      {U'ç', U"c", "a cedilla goes"},
      {0x1D400, U"A", "a mathematical bold letter: a compatibility decomposition"},
      {0xFF21, U"A", "a fullwidth letter"},
      {0x01C6, U"dž", "a ligature of a letter and a Czech one"},
      {0x2019, U"'", "the typographic apostrophe of O’Brien"},
      {0x2013, U"-", "an en dash"},
      {0x1F600, U"", "an emoji goes"},
      {0x2764, U"", "a symbol goes"},
      {0xFE0F, U"", "a variation selector goes"},
      {0x03A9, U"", "Greek, in Kamenický's graphics, is no letter of a name"},
      {0x0416, U"", "another script goes"},
      {0x0301, U"", "an accent alone goes"},
      {0x2665, U"", "the glyph of a control byte is no name character"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    // Both sides are compared as UTF-8, so a failure prints text instead of code point numbers.
    EXPECT_EQ(EncodeUtf8(c.want), EncodeUtf8(NearestLetters(c.c)));
  }
}

TEST(InNameCharacters, WritesANameInLettersAListHolds) {
  struct Case {
    std::u32string name;
    std::u32string want;
    const char* why;
  };
  // Blanks are tidied after the characters are replaced, because dropping a character can leave
  // blanks behind. "Jan 🎂 Novák" first becomes "Jan" and "Novák" with two blanks between them, of
  // which the second is skipped; after "Maminka" the heart and its variation selector vanish and
  // the blank left at the end is removed.
  const Case kCases[] = {
      {U"Łukasz Kowalski", U"Lukasz Kowalski", "a letter replaced"},
      {U"Maminka ❤️", U"Maminka", "an emoji and the blank before it go"},
      {U"Jan 🎂 Novák", U"Jan Novák", "one blank where an emoji stood between words"},
      {U"🎂🎉", U"", "nothing left"},
      {U"Jir\u030Ci\u0301", U"Jiří", "combining accents joined first"},
      {U"q\u0301", U"q", "an accent Kamenický lacks on that letter goes"},
      {U"Weiß\u00A0Müller", U"Weiss Müller", "a no-break space is a blank"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(EncodeUtf8(c.want), EncodeUtf8(InNameCharacters(c.name)));
  }
}

TEST(IsNameCharacter, TakesAsciiAndKamenickysLettersOnly) {
  // Below 0x20000 lie the first two planes, which take in the mathematical letters and the emoji
  // of the cases above.
  for (char32_t c = 0; c < 0x20000; ++c) {
    if (!IsNameCharacter(c)) continue;
    const std::optional<uint8_t> byte = ListByte(c);
    // Stops the test here, since the next check reads *byte.
    ASSERT_TRUE(byte.has_value()) << CodePointName(c);
    // The byte 0x7F falls between the two ranges: it is a screen glyph, not a letter.
    EXPECT_TRUE((*byte >= 0x20 && *byte <= 0x7E) || (*byte >= 0x80 && *byte <= 0xAB))
        << CodePointName(c);
  }
  // Whatever a character becomes is written with name characters alone.
  for (char32_t c = 0; c < 0x20000; ++c) {
    // A character that becomes nothing passes, as the loop then has no letters to check.
    for (const char32_t letter : NearestLetters(c)) {
      ASSERT_TRUE(IsNameCharacter(letter)) << CodePointName(c);
    }
  }
}

}  // namespace
}  // namespace text
