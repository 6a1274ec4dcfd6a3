#include "reminder/date_window.h"

#include <gtest/gtest.h>

#include <string>

#include "textcal/helpers.h"
#include "tests/lists.h"

namespace reminder {
namespace {

// Borrows the string's bytes, so the string must outlive the view and must not change while the
// view is in use.
LineView View(const std::string& line) {
  return {reinterpret_cast<const uint8_t*>(line.data()), line.size()};
}

// The gate looks only at the month column, and the window tests get their days as an argument, so
// the 7 decides no hit here.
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
      {Anniversary("Jan Novak", "-1.$C.+9", ""), 27, 255, 12, 9,
       "sign and hexadecimal, low 8 bits"},
      {"Jan Novak", 27, 0, 0, 0, "a line shorter than 24: all zeros"},
      {PaddedName("Jan Novak") + "01.0", 27, 1, 0, 0, "a field cut by the line end"},
      {PaddedName("Jan Novak") + "01.5", 27, 1, 5, 0, "one character left of a field"},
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
  std::string line = PaddedName("X") + "01.";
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

TEST(MonthGate, GivesExactlyTheMonthsInReach) {
  // Every two bytes at the month's columns, whole, cut by the line's end or past it, on days of
  // every month, for windows that do and do not reach into the next month: the gate turns a
  // group away when, and only when, no day of its month read in full can fall in its window,
  // and otherwise gives that month.
  constexpr uint8_t kMonthColumn = 27;
  static MonthGate gate;
  for (const Today today : {Today{2027, 1, 5}, Today{2027, 6, 18}, Today{2027, 6, 28},
                            Today{2027, 11, 30}, Today{2027, 12, 28}, Today{2028, 2, 29},
                            Today{2028, 9, 1}}) {
    GateStart(gate, today);
    EXPECT_EQ(textcal::MonthLength(today.TodayMonth, today.TodayYear), gate.month_length);
    for (const uint8_t window : {uint8_t{2}, uint8_t{7}}) {
      const Group group{kMonthColumn, window, Subject::kNone};
      // Whether any day of a month can hit, by the window test itself.
      bool can_hit[256] = {};
      for (int month = 0; month < 256; ++month) {
        for (int day = 0; day < 256 && !can_hit[month]; ++day) {
          const DateGroup entry{static_cast<uint8_t>(day), static_cast<uint8_t>(month), 0};
          can_hit[month] = InWindow(entry, today, window).has_value();
        }
      }
      std::string line = PaddedName("X") + "01.";
      for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
          line.resize(26);
          line += static_cast<char>(first);
          line += static_cast<char>(second);
          for (size_t length : {line.size(), line.size() - 1, line.size() - 2}) {
            const LineView view{reinterpret_cast<const uint8_t*>(line.data()), length};
            const uint8_t month = ReadMonth(view, group);
            ASSERT_EQ(MonthInReach(month, today) ? month : -1, GateMonth(gate, view, group))
                << first << " " << second << " length " << length << " month "
                << today.TodayMonth;
            // The first look turns a group away only when the month cannot hit, and turns away
            // every field of digits and blanks ("07", " 7", "  ") whose month cannot, and
            // every field wholly past the line's end.
            const auto digit_or_blank = [](int byte) {
              return byte == ' ' || (byte >= '0' && byte <= '9');
            };
            const bool list_form =
                length == line.size() && digit_or_blank(first) && digit_or_blank(second);
            const bool past = length == line.size() - 2;
            const bool turned_away = GateMarks(gate, view, group) == 0;
            ASSERT_EQ((list_form || past) && !can_hit[month], turned_away)
                << first << " " << second << " length " << length << " month "
                << today.TodayMonth << " window " << int{window};
          }
        }
      }
    }
  }
}

TEST(MonthGate, PlacesEveryDayOfAListFormAsTheWindowTestDoes) {
  // Every two bytes at a day's columns, for every month in reach on days that end a month, a
  // year, and a common and a leap February: a field of digits and blanks gives 1 + the offset
  // InWindowInReach finds for it in any window up to 127 days, or kDayAway where none does;
  // any other field gives 0, to be read in full.
  static MonthGate gate;
  for (const Today today : {Today{2027, 1, 30}, Today{2028, 1, 27}, Today{2027, 2, 26},
                            Today{2028, 2, 29}, Today{2027, 6, 18}, Today{2027, 12, 28}}) {
    GateStart(gate, today);
    const int next = today.TodayMonth == 12 ? 13 : today.TodayMonth + 1;
    for (const int month : {int{today.TodayMonth}, next, 1}) {
      if (!MonthInReach(static_cast<uint8_t>(month), today)) continue;
      const int later = month == today.TodayMonth ? 0 : 1;
      for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
          const uint8_t field[2] = {static_cast<uint8_t>(first), static_cast<uint8_t>(second)};
          const uint8_t place = gate.by_day_pair[later][FieldPair(field, 1)];
          const auto digit_or_blank = [](int byte) {
            return byte == ' ' || (byte >= '0' && byte <= '9');
          };
          if (!digit_or_blank(first) || !digit_or_blank(second)) {
            ASSERT_EQ(0, place) << first << " " << second;
            continue;
          }
          const uint8_t day = ReadField({field, sizeof field}, 1);
          const std::optional<Hit> widest =
              InWindowInReach(day, static_cast<uint8_t>(month), today, gate.month_length, 127);
          ASSERT_EQ(widest ? widest->DayOffset + 1 : kDayAway, place)
              << first << " " << second << " month " << month << " today "
              << today.TodayMonth << "/" << today.TodayDay;
        }
      }
    }
  }
}

