#include "lists/ics.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/fixture_dir.h"
#include "tests/lists.h"

namespace lists {
namespace {

// The UIDs of a list's events, in order.
std::vector<std::string> UidsOf(const std::string& path) {
  std::vector<std::string> uids;
  std::string pending;
  WriteIcsOfList(
      path, reminder::kAnniversaryList, "20260618T120000Z", std::nullopt,
      [&](const std::string& bytes) {
        pending += bytes;
        for (size_t end; (end = pending.find("\r\n")) != std::string::npos; pending.erase(0, end + 2)) {
          if (pending.compare(0, 4, "UID:") == 0) uids.push_back(pending.substr(4, end - 4));
        }
      },
      [](const text::Notice&) {});
  return uids;
}

// A name that stands again is numbered in the order of the lines, as well where the list is long
// enough to be counted a share of its digests at a time as where one table holds them.
TEST(WriteIcsOfList, NumbersARepeatedNameInTheOrderOfItsLines) {
  FixtureDir dir;
  const size_t kNames = 500;
  for (const size_t lines : {size_t{2000}, size_t{200000}}) {
    SCOPED_TRACE(lines);
    std::string list;
    for (size_t i = 0; i < lines; ++i) {
      list += Anniversary("Osoba " + std::to_string(i % kNames), "01.02.80", "03.04.00") + "\r\n";
    }
    dir.Write("vyroci.txt", list);
    const std::vector<std::string> uids = UidsOf(dir.At("vyroci.txt"));
    ASSERT_EQ(2 * lines, uids.size());
    std::map<std::string, size_t> seen;  // a name's first UID, and how often it came
    std::map<std::string, std::string> first;
    for (size_t i = 0; i < uids.size(); ++i) {
      const std::string key = std::to_string(i / 2 % kNames) + (i % 2 == 0 ? "b" : "n");
      const size_t count = ++seen[key];
      if (count == 1) {
        first[key] = uids[i];
        continue;
      }
      const std::string base = first[key].substr(0, first[key].find('@'));
      ASSERT_EQ(base + "-" + std::to_string(count) + "@pripomen-list", uids[i]) << i;
    }
  }
}

TEST(FoldIcsLines, FoldsAt75OctetsNeverInsideACharacter) {
  const std::string a75(75, 'a');
  // With the two octets of á after it the line is 76 long; a cut at 75 would land on the second of
  // them, so it steps back to 74.
  const std::string a74(74, 'a');
  struct Case {
    std::string lines;
    std::string want;
    const char* why;
  };
  const Case kCases[] = {
      {"BEGIN:VCALENDAR\n", "BEGIN:VCALENDAR\r\n", "a short line: CR LF"},
      {a75 + "\n", a75 + "\r\n", "75 octets stay one line"},
      {a75 + "b\n", a75 + "\r\n b\r\n", "the 76th starts a continuation"},
      {a75 + a74 + "c\n", a75 + "\r\n " + a74 + "\r\n c\r\n",
       "a continuation holds 74 octets after its blank"},
      {a74 + "\xC3\xA1\n", a74 + "\r\n \xC3\xA1\r\n", "á would cross the 75th octet: it moves"},
      {"x\ny", "x\r\ny\r\n", "the last line ended too"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, FoldIcsLines(c.lines));
  }
}

// 9:00 in the morning, the days before an event that starts at its day's midnight.
TEST(AlarmTrigger, IsNineInTheMorningTheDaysBefore) {
  struct Case {
    uint16_t days;
    const char* want;
    const char* why;
  };
  const Case kCases[] = {
      {0, "PT9H", "on the day: after the start"},
      {1, "-PT15H", "the day before: 15 hours before midnight"},
      {3, "-P2DT15H", "three days before"},
      {365, "-P364DT15H", "a year before"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, AlarmTrigger(c.days));
  }
}

}  // namespace
}  // namespace lists
