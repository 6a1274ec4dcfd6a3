/*
 * Checks where short texts are cut: on construction, when a part is taken and when two are joined.
 */
#include "textcal/short_text.h"

#include <gtest/gtest.h>

#include <string>

namespace textcal {
namespace {

std::string Bytes(const ShortText& text) {
  return std::string(reinterpret_cast<const char*>(text.chars), text.length);
}

TEST(ShortText, CutsAt255) {
  const std::string long_text(300, 'x');
  EXPECT_EQ(255, ShortText(long_text.c_str()).length);
  // The explicit count keeps the zero byte inside; measured as a C string, this text would end
  // after 1 byte.
  EXPECT_EQ(3, ShortText("a\0b", 3).length);
}

TEST(SubText, TakesRanges) {
  struct Case { int start; int count; const char* want; const char* why; };
  // "Jan Novak" has 9 characters, so start 9 is the last that yields anything and 10 the first
  // that gives the empty text.
  const Case kCases[] = {
      {1, 3, "Jan", "from the start"},
      {5, 100, "Novak", "count cut at the end"},
      {9, 2, "k", "count cut at the last character"},
      {10, 2, "", "start just past the end"},
      {200, 2, "", "start far beyond the end"},
      {4, 0, "", "no count"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, Bytes(SubText(ShortText("Jan Novak"), c.start, c.count)));
  }
}

TEST(JoinText, CutsTheResultAt255) {
  EXPECT_EQ("39. narozeniny", Bytes(JoinText(ShortText("39"), ShortText(". narozeniny"))));
  const std::string a(200, 'a');
  const std::string b(100, 'b');
  const ShortText joined = JoinText(ShortText(a.c_str()), ShortText(b.c_str()));
  // The first text leaves room for 255 - 200 = 55 bytes, so 45 of the 100 are dropped.
  EXPECT_EQ(a + std::string(55, 'b'), Bytes(joined));
}

}  // namespace
}  // namespace textcal
