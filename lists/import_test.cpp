/*
 * Hands byte strings held in memory to ImportInputs and compares the list it makes, or its
 * refusal, byte for byte with what is expected. Utf16 widens the Latin-1 fixtures to either byte
 * order, so that one card and one list line serve for several encodings.
 */
#include "lists/import.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/lists.h"

namespace lists {
namespace {

// The text as UTF-16 in the byte order asked for, after its BOM; ASCII and Latin letters only.
std::string Utf16(const std::string& latin1, bool big_endian) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char c : latin1) {
    // A Latin-1 byte is its own code point, so the high half of each unit is zero: \xE1 becomes E1
    // 00 in little endian, 00 E1 in big endian.
    const char units[2] = {c, '\0'};
    bytes += big_endian ? units[1] : units[0];
    bytes += big_endian ? units[0] : units[1];
  }
  return bytes;
}

const std::string kCard = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Jan Nov\xE1k\r\nBDAY:1960-05-01\r\nEND:VCARD\r\n";
const std::string kText = Anniversary("Eva", "17.03.2005", "24.12.") + "\n";

TEST(ImportInputs, ReadsEveryEncodingExportersWrite) {
  // á is \xA0 in the list's Kamenický but \xE1 in kCard, so a match needs real conversion. The
  // card has no name day: 24.06 comes from the calendar.
  const std::string jan = Anniversary("Jan Nov\xA0k", "01.05.60", "24.06.00") + "\r\n";
  const std::string eva = Anniversary("Eva", "17.03.2005", "24.12.") + "\r\n";
  const std::string utf8_card = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Jan Nov\xC3\xA1k\r\n"
                                "BDAY:1960-05-01\r\nEND:VCARD\r\n";
  struct Case { std::string input; std::string list; const char* why; };
  const Case kCases[] = {
      {Utf16(kCard, false), jan, "a vCard file in UTF-16 LE, as some Windows tools write it"},
      {Utf16(kCard, true), jan, "and in UTF-16 BE"},
      {Utf16(kText, false), eva, "a list's text in UTF-16"},
      {"\xEF\xBB\xBF" + utf8_card + "\xEF\xBB\xBF" + utf8_card, jan + jan,
       "two UTF-8 files joined, each with its BOM: both contacts"},
  };
  static const NameCalendar calendar(BuiltInCalendar());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const ImportResult result = ImportInputs({{"c.vcf", c.input}}, calendar, false);
    EXPECT_TRUE(result.refusals.empty()) << (result.refusals.empty() ? "" : result.refusals[0]);
    EXPECT_EQ(c.list, result.list);
  }
}

TEST(ImportInputs, RefusesUtf16ThatIsBrokenWithItsPlace) {
  static const NameCalendar calendar(BuiltInCalendar());
  std::string text = Utf16(kText, false);
  // Offset 4 is past the BOM and "E", two bytes each. The unit is D83D, and the "v" after it is no
  // low surrogate.
  text.insert(4, "\x3D\xD8");  // a lone high surrogate after "E"
  const ImportResult result = ImportInputs({{"t.txt", text}}, calendar, false);
  ASSERT_EQ(1u, result.refusals.size());
  EXPECT_EQ(0u, result.refusals[0].find("t.txt:1:2: ")) << result.refusals[0];
  EXPECT_TRUE(result.list.empty());
}

}  // namespace
}  // namespace lists
