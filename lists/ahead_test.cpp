/*
 * Checks the day arithmetic, the reading of a typed day, the wording of one upcoming line and the
 * search of a list for upcoming days. The first three run on tables of cases, each traced by its
 * reason; the last reads a real list written into a fixture directory. Expected texts depend on
 * the language in use, which tests that switch it set back to English before they end.
 */
#include "lists/ahead.h"

#include <gtest/gtest.h>

#include "tests/fixture_dir.h"
#include "tests/lists.h"
#include "text/translate.h"

namespace lists {
namespace {

TEST(DayNumber, CountsDaysAcrossMonthsYearsAndLeapDays) {
  struct Case {
    CalendarDay day;
    int32_t want;
    const char* why;
  };
  // The eras of DayNumber start on 1 March, so 29 February 2000 is the last day of one (day 146096
  // of it) and 1 March the first of the next. The day before 1970 checks that negative numbers
  // convert back too.
  const Case kCases[] = {
      {{1970, 1, 1}, 0, "the first day"},
      {{1969, 12, 31}, -1, "before it"},
      {{2000, 2, 29}, 11016, "a leap day of a year divisible by 400"},
      {{2000, 3, 1}, 11017, "the day after it"},
      {{2026, 12, 26}, 20813, "today, a Saturday"},
      {{2100, 3, 1}, 47541, "2100 has no 29 February"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, DayNumber(c.day));
    const CalendarDay back = DayOfNumber(c.want);
    EXPECT_EQ(c.day.year, back.year);
    EXPECT_EQ(c.day.month, back.month);
    EXPECT_EQ(c.day.day, back.day);
  }
  // 2100 divides by 100 but not by 400, so the two days must be neighbours.
  EXPECT_EQ(DayNumber({2100, 2, 28}) + 1, DayNumber({2100, 3, 1}));
}

TEST(ParseCalendarDay, TakesRealDaysAsDdMmYyyyAndSaysWhatIsWrong) {
  struct Case {
    const char* text;
    const char* trouble;  // "" for a real day
    const char* why;
  };
  // The year is judged before the month and day, and the month before its length is looked up:
  // month 13 gets the message about the form, 31.04 the one about 30 days.
  const Case kCases[] = {
      {"29.02.2028", "", "a leap day"},
      {"29.02.2027", "29.02.2027 does not exist: 2027 is no leap year",
       "no leap day in a common year"},
      {"31.04.2027", "31.04.2027 does not exist: that month has 30 days", "April has 30 days"},
      {"30.02.2028", "30.02.2028 does not exist: that month has 29 days", "nor February 30"},
      {"1.3.2027", "--from takes a day as DD.MM.YYYY", "two digits each"},
      {"01.13.2027", "--from takes a day as DD.MM.YYYY", "no 13th month"},
      {"00.01.2027", "--from takes a day as DD.MM.YYYY", "no day 0"},
      {"01.01.1582",
       "--from takes a day from 1583 on, the first year of the Gregorian calendar",
       "before the Gregorian calendar"},
      {"01-01-2027", "--from takes a day as DD.MM.YYYY", "dots"},
      {"01.01.2027x", "--from takes a day as DD.MM.YYYY", "nothing after the year"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    CalendarDay day{};
    EXPECT_EQ(c.trouble, CalendarDayTrouble(c.text, day));
    // Both functions must agree: a day parses exactly when there is no trouble to tell.
    EXPECT_EQ(*c.trouble == '\0', ParseCalendarDay(c.text, day));
  }
  text::UseLanguage(text::Language::kCzech);
  CalendarDay day{};
  EXPECT_EQ("29.02.2027 neexistuje: rok 2027 není přestupný", CalendarDayTrouble("29.02.2027", day));
  text::UseLanguage(text::Language::kEnglish);
}

TEST(FormatUpcoming, GivesTheDateTheWeekdayTheNameAndTheSubject) {
  text::UseLanguage(text::Language::kCzech);
  struct Case {
    Upcoming upcoming;
    std::string want;
    const char* why;
  };
  // An entry that stops at the line number leaves calendar false. The name with a control byte is
  // split into two literals, as B would otherwise be read as another hex digit of the escape.
  const std::vector<Case> kCases = {
      {{{2026, 12, 26},
        "Jan Nov\xA0k",
        reminder::Subject::kBirthday,
        40,
        false,
        26,
        12,
        "vyroci.txt",
        3},
       "26.12.2026  sobota    " + NameColumn("Jan Novák") + "  40. narozeniny",
       "a birthday with an age"},
      {{{2026, 12, 28}, "Jan", reminder::Subject::kBirthday, 0, false, 28, 12, "vyroci.txt", 3},
       "28.12.2026  pondělí   " + NameColumn("Jan") + "  narozeniny",
       "no year, no age"},
      {{{2027, 1, 3},
        "\x9Bt\x88p\xA0n",
        reminder::Subject::kNameDay,
        0,
        false,
        3,
        1,
        "svatky.txt",
        9},
       "03.01.2027  neděle    " + NameColumn("Štěpán") + "  svátek",
       "a name day, Kamenický letters"},
      {{{2027, 5, 1}, "Duben", reminder::Subject::kNameDay, 0, true, 31, 4, "vyroci.txt", 7},
       "01.05.2027  sobota    " + NameColumn("Duben") +
           "  svátek  (vyroci.txt:7: 31.04 není žádný "
           "den; pripomen ho ukáže v tento den)",
       "a day that never comes, marked"},
      {{{2027, 5, 5},
        "A\x07"
        "B",
        reminder::Subject::kNameDay,
        0,
        false,
        5,
        5,
        "vyroci.txt",
        1},
       "05.05.2027  středa    " + NameColumn("A•B") + "  svátek",
       "a control byte as its glyph"},
      {{{2027, 5, 5},
        "Klaudie",
        reminder::Subject::kNameDay,
        0,
        false,
        5,
        5,
        "svatky.txt",
        1,
        true},
       "05.05.2027  středa    " + NameColumn("Klaudie") + "  svátek v kalendáři",
       "a calendar's name, marked"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, FormatUpcoming(c.upcoming));
  }
  text::UseLanguage(text::Language::kEnglish);
  // The weekday column is as wide as the language's longest weekday, at least 8: Wednesday makes
  // it 9 here, so Saturday gets one blank of padding before the two that separate columns. The
  // cases are picked by index, so the table's order matters.
  EXPECT_EQ("05.05.2027  Wednesday  " + NameColumn("Klaudie") + "  name day in the calendar",
            FormatUpcoming(kCases[5].upcoming));
  EXPECT_EQ("26.12.2026  Saturday   " + NameColumn("Jan Novák") + "  turns 40",
            FormatUpcoming(kCases[0].upcoming));
}

TEST(UpcomingOfList, FollowsTheRunsWindowAcrossAYearEnd) {
  FixtureDir dir;
  // The first line gives 31 December and 2 January before the second gives 1 January, so only the
  // sort by date puts them in order. 31.04 lies outside the stretch and the blank name days must
  // add nothing.
  dir.Write("vyroci.txt", DosText({Anniversary("Silvestr", "31.12.80", "02.01.00"),
                                   Anniversary("Leden", "01.01.2028", "  .  .  "),
                                   Anniversary("Duben", "31.04.70", "")}));
  const std::vector<Upcoming> found =
      UpcomingOfList(dir.At("vyroci.txt"), reminder::kAnniversaryList, {2027, 12, 30}, 3);
  // An assertion that stops the test, since the lines below index three elements.
  ASSERT_EQ(3u, found.size()) << "the day given and the 3 days after it";
  EXPECT_EQ(31, found[0].date.day);
  // Year 80 is read as 1980, and 2027 - 1980 = 47.
  EXPECT_EQ(47, found[0].age);
  EXPECT_EQ(1, found[1].date.day);
  EXPECT_EQ(2028, found[1].date.year);
  EXPECT_EQ(0, found[1].age) << "born that day: no age";
  EXPECT_EQ(2, found[2].date.day);
  EXPECT_EQ(reminder::Subject::kNameDay, found[2].subject);
  EXPECT_EQ(1u, found[2].line);
}

}  // namespace
}  // namespace lists
