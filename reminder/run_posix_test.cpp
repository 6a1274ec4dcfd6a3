/*
 * Takes Run through whole runs and checks the exit status and the exact text written. Each test
 * prepares a FixtureDir, with or without lists, and passes arguments to RunInChild, which forks,
 * sends standard output to a file there and hands back both results. The child is needed because a
 * failed file operation ends the process instead of returning, which would take the test runner
 * with it.
 */
#include "reminder/run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "generated/version.h"
#include "tests/fixture_dir.h"
#include "tests/lists.h"

namespace reminder {
namespace {

struct Outcome {
  int status;
  std::string out;  // the screen and the report: there is no terminal
};

// The whole run, in a child of this process that has no terminal, with args after the name.
Outcome RunInChild(const FixtureDir& dir, std::vector<std::string> args) {
  const std::string out_path = dir.At("out");
  const pid_t child = fork();
  if (child == 0) {
    // A new session starts without a controlling terminal, so the child cannot reach the caller's
    // through /dev/tty.
    setsid();
    setenv("LC_ALL", "C.UTF-8", 1);  // the rows as the tests write them, whatever the caller's
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, STDOUT_FILENO);
    std::vector<char*> argv{const_cast<char*>("pripomen")};
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // The closing null is not counted: one argument gives a vector of 3 and an argc of 2. _exit
    // skips the exit handlers and stdio buffers copied from the test runner.
    _exit(Run(static_cast<int>(argv.size() - 1), argv.data()));
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  return {WEXITSTATUS(status), ReadFileBytes(out_path)};
}

// Today as "dd.mm.", the way the lists write it.
std::string TodayInList() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  char text[32];
  // tm_mon counts from 0: June is 5 and comes out as 06.
  std::snprintf(text, sizeof text, "%02d.%02d.", local.tm_mday, local.tm_mon + 1);
  return text;
}

TEST(Run, WritesBothListsRemindersAndTheirEmptyLines) {
  FixtureDir dir;
  const std::string today = TodayInList();
  // The birth date has day and month 00, so only the name day hits; Nobody has no date at all and
  // gives no row.
  dir.WriteLists(DosText({Anniversary("Jan Nov\xA0k", "00.00.60", today + "00"),
                          Anniversary("Nobody", "00.00.00", "00.00.00")}),
                 DosText({NameDay("Eva", today + "00")}));
  const Outcome outcome = RunInChild(dir, {dir.path()});
  EXPECT_EQ(0, outcome.status);
  EXPECT_EQ("\nJan Novák          má dnes        svátek\n\nEva                má dnes        svátek\n",
            outcome.out);
}

TEST(Run, EndsWithTheReportWhenAListFails) {
  struct Case { bool anniversaries, name_days; const char* want; int status; const char* why; };
  // The second line end is written only after the first list is closed, so it shows how far the
  // run got; 0001 or 0002 in the report tells which list failed.
  const Case kCases[] = {
      {true, true, "\n\n", 0, "both lists empty"},
      {false, true, "\nRuntime error 002 at 0001:0001.\r\n", 2, "anniversary list missing"},
      {true, false, "\n\nRuntime error 002 at 0002:0001.\r\n", 2, "name-day list missing"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    FixtureDir dir;
    if (c.anniversaries) dir.Write("vyroci.txt", "");
    if (c.name_days) dir.Write("svatky.txt", "");
    const Outcome outcome = RunInChild(dir, {dir.path()});
    EXPECT_EQ(c.status, outcome.status);
    EXPECT_EQ(c.want, outcome.out);
  }
}

TEST(Run, ReportsAMissingDirectory) {
  FixtureDir dir;
  const Outcome outcome = RunInChild(dir, {dir.At("nowhere"), "ignored"});
  EXPECT_EQ(3, outcome.status);
  EXPECT_EQ("\nRuntime error 003 at 0001:0001.\r\n", outcome.out);
}

TEST(Run, AnswersTheQuestionsWithoutReadingAList) {
  FixtureDir dir;  // no lists: a run would fail on the first
  // Only the first argument is tested for a question, so the directory after it changes nothing.
  const Outcome version = RunInChild(dir, {"--version", dir.path()});
  EXPECT_EQ(0, version.status);
  EXPECT_EQ("pripomen " PRIPOMEN_VERSION "\n", version.out);
  const Outcome usage = RunInChild(dir, {"--help"});
  EXPECT_EQ(0, usage.status);
  EXPECT_EQ(0u, usage.out.find("Použití: pripomen [ADRESÁŘ]\n")) << usage.out;
  EXPECT_NE(std::string::npos, usage.out.find("\nPodrobnosti: man pripomen\n")) << usage.out;
}

}  // namespace
}  // namespace reminder
