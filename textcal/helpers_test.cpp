/*
 * Checks the number, trimming and month functions against tables of inputs and expected results.
 * Each test walks its table in one loop and uses expectations that do not stop at a failure, so
 * one run reports every bad row; the trace text or the streamed value tells which row it was.
 */
#include "textcal/helpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace textcal {
namespace {

// The length must be passed on, since a ShortText has no closing zero and its bytes past the
// length are never set. Comparing as std::string also makes a wrong length fail.
std::string Bytes(const ShortText& text) {
  return std::string(reinterpret_cast<const char*>(text.chars), text.length);
}

TEST(TextNumber, ReadsListFields) {
  struct Case { const char* text; int16_t want; const char* why; };
  // Rejected text and a true zero both give 0, so the rows for bad input use digits or signs that
  // would give something else if they were accepted, as "7 " would give 7.
  const Case kCases[] = {
      {"", 0, "empty"},
      {"  ", 0, "blanks only"},
      {" 7", 7, "leading blank"},
      {"07", 7, "leading zero"},
      {"7 ", 0, "trailing blank is not a number"},
      {"-3", -3, "minus"},
      {"+4", 4, "plus"},
      {"$A", 10, "hexadecimal"},
      {"$c", 12, "lower-case hexadecimal"},
      {"-$A", -10, "negative hexadecimal"},
      {"$", 0, "lone dollar"},
      {"-", 0, "lone sign"},
      {"+-1", 0, "two signs"},
      {"- 5", 0, "blank after the sign"},
      {"ab", 0, "letters"},
      {"1.", 0, "digit beside a separator"},
      {"\t5", 0, "only blanks are skipped, not tabs"},
      {"1A", 0, "hexadecimal digit without dollar"},
      {"65537", 1, "low 16 bits"},
      {"32768", -32768, "wraps into the sign"},
      {"$FFFF", -1, "all 16 bits"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, TextNumber(ShortText(c.text)));
  }
}

TEST(NumberText, WritesDecimalDigits) {
  struct Case { int32_t value; const char* want; };
  // INT32_MIN has no positive counterpart in int32_t, and its sign and ten digits make the longest
  // result, 11 characters.
  const Case kCases[] = {
      {0, "0"}, {-5, "-5"}, {39, "39"}, {65535, "65535"},
      {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.want, Bytes(NumberText(c.value))) << c.value;
}

TEST(TrimTrailingBlanks, DropsOnlyTrailingBlanks) {
  struct Case { const char* text; const char* want; const char* why; };
  const Case kCases[] = {
      {"", "", "empty"},
      {"     ", "", "blanks only"},
      {"Jan Novak   ", "Jan Novak", "blanks inside stay"},
      {"Jan\t", "Jan\t", "a tab ends the trimming"},
      {"Jan\t  ", "Jan\t", "blanks after a tab go"},
      {"  Jan", "  Jan", "leading blanks stay"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, Bytes(TrimTrailingBlanks(ShortText(c.text))));
  }
}

TEST(MonthLength, FollowsTheGregorianCalendar) {
  struct Case { uint16_t month; uint16_t year; int want; const char* why; };
  // The February rows take each way through the leap rule: 1999 fails the division by 4, 1996
  // passes it, 1900 and 2100 are ruled out by 100, and 2000 is let back in by 400.
  const Case kCases[] = {
      {2, 1900, 28, "century, not leap"},
      {2, 1999, 28, "common year"},
      {2, 1996, 29, "leap year"},
      {2, 2000, 29, "400-year leap"},
      {2, 2100, 28, "century, not leap"},
      {1, 1999, 31, "January"},
      {4, 1999, 30, "April"},
      {6, 1999, 30, "June"},
      {9, 1999, 30, "September"},
      {11, 1999, 30, "November"},
      {12, 1999, 31, "December"},
      {0, 1999, 31, "no month"},
      {13, 1999, 31, "past December"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, MonthLength(c.month, c.year));
  }
}

}  // namespace
}  // namespace textcal
