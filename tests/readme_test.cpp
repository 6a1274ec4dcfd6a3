// README's opening sample is what the program shows on the date it names.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "tests/fixture_dir.h"
#include "tests/program.h"

namespace {

// The date of "On 29 October 2026, ..." as libfaketime takes it, or "" where there is none.
std::string StatedDate(const std::string& sentence) {
  // The months are spelled as in the sentence, capital first; another spelling gives no date.
  static const std::map<std::string, std::string> kMonths = {
      {"January", "01"}, {"February", "02"}, {"March", "03"},     {"April", "04"},
      {"May", "05"},     {"June", "06"},     {"July", "07"},      {"August", "08"},
      {"September", "09"}, {"October", "10"}, {"November", "11"}, {"December", "12"}};
  char month[16] = {};
  int day = 0;
  int year = 0;
  // %15s leaves room for the closing NUL in month, and %d stops at the comma after the year.
  if (std::sscanf(sentence.c_str(), "On %d %15s %d", &day, month, &year) != 3) return "";
  const auto found = kMonths.find(month);
  if (found == kMonths.end()) return "";
  char date[16];
  // "On 29 October 2026," becomes "2026-10-29".
  std::snprintf(date, sizeof date, "%04d-%s-%02d", year, found->second.c_str(), day);
  return date;
}

// A golden fixture: README's run of the shipped sample pins the format on purpose.
TEST(Readme, OpeningSampleIsARealRun) {
  if (!HaveFaketime()) GTEST_SKIP() << "libfaketime is not installed (Debian package faketime)";
  const std::string readme = ReadFileBytes(PRIPOMEN_SOURCE_DIR "/README.md");
  const std::string command = "```\n$ pripomen examples\n";
  const size_t block = readme.find(command);
  ASSERT_NE(std::string::npos, block) << "README opens with no run of pripomen examples";
  // Searches backwards from the sample, so the nearest line above it that begins with "On "
  // counts.
  const size_t sentence = readme.rfind("\nOn ", block);
  ASSERT_NE(std::string::npos, sentence);
  // The + 1 steps over the line end that was part of the search; 40 characters hold the date.
  const std::string date = StatedDate(readme.substr(sentence + 1, 40));
  ASSERT_NE("", date) << "the sample names no date";
  const size_t start = block + command.size();
  // The sample ends where its closing fence begins; the line end before the fence belongs to the
  // output.
  const size_t end = readme.find("```\n", start);
  ASSERT_NE(std::string::npos, end);

  Launch launch;
  launch.date = date;
  launch.args = {"examples"};
  // The README's command names "examples" without a path, so it must run in the source folder.
  launch.cwd = PRIPOMEN_SOURCE_DIR;
  const Outcome outcome = RunProgram(launch);
  EXPECT_EQ(0, outcome.status);
  EXPECT_EQ(readme.substr(start, end - start), outcome.out);
}

}  // namespace
