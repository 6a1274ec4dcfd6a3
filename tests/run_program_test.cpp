// The runner every test starts its programs with: what it gives the program and what it brings
// back, with the shell and the system's small tools as the program.
#include "tests/run_program.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "tests/fixture_dir.h"

namespace {

// What is not set here keeps Child's defaults, so input is /dev/null and both outputs come back
// through pipes.
Child Shell(const std::string& script) {
  Child child;
  child.argv = {"/bin/sh", "-c", script};
  return child;
}

TEST(RunChild, GivesTheProgramWhatItAsksFor) {
  const FixtureDir dir;
  std::string big(200 * 1024, 'x');  // more than a pipe holds: written as the program reads
  for (size_t i = 0; i < big.size(); i += 97) big[i] = '\n';
  struct Case { Child child; std::string out; std::string screen; const char* why; };
  // The assignments below reach these rows by index, so a row added or moved here shifts them.
  Case cases[] = {
      {Shell("echo \"$A-${B-unset}\""), "a-unset\n", "", "variables set and unset"},
      {Shell("echo \"${HOME-none}\""), "none\n", "", "an environment of its own alone"},
      {Shell("cat"), big, "", "standard input's bytes, all of them"},
      {Shell("[ -e /proc/$$/fd/0 ] && echo open || echo closed"), "closed\n", "",
       "standard input closed"},
      {Shell("pwd"), dir.path() + "\n", "", "the working folder"},
      {Shell("stty size"), "", "7 33\r\n", "a terminal of its size"},
      {Shell("(sleep 1; echo late) & echo early"), "early\n", "",
       "done when it ends, without what it started"},
      {Shell("(sleep 1; echo late) & echo early"), "early\nlate\n", "",
       "done when its output ends"},
  };
  // Set in the test's own environment, so the first case shows unset at work: an inherited B would
  // print a-b.
  setenv("B", "b", 1);
  cases[0].child.set = {{"A", "a"}};
  cases[0].child.unset = {"B"};
  cases[1].child.clear_env = true;
  cases[2].child.in = Child::In::kBytes;
  cases[2].child.input = big;
  cases[3].child.in = Child::In::kClosed;
  cases[4].child.cwd = dir.path();
  // stty asks the terminal on its standard input and prints rows before columns. The terminal
  // turns the final LF into CR LF, and nothing reaches the pipe.
  cases[5].child.terminal = true;
  cases[5].child.rows = 7;
  cases[5].child.columns = 33;
  cases[5].child.in = Child::In::kTerminal;
  cases[5].child.out = Child::Out::kTerminal;
  // The last case runs the same script without this, so it waits while the background subshell
  // holds the pipe, and late arrives too.
  cases[6].child.until_exit = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const Ended ended = RunChild(c.child);
    EXPECT_TRUE(ended.exited);
    EXPECT_EQ(0, ended.status) << ended.err;
    EXPECT_EQ(c.out, ended.out);
    EXPECT_EQ(c.screen, ended.screen);
  }
  unsetenv("B");
}

TEST(RunChild, BringsBackTheStatusTheSignalAndStandardError) {
  const Ended failed = RunChild(Shell("echo said >&2; exit 3"));
  EXPECT_TRUE(failed.exited);
  EXPECT_EQ(3, failed.status);
  EXPECT_EQ("said\n", failed.err);
  const Ended killed = RunChild(Shell("kill -TERM $$"));
  EXPECT_FALSE(killed.exited);
  EXPECT_EQ(SIGTERM, killed.status);
}

TEST(RunChild, RunsItAsNobody) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can run a program as another user";
  const Ended ended = RunChild(Shell("id -u; id -G"));
  // Only the user number is compared, since root's groups differ between machines.
  EXPECT_EQ("0\n", ended.out.substr(0, 2));
  Child child = Shell("id -u; id -G");
  child.as_nobody = true;
  // The second line is the whole group list, so a group left over from root would show here.
  EXPECT_EQ("65534\n65534\n", RunChild(child).out);
}

TEST(RunChild, GivesTheProgramTheDateAtNoon) {
  if (FaketimeLibrary().empty()) GTEST_SKIP() << "libfaketime is not installed";
  Child child;
  child.argv = {"date", "+%F %H:%M"};
  child.date = "2024-02-29";
  child.set = {{"TZ", "UTC"}};
  const Ended ended = RunChild(child);
  EXPECT_EQ(0, ended.status) << ended.err;
  EXPECT_EQ("2024-02-29 12:00\n", ended.out);
}

// The state of process pid as /proc shows it, or "" once it is gone.
char State(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string line;
  if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) return '\0';
  // The name in parentheses may itself hold a parenthesis or blanks, so the last one counts: in
  // "812 (sleep) S 1" it is at index 10 and the state at 12.
  return line[line.rfind(')') + 2];
}

TEST(RunChild, KillsWhatItStartedWhenItDoesNotEnd) {
  Child child = Shell("sleep 100 & echo $!; wait");
  child.timeout_seconds = 1;
  Ended ended;
  // RunChild reports the timeout as a test failure; this macro takes it in, and fails unless
  // exactly one came with that text.
  EXPECT_NONFATAL_FAILURE(ended = RunChild(child), "did not end");
  EXPECT_FALSE(ended.exited);
  EXPECT_EQ(SIGKILL, ended.status);
  const std::string sleeper = ended.out.substr(0, ended.out.find('\n'));
  // With an empty number State would read /proc//stat, the system's own counters, whose first line
  // has no parenthesis: that would pass for a process gone.
  ASSERT_NE("", sleeper);
  // Killed with its group, it is gone once its new parent has collected it.
  for (int tries = 0; tries < 100 && State(sleeper) != '\0' && State(sleeper) != 'Z'; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A zombie counts as killed: it runs no more and only awaits collection.
  EXPECT_TRUE(State(sleeper) == '\0' || State(sleeper) == 'Z') << "sleep " << sleeper << " lives";
}

}  // namespace
