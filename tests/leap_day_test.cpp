// 29 February in the built program: the 28th in a common year, for both lists.
#include <gtest/gtest.h>

#include <string>

#include "tests/fixture_dir.h"
#include "tests/lists.h"
#include "tests/program.h"

namespace {

// One person and one calendar name both fall on 29 February, so each dated run shows a birthday, a
// name day and a calendar entry moving together.
TEST(LeapDay, ComesOnTheTwentyEighthInACommonYear) {
  if (!HaveFaketime()) GTEST_SKIP() << "libfaketime is not installed (Debian package faketime)";
  FixtureDir dir;
  // The lists hold Kamenický bytes and the expected output UTF-8: í is A1 here and C3 AD below.
  dir.WriteLists(DosText({Anniversary("Jan", "29.02.2000", "29.02.00")}),
                 DosText({NameDay("Horym\xA1r", "29.02.00")}));
  struct Case {
    const char* date;
    std::string out;
    const char* why;
  };
  // Nobody is due: the two empty lines are still printed, with nothing between or after them.
  const std::string kNone = "\n\n";
  // The age is the year of the run less 2000: 27 in 2027, 100 in 2100. On 2028-02-28 the birthday
  // is still tomorrow, because 2028 has a 29th; 2100 divides by 100 but not by 400, so its 28th is
  // the day.
  const Case kCases[] = {
      {"2027-02-28",
       "\nJan                m\xC3\xA1 dnes        27. narozeniny\n"
       "Jan                m\xC3\xA1 dnes        sv\xC3\xA1tek\n\n"
       "Horym\xC3\xADr            m\xC3\xA1 dnes        sv\xC3\xA1tek\n",
       "a common year: the 28th is the day"},
      {"2027-02-27",
       "\nJan                m\xC3\xA1 z\xC3\xADtra       27. narozeniny\n"
       "Jan                m\xC3\xA1 z\xC3\xADtra       sv\xC3\xA1tek\n\n"
       "Horym\xC3\xADr            m\xC3\xA1 z\xC3\xADtra       sv\xC3\xA1tek\n",
       "a common year: tomorrow is the day"},
      {"2027-03-01", kNone, "a common year: past on 1 March"},
      {"2028-02-28",
       "\nJan                m\xC3\xA1 z\xC3\xADtra       28. narozeniny\n"
       "Jan                m\xC3\xA1 z\xC3\xADtra       sv\xC3\xA1tek\n\n"
       "Horym\xC3\xADr            m\xC3\xA1 z\xC3\xADtra       sv\xC3\xA1tek\n",
       "a leap year keeps the 29th"},
      {"2100-02-28",
       "\nJan                m\xC3\xA1 dnes        100. narozeniny\n"
       "Jan                m\xC3\xA1 dnes        sv\xC3\xA1tek\n\n"
       "Horym\xC3\xADr            m\xC3\xA1 dnes        sv\xC3\xA1tek\n",
       "2100 is no leap year"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const Outcome outcome = RunProgram(LaunchOn(dir.path(), c.date));
    EXPECT_EQ(0, outcome.status);
    EXPECT_EQ(c.out, outcome.out);
  }
}

}  // namespace
