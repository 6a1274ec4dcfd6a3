/*
 * Checks the conversion between UTF-16 units and UTF-8 bytes in both directions. Two tables of
 * fixed cases cover text that must survive the round trip and bytes that must be replaced, and a
 * random loop then tries short inputs of both kinds. The two helpers give the converter a buffer
 * of the largest size it may need and shrink it to the count returned, so the tests lean on the
 * same size promises as they check.
 */
#include "text/utf16.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace text {
namespace {

std::string ToUtf8(const std::u16string& units) {
  std::string bytes(Utf8Room(units.size()), '\0');
  bytes.resize(Utf16ToUtf8(units.data(), units.size(), &bytes[0]));
  return bytes;
}

std::u16string ToUtf16(const std::string& bytes) {
  // One unit per byte is enough: a four-byte character becomes two units, and a replaced byte
  // becomes one.
  std::u16string units(bytes.size(), u'\0');
  units.resize(Utf8ToUtf16(bytes.data(), bytes.size(), &units[0]));
  return units;
}

TEST(Utf16, GoesToUtf8AndBackUnchanged) {
  struct Case {
    std::u16string units;
    std::string bytes;
    const char* why;
  };
  // Each row is checked both ways, so its two sides must be exact inverses.
  const Case kCases[] = {
      {u"", "", "empty"},
      {u"C:\\DATA\\", "C:\\DATA\\", "ASCII"},
      {u"C:\\Narozeniny\\Dvo\u0159\u00E1kovi", "C:\\Narozeniny\\Dvo\xC5\x99\xC3\xA1kovi",
       "Czech letters, two bytes each"},
      {u"\u20AC\uFFFF", "\xE2\x82\xAC\xEF\xBF\xBF", "three bytes, up to the last unit"},
      {u"\U0001F600", "\xF0\x9F\x98\x80", "a surrogate pair is one four-byte character"},
      {std::u16string(1, u'\xD800'), "\xED\xA0\x80", "a lone high surrogate keeps its units"},
      {std::u16string(1, u'\xDFFF'), "\xED\xBF\xBF", "a lone low surrogate keeps its units"},
      {std::u16string{u'\xDC00', u'\xD800'}, "\xED\xB0\x80\xED\xA0\x80",
       "a pair the wrong way round"},
      {std::u16string{u'\xD800', u'\xD83D', u'\xDE00'}, "\xED\xA0\x80\xF0\x9F\x98\x80",
       "a high surrogate before a pair"},
      {std::u16string{u'a', u'\0', u'b'}, std::string("a\0b", 3), "a zero unit is a unit"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.bytes, ToUtf8(c.units));
    EXPECT_EQ(c.units, ToUtf16(c.bytes));
  }
}

TEST(Utf16, ReplacesBytesThatAreNoUtf8) {
  // Each rejected byte gives its own U+FFFD and reading resumes at the next byte, so E2 82 before
  // z gives two of them and keeps the z.
  const std::u16string kR(1, u'\xFFFD');
  struct Case {
    std::string bytes;
    std::u16string want;
    const char* why;
  };
  const Case kCases[] = {
      {"\x80", kR, "a continuation byte alone"},
      {"\xC0\xAF", kR + kR, "an overlong slash"},
      {"\xE0\x80\xAF", kR + kR + kR, "an overlong slash in three bytes"},
      {"a\xC3", u"a" + kR, "cut short at the end"},
      {"\xE2\x82z", kR + kR + u"z", "cut short before an ASCII byte"},
      {"\xF4\x90\x80\x80", kR + kR + kR + kR, "past U+10FFFF"},
      {"\xFF\xFE", kR + kR, "bytes UTF-8 never has"},
      {"\xF0\x9F\x98\x80\x80", u"\U0001F600" + kR, "one continuation too many"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, ToUtf16(c.bytes));
  }
}

TEST(Utf16, KeepsWithinItsRoomForAnyInput) {
  // The fixed seed gives the same inputs on every run, so a failure can be repeated.
  std::mt19937 random(20261222);
  for (int round = 0; round < 20000; ++round) {
    // Lengths run from 0 to 11, so the empty text is tried too.
    std::u16string units(random() % 12, u'\0');
    // Mostly surrogates and the edges of each form, where the faults lie.
    static const char16_t kEdges[] = {0x0,    0x7F,   0x80,   0x7FF,  0x800,  0xD7FF, 0xD800,
                                      0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFD, 0xFFFF};
    for (char16_t& unit : units) {
      unit = random() % 2 ? kEdges[random() % (sizeof kEdges / sizeof kEdges[0])]
                          : static_cast<char16_t>(random());
    }
    const std::string bytes = ToUtf8(units);
    ASSERT_LE(bytes.size(), Utf8Room(units.size()));
    // This holds for unpaired surrogates as well, since each keeps a three-byte form of its own.
    ASSERT_EQ(units, ToUtf16(bytes));

    std::string noise(random() % 12, '\0');
    for (char& byte : noise) byte = static_cast<char>(random());
    // Written into a buffer exactly as long as the promise, so that a write past it shows.
    std::u16string exact(noise.size(), u'\0');
    // Random bytes have no expected text to compare with, so only the length is checked.
    ASSERT_LE(Utf8ToUtf16(noise.data(), noise.size(), &exact[0]), noise.size());
  }
}

}  // namespace
}  // namespace text
