#include "lists/ics.h"

#include <gtest/gtest.h>

namespace lists {
namespace {

TEST(FoldIcsLines, FoldsAt75OctetsNeverInsideACharacter) {
  const std::string a75(75, 'a');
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
