// What a failed run tells a person on standard error, while standard output, the report and the
// status stay as they always were.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/fixture_dir.h"
#include "tests/lists.h"
#include "tests/program.h"
#include "tests/test_locales.h"

namespace {

const char kDate[] = "2026-06-18";

// Each folder breaks a run in one way, and the run is checked on three channels at once: the
// numeric report on standard output, the exit status, and the Czech sentence on standard error.
// The status repeats the report's number, so 003 goes with 3.
TEST(FailureNote, SaysWhichListFailedAndWhy) {
  FixtureDir dir;
  dir.WriteLists(DosText({}), DosText({}));
  FixtureDir no_calendar;
  // With only the first list there, the run gets past it and prints its second empty line before
  // failing, hence "\n\n" ahead of the report and 0002 in it.
  no_calendar.Write("vyroci.txt", DosText({}));
  FixtureDir folder_instead;
  mkdir(folder_instead.At("vyroci.txt").c_str(), 0700);
  FixtureDir unreadable;
  unreadable.WriteLists(DosText({}), DosText({}));
  // Mode 0 does not stop root, so this folder's case also sets unprivileged; without that, a test
  // run as root would open the list.
  chmod(unreadable.At("vyroci.txt").c_str(), 0);

  struct Case {
    std::string folder;
    bool unprivileged;
    std::string out;
    int status;
    std::string err;
    const char* why;
  };
  const std::string missing = dir.path() + "/nowhere";
  // The last three are passed as folder names and must not exist: "-h" and "--HELP" are looked up
  // from the working directory, "/?" from the root. They alone expect the second line, which
  // points to --help.
  const Case kCases[] = {
      {missing, false, "\nRuntime error 003 at 0001:0001.\r\n", 3,
       "pripomen: " + missing + "/vyroci.txt: adresář neexistuje\n", "no such folder"},
      {no_calendar.path(), false, "\n\nRuntime error 002 at 0002:0001.\r\n", 2,
       "pripomen: " + no_calendar.path() + "/svatky.txt: soubor neexistuje\n",
       "the name-day list is missing"},
      {folder_instead.path() + "/", false, "\nRuntime error 005 at 0001:0001.\r\n", 5,
       "pripomen: " + folder_instead.path() + "/vyroci.txt: přístup odepřen\n",
       "a folder where the list should be, the folder given with its slash"},
      {unreadable.path(), true, "\nRuntime error 005 at 0001:0001.\r\n", 5,
       "pripomen: " + unreadable.path() + "/vyroci.txt: přístup odepřen\n", "no right to read"},
      {"-h", false, "\nRuntime error 003 at 0001:0001.\r\n", 3,
       "pripomen: -h/vyroci.txt: adresář neexistuje\n"
       "pripomen: nápovědu vypíše pripomen --help\n",
       "an option that is not one"},
      {"/?", false, "\nRuntime error 003 at 0001:0001.\r\n", 3,
       "pripomen: /?/vyroci.txt: adresář neexistuje\n"
       "pripomen: nápovědu vypíše pripomen --help\n",
       "help asked as on Windows"},
      {"--HELP", false, "\nRuntime error 003 at 0001:0001.\r\n", 3,
       "pripomen: --HELP/vyroci.txt: adresář neexistuje\n"
       "pripomen: nápovědu vypíše pripomen --help\n",
       "help in the wrong case"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    Launch launch = LaunchOn(c.folder, kDate);
    launch.unprivileged = c.unprivileged;
    const Outcome outcome = RunProgram(launch);
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(c.status, outcome.status);
    EXPECT_EQ(c.out, outcome.out);
    EXPECT_EQ(c.err, outcome.err);
  }
}

TEST(FailureNote, SaysNothingWhenTheRunSucceedsOrTheScreenFails) {
  FixtureDir dir;
  dir.WriteLists(DosText({}), DosText({}));
  Launch launch = LaunchOn(dir.path(), kDate);
  EXPECT_EQ("", RunProgram(launch).err);
  // A screen that cannot be written is told by the report alone, as it always was.
  launch.out = Launch::Out::kFull;
  // Only the output differs from the run above, so the exact match shows that no "pripomen:" line
  // joins the report on standard error.
  const Outcome full = RunProgram(launch);
  EXPECT_EQ(39, full.status);
  EXPECT_EQ("Runtime error 039 at 0000:0005.\r\n", full.err);
}

TEST(FailureNote, ShowsNoByteOfThePathThatCouldSteerTheTerminal) {
  bool skip = false;
  const std::string missing_locales = MakeTestLocales(&skip);
  if (skip) GTEST_SKIP() << missing_locales;
  ASSERT_EQ("", missing_locales);
  FixtureDir dir;
  // ESC, a C1 CSI in UTF-8, a bare UTF-8 continuation byte and Czech letters.
  const std::string folder = dir.path() + "/x\x1b]0;PWNED\x07\xc2\x9b" "2J\x80" "Dvořák";
  struct Case {
    const char* locale;
    std::string shown;
    const char* why;
  };
  // The bytes C2 9B are one control character in UTF-8 and give one "?"; in Latin-2, C2 is a
  // letter and stays, and 9B gives the "?". Likewise "ř", C5 99, stays whole in the first case and
  // becomes C5 and "?" in the second.
  const Case kCases[] = {
      {"C.UTF-8", dir.path() + "/x?]0;PWNED??2J?Dvořák/vyroci.txt: adresář neexistuje\n",
       "UTF-8"},
      {"cs_CZ.ISO-8859-2",
       dir.path() + "/x?]0;PWNED?\xc2?2J?Dvo\xc5?\xc3\xa1k/vyroci.txt: adres\xe1\xf8 neexistuje\n",
       "Latin-2: the path's bytes read as Latin-2 reads them, C1 among them as ?; the reason in "
       "Latin-2"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    Launch launch;
    launch.date = kDate;
    launch.args = {folder};
    launch.locale = c.locale;
    const Outcome outcome = RunProgram(launch);
    EXPECT_EQ(3, outcome.status);
    // The report is plain ASCII without the path, so it is the same in both locales.
    EXPECT_EQ("\nRuntime error 003 at 0001:0001.\r\n", outcome.out);
    EXPECT_EQ("pripomen: " + c.shown, outcome.err);
  }
}

}  // namespace
