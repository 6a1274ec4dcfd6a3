/*
 * Puts dated list lines through CheckEntry and compares both the hit it returns and the text it
 * leaves on the screen with a table of expected results. For each row the console is pointed at a
 * memory buffer and the gate is set for that row's day before the call, and the console is flushed
 * before the buffer is read. InWindow then judges the same fields without the gate, so the gate's
 * tables are checked against the plain arithmetic. The gate and the buffer are static and reused
 * from row to row.
 */
#include "reminder/check_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "reminder/date_window.h"
#include "runtime/console.h"
#include "runtime/report.h"
#include "tests/lists.h"

namespace reminder {
namespace {

// The group whose month field is at column, announced window days ahead, with the subject the
// run gives it.
Group GroupAt(uint8_t column, uint8_t window) {
  // The column alone decides the subject, so a row need not name it. A column that is none of
  // these three, such as 31, gets kNone: ShowHit then writes nothing, though CheckEntry still
  // returns the hit.
  const Subject subject = column == kBirthDate.month_column ? Subject::kBirthday
                          : column == kNameDay.month_column || column == kCalendarNameDay.month_column
                              ? Subject::kNameDay
                              : Subject::kNone;
  return {column, window, subject};
}

TEST(CheckEntry, FindsDatesInTheirWindow) {
  const int kNone = -1;
  struct Case {
    Today today;
    std::string line;
    // group is the month field's column, counted from 1: with 27 the day is read at 24 and the
    // year at 30. window is the last offset that still hits.
    uint8_t group, window;
    int offset;           // kNone: no reminder
    int carry;
    const char* subject;  // as the screen shows it
    const char* why;
  };
  // Offsets add the length of today's month when the date lies in another: from 27 February, 1
  // March is 1 + 29 - 27 = 3 days off in 2000 and 1 + 28 - 27 = 2 in 1999. From 31 December 1998,
  // month 1 carries the year, so a birth in 1970 gives 1999 - 1970 = 29; month 13 passes as 12 + 1
  // with no carry and gives 28. A two-digit year counts from 1900, and -1 becomes 255, thus 2155,
  // which is too late for an age.
  const Case kCases[] = {
      {{1999, 5, 10}, Anniversary("A", "17.05.60", ""), 27, 7, 7, 0, "39. narozeniny", "last day of the window"},
      {{1999, 5, 10}, Anniversary("A", "18.05.60", ""), 27, 7, kNone, 0, "", "one day past the window"},
      {{1999, 5, 10}, Anniversary("A", "09.05.60", ""), 27, 7, kNone, 0, "", "already past"},
      {{1999, 5, 10}, Anniversary("A", "10.05.60", ""), 27, 7, 0, 0, "39. narozeniny", "the birthday itself"},
      {{1999, 5, 10}, NameDay("A", "12.05.00"), 28, 2, 2, 0, "svátek", "name-day list, last day"},
      {{1999, 5, 10}, NameDay("A", "13.05.00"), 28, 2, kNone, 0, "", "name-day list, past its window"},
      {{1999, 5, 10}, Anniversary("A", "01.01.60", "12.05.00"), 38, 7, 2, 0, "svátek", "name day in the anniversary list"},
      {{1999, 4, 30}, Anniversary("A", "01.05.60", ""), 27, 7, 1, 0, "39. narozeniny", "next month after 30 days"},
      {{1999, 4, 24}, Anniversary("A", "31.04.60", ""), 27, 7, 7, 0, "39. narozeniny", "a day beyond its month's length"},
      {{1999, 4, 28}, Anniversary("A", "00.05.60", ""), 27, 7, 2, 0, "39. narozeniny", "day 0 of next month"},
      {{1999, 6, 25}, Anniversary("A", "03.07.60", ""), 27, 7, kNone, 0, "", "June has 30 days"},
      {{1999, 7, 25}, Anniversary("A", "01.08.60", ""), 27, 7, 7, 0, "39. narozeniny", "July has 31 days"},
      {{2000, 2, 27}, Anniversary("A", "01.03.60", ""), 27, 7, 3, 0, "40. narozeniny", "February of a leap year"},
      {{1999, 2, 27}, Anniversary("A", "01.03.60", ""), 27, 7, 2, 0, "39. narozeniny", "February of a common year"},
      {{1900, 2, 27}, Anniversary("A", "01.03.00", ""), 27, 7, 2, 0, "narozeniny", "1900 is no leap year"},
      {{2100, 2, 28}, Anniversary("A", "07.03.60", ""), 27, 7, 7, 0, "140. narozeniny", "2100 is no leap year"},
      {{2000, 2, 28}, Anniversary("A", "07.03.60", ""), 27, 7, kNone, 0, "", "2000 has a 29 February"},
      {{1998, 12, 31}, Anniversary("A", "01.01.70", ""), 27, 7, 1, 1, "29. narozeniny", "into January: age carried"},
      {{1998, 12, 26}, Anniversary("A", "02.01.70", ""), 27, 7, 7, 1, "29. narozeniny", "into January, last day"},
      {{1998, 12, 26}, NameDay("A", "02.01.00"), 28, 2, kNone, 0, "", "into January, outside a 2-day window"},
      {{1998, 12, 31}, NameDay("A", "01.02.00"), 28, 2, kNone, 0, "", "beyond the next month"},
      {{1999, 5, 10}, Anniversary("A", "10.00.60", ""), 27, 7, kNone, 0, "", "month 0"},
      {{1999, 6, 10}, Anniversary("A", "10.13.60", ""), 27, 7, kNone, 0, "", "month 13"},
      {{1998, 12, 31}, Anniversary("A", "01.13.70", ""), 27, 7, 1, 0, "28. narozeniny", "month 13 in December is taken as the month after"},
      {{1999, 5, 10}, Anniversary("A", "10.xx.60", ""), 27, 7, kNone, 0, "", "month no number"},
      {{1999, 5, 10}, Anniversary("A", "10.5 .60", ""), 27, 7, kNone, 0, "", "month left-aligned"},
      {{1999, 5, 10}, Anniversary("A", "10. 5.60", ""), 27, 7, 0, 0, "39. narozeniny", "month right-aligned"},
      {{1999, 5, 10}, "A", 27, 7, kNone, 0, "", "short line"},
      {{1998, 5, 10}, Anniversary("A", "10.05.99", ""), 27, 7, 0, 0, "narozeniny", "born after today: no age"},
      {{1998, 12, 31}, Anniversary("A", "01.01.99", ""), 27, 7, 1, 1, "narozeniny", "the carried year counts: age 0"},
      {{1998, 12, 31}, Anniversary("A", "01.01.98", ""), 27, 7, 1, 1, "1. narozeniny", "the carried year counts: age 1"},
      {{2026, 3, 17}, Anniversary("A", "17.03.2005", ""), 27, 7, 0, 0, "21. narozeniny", "four-digit year after 1999"},
      {{2026, 3, 11}, Anniversary("A", "11.03.1990", ""), 27, 7, 0, 0, "36. narozeniny", "four-digit year before 2000"},
      {{2026, 12, 28}, Anniversary("A", "02.01.2000", ""), 27, 7, 5, 1, "27. narozeniny", "four-digit year, carried into January"},
      {{2026, 3, 17}, Anniversary("A", "17.03.2026", ""), 27, 7, 0, 0, "narozeniny", "four-digit year of the birth itself"},
      {{2026, 3, 17}, Anniversary("A", "17.03.2031", ""), 27, 7, 0, 0, "narozeniny", "four-digit year after the hit"},
      {{2026, 3, 17}, Anniversary("A", "17.03.19 0", ""), 27, 7, 0, 0, "107. narozeniny", "no four digits: the two-digit rule"},
      {{2026, 3, 17}, Anniversary("A", "17.03.199", ""), 27, 7, 0, 0, "107. narozeniny", "three digits: the two-digit rule"},
      {{2026, 3, 17}, Anniversary("A", "17.03.", ""), 27, 7, 0, 0, "narozeniny", "year left out: blanks"},
      {{2026, 3, 17}, NameArea("A") + "17.03", 27, 7, 0, 0, "narozeniny", "year cut off by the line's end"},
      {{2026, 3, 17}, NameArea("A") + "17.03. ", 27, 7, 0, 0, "narozeniny", "year cut to one blank"},
      {{2026, 3, 17}, NameArea("A") + "17.03.7", 27, 7, 0, 0, "119. narozeniny", "year cut to one digit reads as 7"},
      {{2026, 3, 17}, Anniversary("A", "17.03.--", ""), 27, 7, 0, 0, "narozeniny", "year with no digit"},
      {{2026, 3, 17}, Anniversary("A", "17.03.6x", ""), 27, 7, 0, 0, "126. narozeniny", "a digit that is no number reads as 1900"},
      {{2026, 12, 22}, Anniversary("A", "24.12.-1", ""), 27, 7, 2, 0, "narozeniny", "year -1 reads as 255"},
      {{2026, 12, 22}, Anniversary("A", "24.12.60", ""), 27, 7, 2, 0, "66. narozeniny", "a run today"},
      {{1999, 5, 10}, NameArea("A") + "    10.05", 31, 7, 0, 0, "", "a group with no subject writes nothing"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    static char screen[4096];
    // UTF-8 output lets the expected subjects be compared byte for byte, accents included,
    // although ShowHit hands them on in another encoding.
    runtime::ConsoleToMemory(screen, sizeof screen, 80, "UTF-8");
    const LineView line{reinterpret_cast<const uint8_t*>(c.line.data()), c.line.size()};
    const Group group = GroupAt(c.group, c.window);
    // Static because its tables take 3 * 65536 bytes and must start zeroed: a 0 entry sends a
    // field to be read in full. GateStart rewrites the same 121 fields each time, so no row sees
    // an earlier row's day.
    static MonthGate gate;
    GateStart(gate, c.today);
    const std::optional<Hit> hit = CheckEntry(line, group, gate);
    runtime::ConsoleFlush();
    ASSERT_EQ(0, platform::IoResult());
    // Only the bytes used are taken: past them the static buffer may still hold the text of an
    // earlier row.
    const std::string shown(screen, runtime::ConsoleMemoryUsed());
    ASSERT_EQ(c.offset != kNone, hit.has_value());
    // The window test alone says the same, whatever the month field.
    const std::optional<Hit> alone = InWindow(ReadGroup(line, group), c.today, c.window);
    // ASSERT, not EXPECT, since both optionals are dereferenced below once hit is known to hold a
    // value.
    ASSERT_EQ(hit.has_value(), alone.has_value());
    if (hit) {
      EXPECT_EQ(c.offset, hit->DayOffset);
      EXPECT_EQ(c.carry, hit->YearCarry);
      EXPECT_EQ(alone->DayOffset, hit->DayOffset);
      EXPECT_EQ(alone->YearCarry, hit->YearCarry);
    }
    if (c.subject[0] == '\0') {
      EXPECT_EQ("", shown);
    } else {
      // One row: the name, the phrase, then the subject after the gap before column 35.
      ASSERT_EQ('\n', shown.back()) << shown;
      EXPECT_EQ("A ", shown.substr(0, 2));
      // The last pair of blanks ends right before the subject, as no subject holds two blanks in a
      // row.
      const size_t gap = shown.rfind("  ");
      ASSERT_NE(std::string::npos, gap) << shown;
      // The 3 counts the pair of blanks and the closing newline: in a row of 49 bytes with gap at
      // 32, the subject starts at 34 and has 49 - 32 - 3 = 14 bytes, as "39. narozeniny" does.
      EXPECT_EQ(c.subject, shown.substr(gap + 2, shown.size() - gap - 3)) << shown;
    }
  }
}

}  // namespace
}  // namespace reminder
