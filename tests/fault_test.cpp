// The built program against broken lists and a failing screen: it reports, it never hangs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string>

#include "tests/fixture_dir.h"
#include "tests/lists.h"
#include "tests/program.h"

namespace {

const char kDate[] = "1999-04-30";
const std::string kJan = Anniversary("Jan Nov\xA0k", "01.05.60", "24.06.00");
const std::string kJanRow = "Jan Novák          má zítra       39. narozeniny\n";

class Faults : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveFaketime()) GTEST_SKIP() << "libfaketime is not installed (Debian package faketime)";
  }

  Outcome Run(Launch launch = {}) {
    // libfaketime opens a file of its own, which would take a closed standard output's place;
    // where the date does not matter, the real one serves.
    if (launch.out != Launch::Out::kClosed) launch.date = kDate;
    if (launch.args.empty()) launch.args = {dir_.path()};
    return RunProgram(launch);
  }

  FixtureDir dir_;
};

TEST_F(Faults, ReportsANameDayListThatCannotBeOpened) {
  struct Case { const char* why; int status; void (*make)(const std::string& path); };
  const Case kCases[] = {
      {"a directory", 5, [](const std::string& path) { mkdir(path.c_str(), 0755); }},
      {"missing", 2, [](const std::string&) {}},
      {"unreadable", 5, [](const std::string& path) {
         close(open(path.c_str(), O_WRONLY | O_CREAT, 0));
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    FixtureDir dir;
    dir.Write("vyroci.txt", DosText({kJan}));
    c.make(dir.At("svatky.txt"));
    Launch launch;
    launch.args = {dir.path()};
    launch.unprivileged = true;
    const Outcome outcome = Run(launch);
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(c.status, outcome.status);
    // The report is the last thing written.
    EXPECT_EQ("\n" + kJanRow + "\nRuntime error 00" + std::to_string(c.status) +
                  " at 0002:0001.\r\n",
              outcome.out);
  }
}

TEST_F(Faults, ReadsDamagedListsToTheirEnd) {
  std::mt19937 random(20261222);
  std::string noise(1 << 20, '\0');
  for (char& byte : noise) byte = static_cast<char>(random() & 0xFF);
  // Lists cut short, or holding only a Ctrl-Z or line ends, are cases that every build shares
  // (tests/end_to_end_cases.h); here, a megabyte of noise.
  dir_.WriteLists(noise, noise);
  const Outcome outcome = Run();
  EXPECT_TRUE(outcome.exited);
  EXPECT_EQ(0, outcome.status);
  for (char byte : outcome.out) {
    const auto value = static_cast<unsigned char>(byte);
    EXPECT_FALSE((value < 0x20 && value != '\n') || value == 0x7F) << "control byte " << +value;
  }
}

TEST_F(Faults, KeepsMemoryFlatOnAHugeLine) {
  dir_.WriteLists("", "");
  const Outcome small = Run();
  // 100 MB without a CR: one line, cut at 255 bytes, read through the same fixed buffer.
  const int file = open(dir_.At("vyroci.txt").c_str(), O_WRONLY | O_TRUNC);
  ASSERT_EQ(0, ftruncate(file, 100 * 1000 * 1000));
  close(file);
  const Outcome huge = Run();
  EXPECT_EQ(0, huge.status);
  EXPECT_EQ("\n\n", huge.out);
  EXPECT_LT(huge.max_rss_kib - small.max_rss_kib, 512) << huge.max_rss_kib << " KiB";
}

TEST_F(Faults, ReportsAScreenThatCannotBeWritten) {
  // The leading empty line is the first write: its failure ends the run before any list is
  // opened, so what the lists hold, or lack, makes no difference.
  // Standard output cannot take the report either: it goes to standard error.
  struct Screen { Launch::Out out; int status; const char* report; const char* why; };
  const Screen kScreens[] = {
      {Launch::Out::kClosed, 6, "Runtime error 006 at 0000:0005.\r\n", "standard output closed"},
      {Launch::Out::kFull, 39, "Runtime error 039 at 0000:0005.\r\n",
       "standard output on a full device"},
  };
  struct Lists { bool directory, anniversaries, name_days; const char* why; };
  const Lists kLists[] = {
      {true, true, true, "both lists there"},
      {true, false, true, "anniversary list missing"},
      {true, true, false, "name-day list missing"},
      {false, false, false, "directory missing"},
  };
  for (const Lists& lists : kLists) {
    SCOPED_TRACE(lists.why);
    FixtureDir dir;
    if (lists.anniversaries) dir.Write("vyroci.txt", DosText({kJan}));
    if (lists.name_days) dir.Write("svatky.txt", DosText({NameDay("Zikmund", "02.05.00")}));
    for (const Screen& screen : kScreens) {
      SCOPED_TRACE(screen.why);
      Launch launch;
      launch.out = screen.out;
      launch.args = {lists.directory ? dir.path() : dir.At("nowhere")};
      const Outcome outcome = Run(launch);
      EXPECT_TRUE(outcome.exited);
      EXPECT_EQ(screen.status, outcome.status);
      EXPECT_EQ(screen.report, outcome.err);
    }
  }
}

TEST_F(Faults, EndsWhenTheTerminalHangsUp) {
  // Far more rows than a terminal buffers, so the program is still writing at the hang-up.
  std::string many;
  for (int i = 0; i < 50000; ++i) many += kJan + "\r\n";
  dir_.WriteLists(many, "");
  Launch launch;
  launch.terminal = true;
  launch.hang_up = true;
  const Outcome outcome = Run(launch);
  const bool hung_up = !outcome.exited && outcome.status == SIGHUP;
  const bool write_fault = outcome.exited && outcome.status == 29;
  EXPECT_TRUE(hung_up || write_fault) << outcome.exited << " " << outcome.status;
}

TEST_F(Faults, NeverChangesTheLists) {
  dir_.WriteLists(DosText({kJan, "\x1A" "tail"}), "\r\n\x1A");
  struct stat before_anniversaries, before_name_days;
  stat(dir_.At("vyroci.txt").c_str(), &before_anniversaries);
  stat(dir_.At("svatky.txt").c_str(), &before_name_days);
  const std::string anniversaries = ReadFileBytes(dir_.At("vyroci.txt"));
  const std::string name_days = ReadFileBytes(dir_.At("svatky.txt"));
  for (Launch::Out out : {Launch::Out::kPipe, Launch::Out::kFull, Launch::Out::kClosed}) {
    Launch launch;
    launch.out = out;
    Run(launch);
  }
  struct stat after_anniversaries, after_name_days;
  stat(dir_.At("vyroci.txt").c_str(), &after_anniversaries);
  stat(dir_.At("svatky.txt").c_str(), &after_name_days);
  EXPECT_EQ(anniversaries, ReadFileBytes(dir_.At("vyroci.txt")));
  EXPECT_EQ(name_days, ReadFileBytes(dir_.At("svatky.txt")));
  EXPECT_EQ(before_anniversaries.st_mtim.tv_sec, after_anniversaries.st_mtim.tv_sec);
  EXPECT_EQ(before_anniversaries.st_mtim.tv_nsec, after_anniversaries.st_mtim.tv_nsec);
  EXPECT_EQ(before_name_days.st_mtim.tv_nsec, after_name_days.st_mtim.tv_nsec);
}

}  // namespace
