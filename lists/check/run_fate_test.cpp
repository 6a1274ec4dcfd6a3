/*
 * Checks the account of what the run does with a date at three depths: within the findings of a
 * whole list, as a Fate worked out from bare fields, and as the words for a Fate built by hand.
 * The last test covers the store of fates, telling a reused answer from a new one by its address.
 */
#include "lists/check/run_fate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lists/check/check_test_support.h"

namespace lists {
namespace {

TEST(CheckList, SaysWhatTheRunMakesOfABadDate) {
  const std::vector<CheckCase> kCases = {
      {DosText({Anniversary("A", "7 .05.60", "")}),
       {{1, "birth date \"7 .05\": the day is not in the form 07 or  7; shown as 30 April"}},
       "a left-aligned day reads as 0"},
      {DosText({Anniversary("A", "07.5 .60", "")}),
       {{1, "birth date \"07.5 \": the month is not in the form 07 or  7; never shown"}},
       "a left-aligned month"},
      {DosText({Anniversary("A", "+7.05.60", "")}),
       {{1, "birth date \"+7.05\": the day is not in the form 07 or  7; read as 7 May"}},
       "a sign: the run still reads it"},
      {DosText({Anniversary("A", "07.13.60", "")}),
       {{1,
         "birth date \"07.13\": there is no month 13; shown as 7 January, never on the day "
         "itself"}},
       "month 13: shown only at the end of December"},
      {DosText({Anniversary("A", "07.00.60", "")}),
       {{1, "birth date \"07.00\": there is no month 0; never shown"}},
       "month 0"},
      {DosText({Anniversary("A", "31.04.60", "")}),
       {{1, "birth date \"31.04\": April has no day 31; shown as 1 May, never on the day itself"}},
       "a day the month never has"},
      {DosText({Anniversary("A", "00.03.60", "")}),
       {{1, "birth date \"00.03\": March has no day 0; shown as 28 or 29 February"}},
       "day 0 is the last day of the month before"},
      {DosText({Anniversary("A", "29.02.60", ""), Anniversary("A", "30.02.60", "")}),
       {{2,
         "birth date \"30.02\": February has no day 30; shown as 1 or 2 March, never on the "
         "day itself"}},
       "29 February is a day; 30 February is not"},
      {DosText({Anniversary("A", "45.05.60", "")}),
       {{1, "birth date \"45.05\": May has no day 45; never shown"}},
       "a day too far"},
      {DosText({PaddedName("A") + "12."}),
       {{1, "birth date \"12.\": the month is missing; never shown"}},
       "a month cut off"},
  };
  ExpectCases(kCases, reminder::kAnniversaryList);
}

// A group the run shows for the (month, day) targets, on the day itself or only ahead of it.
Fate Shown(bool on_the_day, std::set<std::pair<int, int>> targets) {
  Fate fate;
  // Without this FateText would answer "never shown" and not look at the targets.
  fate.shown = true;
  fate.on_the_day = on_the_day;
  fate.targets = std::move(targets);
  return fate;
}

TEST(FateText, SaysOnWhichDatesTheRunShowsAGroup) {
  struct Case {
    Fate fate;
    std::optional<std::pair<int, int>> meant;
    std::string want;
    const char* why;
  };
  // The second and third cases have the same fate and differ in meant alone: "read as" needs a
  // written date to compare with, so std::nullopt gives "shown as".
  const std::vector<Case> kCases = {
      {Fate{}, std::nullopt, "never shown", "never shown"},
      {Shown(true, {{5, 7}}), std::make_pair(5, 7), "read as 7 May", "the date written"},
      {Shown(true, {{5, 7}}), std::nullopt, "shown as 7 May", "a day in another form"},
      {Shown(true, {{5, 8}}), std::make_pair(5, 7), "shown as 8 May", "another date"},
      {Shown(false, {{5, 7}}), std::make_pair(5, 7), "shown as 7 May, never on the day itself",
       "the date written, but only ahead of it"},
      {Shown(true, {{2, 28}, {2, 29}}), std::nullopt, "shown as 28 or 29 February",
       "two days of one month"},
      {Shown(false, {{1, 31}, {3, 1}}), std::nullopt,
       "shown as 31 January or 1 March, never on the day itself", "days of two months"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, FateText(c.fate, c.meant));
  }
}

TEST(RunFate, AsksTheRunsWindowTestAboutEveryDay) {
  struct Case {
    reminder::DateGroup entry;
    uint8_t window_days;
    std::string want;
    const char* why;
  };
  // Entries are day, month, year. For 30.02 a window of 2 is just wide enough to find both dates:
  // 28 February 2027 plus 2 is 2 March, and 29 February 2028 plus 1 is 1 March. For 45.05 even 31
  // May is 14 days short, more than the window of 7.
  const Case kCases[] = {
      {{7, 5, 60}, 7, "read as 7 May", "a real date"},
      {{7, 13, 60},
       7,
       "shown as 7 January, never on the day itself",
       "month 13: the month after December, seen from December"},
      {{0, 3, 0}, 7, "shown as 28 or 29 February", "day 0: the last day of the month before"},
      {{31, 4, 0}, 7, "shown as 1 May, never on the day itself", "a day past the month's end"},
      {{30, 2, 0},
       2,
       "shown as 1 or 2 March, never on the day itself",
       "past February's end in a common and a leap year, in the name-day list's window"},
      {{45, 5, 0}, 7, "never shown", "a day too far for any window"},
      {{7, 0, 0}, 7, "never shown", "month 0"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const Fate fate = RunFate(c.entry, c.window_days);
    // The date as written, for the words; FateText says "read as" only when the run agrees.
    const std::pair<int, int> written{c.entry.EntryMonth, c.entry.EntryDay};
    // A written pair that is no real date, such as {13, 7}, can be passed as well: targets have
    // months from 1 to 12, so it equals none of them and the text stays "shown as".
    EXPECT_EQ(c.want, FateText(fate, written));
  }
}

TEST(RunFates, KnowsAGroupByItsFieldsAndWindow) {
  RunFates fates;
  // This reference is held while entries for another window and another day are added, and its
  // targets are read after that, so the test also fails if the store moves its entries.
  const Fate& first = fates.Of({7, 13, 60}, 7);
  // Equal addresses show that the stored fate came back and no second one was made.
  EXPECT_EQ(&first, &fates.Of({7, 13, 99}, 7)) << "the year plays no part";
  EXPECT_NE(&first, &fates.Of({7, 13, 60}, 2)) << "another window";
  EXPECT_NE(&first, &fates.Of({6, 13, 60}, 7)) << "another day";
  using Targets = std::set<std::pair<int, int>>;
  EXPECT_EQ(Targets({{1, 7}}), first.targets);
  EXPECT_EQ(Targets({{1, 6}}), fates.Of({6, 13, 60}, 7).targets);
}

}  // namespace
}  // namespace lists
