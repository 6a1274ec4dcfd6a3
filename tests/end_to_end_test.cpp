// The built program on fixture lists at fixed dates, with and without a terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "tests/fixture_dir.h"
#include "tests/lists.h"
#include "tests/program.h"

namespace {

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveFaketime()) GTEST_SKIP() << "libfaketime is not installed (Debian package faketime)";
  }

  Outcome RunOn(const std::string& date, std::vector<std::string> args = {}) {
    Launch launch;
    launch.date = date;
    launch.args = args.empty() ? std::vector<std::string>{dir_.path()} : args;
    return RunProgram(launch);
  }

  FixtureDir dir_;
};

const std::string kJan = Anniversary("Jan Nov\xA0k", "01.05.60", "24.06.00");

TEST_F(EndToEnd, BothListsEmptyGiveTwoEmptyLines) {
  dir_.WriteLists("", "");
  const Outcome outcome = RunOn("1999-04-30");
  EXPECT_TRUE(outcome.exited);
  EXPECT_EQ(0, outcome.status);
  EXPECT_EQ("\n\n", outcome.out);
}

TEST_F(EndToEnd, ShowsTheRoadOfOneLine) {
  dir_.WriteLists(DosText({kJan}), "");
  const Outcome outcome = RunOn("1999-04-30");
  EXPECT_EQ(0, outcome.status);
  EXPECT_EQ("\nJan Novák          má zítra       39. narozeniny\n\n", outcome.out);
}

TEST_F(EndToEnd, CarriesTheYearIntoJanuary) {
  dir_.WriteLists(DosText({Anniversary("Petr", "01.01.70", "02.01.00"),
                           Anniversary("Pavel", "07.01.70", "08.01.00")}),
                  DosText({NameDay("Karina", "02.01.00"), NameDay("Radmila", "03.01.00")}));
  const Outcome outcome = RunOn("1998-12-31");
  EXPECT_EQ(0, outcome.status);
  EXPECT_EQ(
      "\n"
      "Petr               má zítra       29. narozeniny\n"
      "Petr               má pozítří     svátek\n"
      "Pavel              má za 7 dní    29. narozeniny\n"
      "\n"
      "Karina             má pozítří     svátek\n",
      outcome.out);
}

TEST_F(EndToEnd, KeepsTheOrderOfTheLists) {
  dir_.WriteLists(DosText({Anniversary("Eva", "10.05.60", "12.05.00"),
                           Anniversary("Ivo", "13.05.61", "00.00.00")}),
                  DosText({NameDay("Ivo", "10.05.00"), NameDay("Eva", "11.05.00")}));
  const Outcome outcome = RunOn("1999-05-10");
  EXPECT_EQ(0, outcome.status);
  EXPECT_EQ(
      "\n"
      "Eva                má dnes        39. narozeniny\n"
      "Eva                má pozítří     svátek\n"
      "Ivo                má za 3 dny    38. narozeniny\n"
      "\n"
      "Ivo                má dnes        svátek\n"
      "Eva                má zítra       svátek\n",
      outcome.out);
}

TEST_F(EndToEnd, ReadsFourDigitYearsAndYearsLeftOut) {
  // Two-digit years read as before; four digits are the year itself; no digit, no age.
  dir_.WriteLists(DosText({Anniversary("Eli\xA8ka", "17.03.2005", ""),
                           Anniversary("Ond\xA9" "ej", "16.03.1990", ""),
                           Anniversary("B\xA0ra", "15.03.", "17.03.00"),
                           Anniversary("Jan", "18.03.60", ""),
                           Anniversary("Tom\xA0\xA8", "20.03.2026", ""),
                           NameArea("Iva") + "19.03"}),
                  "");
  const Outcome outcome = RunOn("2026-03-15");
  EXPECT_EQ(0, outcome.status);
  EXPECT_EQ(
      "\n"
      "Eliška             má pozítří     21. narozeniny\n"
      "Ondřej             má zítra       36. narozeniny\n"
      "Bára               má dnes        narozeniny\n"
      "Bára               má pozítří     svátek\n"
      "Jan                má za 3 dny    66. narozeniny\n"
      "Tomáš              má za 5 dní    narozeniny\n"
      "Iva                má za 4 dny    narozeniny\n"
      "\n",
      outcome.out);
}

