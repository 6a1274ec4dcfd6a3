// The built program writing its rows into a file that reaches its size limit (ulimit -f).
#include <gtest/gtest.h>

#include <string>

#include "tests/fixture_dir.h"
#include "tests/lists.h"
#include "tests/program.h"

namespace {

TEST(FileSizeLimit, EndsWithAWriteFaultWhereTheFileStops) {
  if (!HaveFaketime()) GTEST_SKIP() << "libfaketime is not installed (Debian package faketime)";
  FixtureDir dir;
  std::string many;
  for (int i = 0; i < 100; ++i) many += Anniversary("Jan Nov\xA0k", "01.05.60", "01.05.00") + "\r\n";
  dir.WriteLists(many, "");
  Launch launch = LaunchOn(dir.path(), "1999-04-30");
  const std::string full = RunProgram(launch).out;
  ASSERT_GT(full.size(), 9000u);

  const char* const kReport = "Runtime error 029 at 0000:0005.\r\n";
  struct Case { long limit; int status; const char* err; const char* why; };
  const Case kCases[] = {
      {0, 29, kReport, "not even the first empty line fits"},
      {4096, 29, kReport, "the limit falls inside a row"},
      {static_cast<long>(full.size()), 0, "", "every row fits exactly"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    launch.out = Launch::Out::kFile;
    launch.out_file = dir.At("rows");
    launch.file_size_limit = c.limit;
    // libfaketime sizes shared memory of its own, a file too: where no byte may be written, the
    // real date serves, as nothing is shown.
    launch.date = c.limit == 0 ? "" : "1999-04-30";
    const Outcome outcome = RunProgram(launch);
    // A signal would have left the run without its status and its report.
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(c.status, outcome.status);
    // What was written stays; the report cannot follow it into a full file, so standard error
    // takes it.
    EXPECT_EQ(full.substr(0, static_cast<size_t>(c.limit)), ReadFileBytes(dir.At("rows")));
    EXPECT_EQ(c.err, outcome.err);
  }
}

TEST(FileSizeLimit, SendsAReportStandardOutputCannotTakeToStandardError) {
  // The rows go to the terminal, and standard output, a file at its limit, takes only the report
  // of the missing list: that write fails too, so the report goes to standard error, here the
  // terminal, and the run still ends with the list's status.
  // No date is read, and libfaketime could not start without a byte of file: none is used.
  FixtureDir dir;
  Launch launch;
  launch.args = {dir.path()};
  launch.terminal = true;
  launch.out = Launch::Out::kFile;
  launch.out_file = dir.At("report");
  launch.file_size_limit = 0;
  const Outcome outcome = RunProgram(launch);
  EXPECT_TRUE(outcome.exited);
  EXPECT_EQ(2, outcome.status);
  EXPECT_EQ("\r\nRuntime error 002 at 0001:0001.\r\r\n"
            "pripomen: " + dir.At("vyroci.txt") + ": soubor neexistuje\r\n",
            outcome.screen);
  EXPECT_EQ("", ReadFileBytes(dir.At("report")));
}

TEST(FileSizeLimit, BeginsNoReportThatCannotGoWhole) {
  // The two empty lines fit, the report after them would pass the limit: none of it goes into
  // the file, all of it to standard error. An empty anniversary list reads no date.
  FixtureDir dir;
  dir.Write("vyroci.txt", "");
  Launch launch;
  launch.args = {dir.path()};
  launch.out = Launch::Out::kFile;
  launch.out_file = dir.At("rows");
  launch.file_size_limit = 12;
  const Outcome outcome = RunProgram(launch);
  EXPECT_TRUE(outcome.exited);
  EXPECT_EQ(2, outcome.status);
  EXPECT_EQ("\n\n", ReadFileBytes(dir.At("rows")));
  EXPECT_EQ("Runtime error 002 at 0002:0001.\r\n"
            "pripomen: " + dir.At("svatky.txt") + ": soubor neexistuje\n",
            outcome.err);
}

}  // namespace
