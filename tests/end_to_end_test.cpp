// The built program on fixture lists at fixed dates, with and without a terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "tests/end_to_end_cases.h"
#include "tests/fixture_dir.h"
#include "tests/lists.h"
#include "tests/program.h"

namespace {

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveFaketime()) GTEST_SKIP() << "libfaketime is not installed (Debian package faketime)";
  }

  // A run on the fixture's lists at date, for a test to shape further.
  Launch LaunchOn(const std::string& date) { return ::LaunchOn(dir_.path(), date); }

  Outcome RunOn(const std::string& date, std::vector<std::string> args = {}) {
    Launch launch = LaunchOn(date);
    if (!args.empty()) launch.args = std::move(args);
    return RunProgram(launch);
  }

  FixtureDir dir_;
};

const std::string kJan = Anniversary("Jan Nov\xA0k", "01.05.60", "24.06.00");

// The arguments that name the folder of a shared case, and the folder to run in.
struct Where {
  std::vector<std::string> args;
  std::string cwd;
};

Where LinuxSpelling(CaseFolder form, const std::string& folder) {
  switch (form) {
    case CaseFolder::kPlain:
    case CaseFolder::kNamedInCzech:
      return {{folder}, ""};
    case CaseFolder::kTrailing:
      return {{folder + "/"}, ""};
    case CaseFolder::kCurrent:
      return {{}, folder};
    case CaseFolder::kMissing:
      return {{folder + "/nowhere"}, ""};
    case CaseFolder::kTooLong:
      return {{folder + "/" + TooLongName()}, ""};
  }
  return {};
}

TEST_F(EndToEnd, PassesTheCasesEveryBuildShares) {
  for (const EndToEndCase& c : SharedEndToEndCases()) {
    SCOPED_TRACE(c.why);
    FixtureDir dir;
    const Where where = LinuxSpelling(c.folder, PlaceCaseLists(dir, c));
    Launch launch;
    launch.date = c.date;
    launch.args = where.args;
    launch.cwd = where.cwd;
    const Outcome outcome = RunProgram(launch);
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(c.status, outcome.status);
    EXPECT_EQ(c.out, outcome.out);
  }
}

TEST_F(EndToEnd, ReportsAccessDenied) {
  dir_.WriteLists(DosText({kJan}), "");
  chmod(dir_.At("vyroci.txt").c_str(), 0);
  Launch launch = LaunchOn("1999-04-30");
  launch.unprivileged = true;  // root reads anything
  const Outcome outcome = RunProgram(launch);
  EXPECT_EQ(5, outcome.status);
  EXPECT_EQ("\nRuntime error 005 at 0001:0001.\r\n", outcome.out);
}

TEST_F(EndToEnd, WritesToTheTerminalAndLeavesStandardOutputEmpty) {
  dir_.WriteLists(DosText({kJan}), DosText({NameDay("Ji\xA9\xA1", "01.05.00")}));
  Launch launch = LaunchOn("1999-04-30");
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
  Launch launch = LaunchOn("1999-04-30");
  launch.terminal = true;
  const Outcome outcome = RunProgram(launch);
  EXPECT_EQ(2, outcome.status);
  EXPECT_EQ("Runtime error 002 at 0002:0001.\r\n", outcome.out);
  // Standard error, here the terminal, tells which list failed and why.
  EXPECT_EQ("\r\nJan Novák          má zítra       39. narozeniny\r\n\r\n"
            "pripomen: " + dir_.At("svatky.txt") + ": soubor neexistuje\r\n",
            outcome.screen);
}

TEST_F(EndToEnd, ShowsEscapeSequencesAsGlyphs) {
  dir_.WriteLists(DosText({Anniversary("\x1B[31mX\x07\x1B]0;t\x07", "01.05.60", "")}), "");
  Launch launch = LaunchOn("1999-04-30");
  launch.terminal = true;
  const Outcome outcome = RunProgram(launch);
  EXPECT_EQ(0, outcome.status);
  EXPECT_EQ("\r\n←[31mX•←]0;t•      má zítra       39. narozeniny\r\n\r\n", outcome.screen);
}

TEST_F(EndToEnd, WrapsOnANarrowTerminal) {
  dir_.WriteLists(DosText({kJan}), "");
  Launch launch = LaunchOn("1999-04-30");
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