TEST_F(EndToEnd, ReportsAMissingAnniversaryListAndStops) {
  // Opening a directory would fail with 005: the name-day list is never opened.
  mkdir(dir_.At("svatky.txt").c_str(), 0755);
  const Outcome outcome = RunOn("1999-04-30");
  EXPECT_EQ(2, outcome.status);
  EXPECT_EQ("\nRuntime error 002 at 0001:0001.\r\n", outcome.out);
}

TEST_F(EndToEnd, ReportsAMissingNameDayListAfterTheReminders) {
  dir_.Write("vyroci.txt", DosText({kJan}));
  const Outcome outcome = RunOn("1999-04-30");
  EXPECT_EQ(2, outcome.status);
  EXPECT_EQ("\nJan Novák          má zítra       39. narozeniny\n\nRuntime error 002 at 0002:0001.\r\n",
            outcome.out);
}

TEST_F(EndToEnd, ReportsListsThatCannotBeOpened) {
  mkdir(dir_.At("folder").c_str(), 0755);
  mkdir(dir_.At("folder/vyroci.txt").c_str(), 0755);
  const Outcome missing_dir = RunOn("1999-04-30", {dir_.At("nowhere")});
  EXPECT_EQ(3, missing_dir.status);
  EXPECT_EQ("\nRuntime error 003 at 0001:0001.\r\n", missing_dir.out);
  const Outcome directory = RunOn("1999-04-30", {dir_.At("folder")});
  EXPECT_EQ(5, directory.status);
  EXPECT_EQ("\nRuntime error 005 at 0001:0001.\r\n", directory.out);
  // Kept whole, never cut short to open some other file.
  const Outcome too_long = RunOn("1999-04-30", {dir_.path() + "/" + std::string(5000, 'd')});
  EXPECT_EQ(3, too_long.status);
  EXPECT_EQ("\nRuntime error 003 at 0001:0001.\r\n", too_long.out);
}

TEST_F(EndToEnd, ReportsAccessDenied) {
  dir_.WriteLists(DosText({kJan}), "");
  chmod(dir_.At("vyroci.txt").c_str(), 0);
  Launch launch;
  launch.date = "1999-04-30";
  launch.args = {dir_.path()};
  launch.unprivileged = true;  // root reads anything
  const Outcome outcome = RunProgram(launch);
  EXPECT_EQ(5, outcome.status);
  EXPECT_EQ("\nRuntime error 005 at 0001:0001.\r\n", outcome.out);
}

TEST_F(EndToEnd, TakesTheDirectoryWithOrWithoutSlash) {
  dir_.WriteLists(DosText({kJan}), DosText({NameDay("Zikmund", "02.05.00")}));
  const std::string want =
      "\nJan Novák          má zítra       39. narozeniny\n\nZikmund            má pozítří     svátek\n";
  EXPECT_EQ(want, RunOn("1999-04-30", {dir_.path()}).out);
  EXPECT_EQ(want, RunOn("1999-04-30", {dir_.path() + "/"}).out);
  Launch here;
  here.date = "1999-04-30";
  here.cwd = dir_.path();
  EXPECT_EQ(want, RunProgram(here).out);
}

TEST_F(EndToEnd, WritesToTheTerminalAndLeavesStandardOutputEmpty) {
  dir_.WriteLists(DosText({kJan}), DosText({NameDay("Ji\xA9\xA1", "01.05.00")}));
  Launch launch;
  launch.date = "1999-04-30";
  launch.args = {dir_.path()};
  launch.terminal = true;
  const Outcome outcome = RunProgram(launch);
  EXPECT_EQ(0, outcome.status);
  EXPECT_EQ("", outcome.out);
  EXPECT_EQ(
      "\r\nJan Novák          má zítra       39. narozeniny\r\n\r\n"
      "Jiří               má zítra       svátek\r\n",
      outcome.screen);
}

