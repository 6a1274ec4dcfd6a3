#include "reminder/date_window.h"

#include <gtest/gtest.h>

#include <string>

#include "textcal/helpers.h"
#include "tests/lists.h"

namespace reminder {
namespace {

LineView View(const std::string& line) {
  return {reinterpret_cast<const uint8_t*>(line.data()), line.size()};
}

Group MonthAt(uint8_t column) { return {column, 7, Subject::kNone}; }

TEST(ReadGroup, TakesTwoCharacterFields) {
  struct Case { std::string line; uint8_t column; int day, month, year; const char* why; };
  const Case kCases[] = {
      {Anniversary("Jan Novak", "01.05.60", "24.06.00"), 27, 1, 5, 60, "birth date"},
      {Anniversary("Jan Novak", "01.05.60", "24.06.00"), 38, 24, 6, 0, "name day"},
      {NameDay("Adam a Eva", "24.12.00"), 28, 24, 12, 0, "name-day list"},
      {Anniversary("Jan Novak", " 1. 5.60", ""), 27, 1, 5, 60, "leading blanks"},
      {Anniversary("Jan Novak", "1 .5 .60", ""), 27, 0, 0, 60, "left-aligned reads 0"},
      {Anniversary("Jan Novak", "xx.yy.zz", ""), 27, 0, 0, 0, "no numbers"},
      {Anniversary("Jan Novak", "-1.$C.+9", ""), 27, 255, 12, 9, "sign and hexadecimal, low 8 bits"},
      {"Jan Novak", 27, 0, 0, 0, "a line shorter than 24: all zeros"},
      {NameArea("Jan Novak") + "01.0", 27, 1, 0, 0, "a field cut by the line end"},
      {NameArea("Jan Novak") + "01.5", 27, 1, 5, 0, "one character left of a field"},
      {"", 38, 0, 0, 0, "empty line"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const DateGroup group = ReadGroup(View(c.line), MonthAt(c.column));
    EXPECT_EQ(c.day, group.EntryDay);
    EXPECT_EQ(c.month, group.EntryMonth);
    EXPECT_EQ(c.year, group.EntryYear);
    EXPECT_EQ(group.EntryMonth, ReadMonth(View(c.line), MonthAt(c.column)));
  }
}

TEST(ReadGroup, ReadsEveryFieldAsTextNumberDoes) {
  // The common forms are read in place; every pair of bytes, and a field cut by the line's end,
  // must still come out as TextNumber reads the field's text.
  constexpr uint8_t kMonthColumn = 27;
  std::string line = NameArea("X") + "01.";
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      line.resize(26);
      line += static_cast<char>(first);
      line += static_cast<char>(second);
      for (size_t length : {line.size(), line.size() - 1}) {
        const textcal::ShortText text(line.data(), length);
        const auto want = static_cast<uint8_t>(
            textcal::TextNumber(textcal::SubText(text, kMonthColumn, 2)));
        const LineView view{reinterpret_cast<const uint8_t*>(line.data()), length};
        ASSERT_EQ(want, ReadMonth(view, MonthAt(kMonthColumn)))
            << first << " " << second << " length " << length;
        ASSERT_EQ(want, ReadGroup(view, MonthAt(kMonthColumn)).EntryMonth);
      }
    }
  }
}

TEST(ReadBirthYear, TakesFourDigitsTwoDigitsOrNone) {
  struct Case { std::string line; int want; const char* why; };
  const Case kCases[] = {
      {Anniversary("A", "17.03.2005", ""), 2005, "four digits are the year"},
      {Anniversary("A", "17.03.60", ""), 1960, "two digits count from 1900"},
      {Anniversary("A", "17.03.19 0", ""), 1919, "no four digits: the two-digit rule"},
      {Anniversary("A", "17.03.199", ""), 1919, "three digits: the two-digit rule"},
      {Anniversary("A", "17.03.", ""), 0, "blanks: left out"},
      {NameArea("A") + "17.03", 0, "cut off by the line's end"},
      {NameArea("A") + "17.03. ", 0, "cut to one blank"},
      {NameArea("A") + "17.03.7", 1907, "cut to one digit"},
      {Anniversary("A", "17.03.--", ""), 0, "no digit"},
      {Anniversary("A", "17.03.6x", ""), 1900, "a digit that is no number reads as 0"},
      {Anniversary("A", "17.03.-1", ""), 2155, "a digit in the second column: -1 reads as 255"},
      {Anniversary("A", "17.03. 7", ""), 1907, "a digit in the second column"},
      {NameArea("A") + "17.03.200", 1920, "a four-digit year cut by the line's end"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, ReadBirthYear(View(c.line), kBirthDate));
  }
}

TEST(AgeOnHit, CountsToTheHitsYear) {
  struct Case { uint16_t birth; Today today; Hit hit; int want; const char* why; };
  const Case kCases[] = {
      {1960, {1999, 5, 10}, {0, 0}, 39, "this year"},
      {1970, {1998, 12, 31}, {1, 1}, 29, "a January hit seen in December: next year's"},
      {0, {1999, 5, 10}, {0, 0}, 0, "no year"},
      {1999, {1998, 5, 10}, {0, 0}, 0, "born after today"},
      {1999, {1998, 12, 31}, {1, 1}, 0, "born in the hit's year"},
      {1998, {1998, 12, 31}, {1, 1}, 1, "a year before the carried one"},
      {2031, {2026, 3, 17}, {0, 0}, 0, "a year after the hit"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, AgeOnHit(c.birth, c.today, c.hit));
  }
}

TEST(InWindow, TakesGroupsOfAnyValue) {
  // Values no list line is meant to hold, as the reader hands them on.
  struct Case { DateGroup entry; Today today; uint8_t window; int offset; int carry; const char* why; };
  const int kNone = -1;
  const Case kCases[] = {
      {{255, 5, 0}, {1999, 5, 10}, 7, kNone, 0, "day 255: far past the window"},
      {{0, 6, 0}, {1999, 5, 31}, 7, 0, 0, "day 0 of next month is the last of this"},
      {{3, 13, 0}, {1999, 12, 31}, 7, 3, 0, "month 13 in December: the month after, no carry"},
      {{10, 5, 0}, {1999, 5, 10}, 0, 0, 0, "a window of no days: today only"},
      {{11, 5, 0}, {1999, 5, 10}, 0, kNone, 0, "a window of no days: not tomorrow"},
      {{20, 5, 0}, {1999, 5, 1}, 127, 19, 0, "the widest window"},
      {{1, 1, 0}, {1999, 12, 25}, 7, 7, 1, "into January"},
      {{1, 1, 0}, {1999, 12, 24}, 7, kNone, 0, "into January, one day too far"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const std::optional<Hit> hit = InWindow(c.entry, c.today, c.window);
    ASSERT_EQ(c.offset != kNone, hit.has_value());
    if (hit) {
      EXPECT_EQ(c.offset, hit->DayOffset);
      EXPECT_EQ(c.carry, hit->YearCarry);
    }
    // The run's quick test of the month never turns away a group that hits.
    if (hit) {
      EXPECT_TRUE(MonthInReach(c.entry.EntryMonth, c.today));
    }
  }
}

}  // namespace
}  // namespace reminder