// InWindow ends in the same call, so what is compared here is the month test and the month length
// around it.
TEST(InWindowInReach, AgreesWithInWindow) {
  // The run's shortcut for a month the gate let through gives what InWindow gives.
  for (const Today today : {Today{2027, 6, 18}, Today{2027, 12, 26}, Today{2028, 2, 27}}) {
    const uint8_t length = textcal::MonthLength(today.TodayMonth, today.TodayYear);
    for (int month = 0; month < 256; ++month) {
      // InWindowInReach requires a month in reach: it would count any month but today's as the one
      // that follows.
      if (!MonthInReach(static_cast<uint8_t>(month), today)) continue;
      for (int day = 0; day < 256; ++day) {
        const DateGroup entry{static_cast<uint8_t>(day), static_cast<uint8_t>(month), 0};
        const std::optional<Hit> want = InWindow(entry, today, 7);
        const std::optional<Hit> got = InWindowInReach(entry.EntryDay, entry.EntryMonth, today, length, 7);
        ASSERT_EQ(want.has_value(), got.has_value()) << day << "." << month;
        if (want) {
          EXPECT_EQ(want->DayOffset, got->DayOffset);
          EXPECT_EQ(want->YearCarry, got->YearCarry);
        }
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
      {PaddedName("A") + "17.03", 0, "cut off by the line's end"},
      {PaddedName("A") + "17.03. ", 0, "cut to one blank"},
      {PaddedName("A") + "17.03.7", 1907, "cut to one digit"},
      {Anniversary("A", "17.03.--", ""), 0, "no digit"},
      {Anniversary("A", "17.03.6x", ""), 1900, "a digit that is no number reads as 0"},
      {Anniversary("A", "17.03.-1", ""), 2155, "a digit in the second column: -1 reads as 255"},
      {Anniversary("A", "17.03. 7", ""), 1907, "a digit in the second column"},
      {PaddedName("A") + "17.03.200", 1920, "a four-digit year cut by the line's end"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, ReadBirthYear(View(c.line), kBirthDate));
  }
}

// Only the year of today and the carry enter the sum; the day offset has no effect.
TEST(AgeOnHit, CountsToTheHitsYear) {
  struct Case { uint16_t birth; Today today; Hit hit; int want; const char* why; };
  // With the carry the hit's year is 1998 + 1 = 1999, so birth in 1998 gives 1 and birth in 1999
  // gives 0. That 0 also stands for an unknown year.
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
  // Day 0 of June seen on 31 May is 0 + 31 - 31 = 0, a hit today. 1 January is 1 + 31 - 25 = 7
  // days from 25 December, just inside, and 8 from the 24th. Day 255 is 245 days off and must be
  // refused before the offset is narrowed to a signed byte, where it would turn negative.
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

TEST(InWindow, KeepsTwentyNinthFebruaryOnTheTwentyEighthInACommonYear) {
  // Here the offset is the true distance in days even when it lies outside the window.
  struct Case { DateGroup entry; Today today; uint8_t window; int offset; const char* why; };
  const int kNone = -1;
  // From 31 January 2027 the day counts as 28, so the offset is 28 + 31 - 31 = 28: a hit within
  // 127 days, none within 7. On 1 March the month is already out of reach.
  const Case kCases[] = {
      {{29, 2, 0}, {2027, 2, 28}, 7, 0, "a common year: today is the day"},
      {{29, 2, 0}, {2027, 2, 27}, 7, 1, "a common year: tomorrow"},
      {{29, 2, 0}, {2027, 3, 1}, 7, kNone, "a common year: past on 1 March"},
      {{29, 2, 0}, {2027, 1, 31}, 7, 28, "a common year, seen from January: too far"},
      {{29, 2, 0}, {2027, 1, 31}, 127, 28, "a common year, seen from January"},
      {{29, 2, 0}, {2028, 2, 28}, 7, 1, "a leap year keeps its day"},
      {{29, 2, 0}, {2028, 2, 29}, 7, 0, "a leap year: the day itself"},
      {{29, 2, 0}, {1900, 2, 28}, 7, 0, "1900 was no leap year"},
      {{29, 2, 0}, {2000, 2, 28}, 2, 1, "2000 was one"},
      {{29, 2, 0}, {2100, 2, 28}, 2, 0, "2100 will be none"},
      {{29, 2, 0}, {2100, 2, 26}, 2, 2, "2100: the day after tomorrow"},
      {{28, 2, 0}, {2027, 2, 28}, 7, 0, "the 28th itself is unchanged"},
      {{30, 2, 0}, {2027, 2, 28}, 7, 2, "no other day moves: 30 February"},
      {{31, 2, 0}, {2027, 2, 28}, 7, 3, "no other day moves: 31 February"},
      {{29, 3, 0}, {2027, 3, 28}, 7, 1, "only February"},
      {{29, 2, 0}, {2027, 2, 28}, 0, 0, "a window of no days still has the day"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const std::optional<Hit> hit = InWindow(c.entry, c.today, c.window);
    // A hit is expected only when the distance fits the window, so the same offset of 28 serves
    // both January cases.
    ASSERT_EQ(c.offset != kNone && c.offset <= c.window, hit.has_value());
    if (hit) {
      EXPECT_EQ(c.offset, hit->DayOffset);
      // A February in reach is seen from January or February of its own year, so it never carries.
      EXPECT_EQ(0, hit->YearCarry);
    }
  }
}

}  // namespace
}  // namespace reminder