TEST_F(EndToEnd, SendsTheReportToStandardOutputBesideATerminal) {
  dir_.Write("vyroci.txt", DosText({kJan}));
  Launch launch;
  launch.date = "1999-04-30";
  launch.args = {dir_.path()};
  launch.terminal = true;
  const Outcome outcome = RunProgram(launch);
  EXPECT_EQ(2, outcome.status);
  EXPECT_EQ("Runtime error 002 at 0002:0001.\r\n", outcome.out);
  EXPECT_EQ("\r\nJan Novák          má zítra       39. narozeniny\r\n\r\n", outcome.screen);
}

TEST_F(EndToEnd, ShowsEscapeSequencesAsGlyphs) {
  dir_.WriteLists(DosText({Anniversary("\x1B[31mX\x07\x1B]0;t\x07", "01.05.60", "")}), "");
  Launch launch;
  launch.date = "1999-04-30";
  launch.args = {dir_.path()};
  launch.terminal = true;
  const Outcome outcome = RunProgram(launch);
  EXPECT_EQ(0, outcome.status);
  EXPECT_EQ("\r\n←[31mX•←]0;t•      má zítra       39. narozeniny\r\n\r\n", outcome.screen);
}

TEST_F(EndToEnd, WrapsOnANarrowTerminal) {
  dir_.WriteLists(DosText({kJan}), "");
  Launch launch;
  launch.date = "1999-04-30";
  launch.args = {dir_.path()};
  launch.terminal = true;
  launch.columns = 30;
  const Outcome outcome = RunProgram(launch);
  EXPECT_EQ(0, outcome.status);
  // Column 35 lies outside the screen: the subject follows the phrase.
  EXPECT_EQ("\r\nJan Novák          má zítra39.\r\n narozeniny\r\n\r\n", outcome.screen);
}

// "dd.mm." and the year of the day days from now, in UTC like the program's runs here.
std::string DayInList(int days, int* year) {
  const time_t then = time(nullptr) + days * 24 * 60 * 60;
  tm day{};
  gmtime_r(&then, &day);
  *year = 1900 + day.tm_year;
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.", day.tm_mday, day.tm_mon + 1);
  return text;
}

// What the README says: started without a controlling terminal, the program writes its rows
// to standard output, so a pipe at a terminal gets them. On the real date: nothing is
// preloaded into the shell around it.
TEST(Capture, SetsidSendsTheRowsDownThePipe) {
  int year = 0;
  const std::string tomorrow = DayInList(1, &year);
  int ignored = 0;
  FixtureDir dir;
  dir.WriteLists(DosText({Anniversary("Jan Nov\xA0k", tomorrow + "1960", ""),
                          Anniversary("Eva", DayInList(3, &ignored) + "1960", "")}),
                 "");
  const std::string age = std::to_string(year - 1960) + ". narozeniny";
  const std::string want_tomorrow = "Jan Novák          má zítra       " + age;
  const std::string want_today = "Jan Novák          má dnes        " + age;  // past midnight
  Launch launch;
  launch.args = {dir.path()};
  launch.terminal = true;

  // With job control, as at an interactive shell, the program leads its own process group, and
  // setsid has to start it in a new process to leave that.
  for (const char* job_control : {"", "set -m; "}) {
    SCOPED_TRACE(job_control);
    launch.shell = std::string(job_control) + "setsid \"$PRIPOMEN\" \"$1\" | grep Jan";
    const Outcome captured = RunProgram(launch);
    EXPECT_TRUE(captured.out == want_tomorrow + "\n" || captured.out == want_today + "\n")
        << captured.out;
    EXPECT_EQ("", captured.screen);
  }

  // Without setsid the terminal gets every row, and the pipe nothing.
  launch.shell = "\"$PRIPOMEN\" \"$1\" | grep Jan";
  const Outcome shown = RunProgram(launch);
  EXPECT_EQ("", shown.out);
  EXPECT_TRUE(shown.screen.find("\r\n" + want_tomorrow + "\r\n") != std::string::npos ||
              shown.screen.find("\r\n" + want_today + "\r\n") != std::string::npos)
      << shown.screen;
  EXPECT_NE(std::string::npos, shown.screen.find("\r\nEva ")) << shown.screen;
}

}  // namespace
