#include "lists/read/name_calendar.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/fixture_dir.h"
#include "tests/lists.h"
#include "text/trouble.h"

namespace lists {
namespace {

TEST(BuiltInCalendar, IsTheShippedListAsTheRunReadsIt) {
  const std::vector<NameDayEntry> read = ReadCalendar(PRIPOMEN_SOURCE_DIR "/examples/svatky.txt");
  const std::vector<NameDayEntry>& built_in = BuiltInCalendar();
  ASSERT_EQ(read.size(), built_in.size());
  EXPECT_EQ(358u, built_in.size());  // one entry for every day with a name
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].name, built_in[i].name);
    EXPECT_EQ(read[i].day, built_in[i].day);
    EXPECT_EQ(read[i].month, built_in[i].month);
  }
}

TEST(NameCalendar, FindsGivenNamesExactlyButForCase) {
  const NameCalendar calendar(BuiltInCalendar());
  struct Case {
    std::u32string name;
    int day, month;  // 0: not found
    const char* why;
  };
  const Case kCases[] = {
      {U"Ji\u0159\u00ED", 24, 4, "as written"},
      {U"JI\u0158\u00CD", 24, 4, "in capitals"},
      {U"jir\u030Ci\u0301", 24, 4, "accents as combining characters"},
      {U"Jiri", 0, 0, "no accents: another name"},
      {U"Eva", 24, 12, "the second name of Adam a Eva"},
      {U"Adam", 24, 12, "the first"},
      {U"Adam a Eva", 24, 12, "the entry as a whole"},
      {U"Pavel", 29, 6, "Petr a Pavel"},
      {U"Kevin", 0, 0, "not in the calendar"},
      {U"", 0, 0, "no name"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const std::optional<NameDayEntry> found = calendar.Find(c.name);
    if (c.day == 0) {
      EXPECT_FALSE(found.has_value());
      continue;
    }
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(c.day, found->day);
    EXPECT_EQ(c.month, found->month);
  }
}

TEST(ReadCalendar, TakesTheLinesWithARealDate) {
  FixtureDir dir;
  dir.Write("svatky.txt", DosText({NameDay("Kevin", "01.04.00"), NameDay("Holiday", "00.00.00"),
                                   NameDay("Leap", "29.02.00"), NameDay("Bad", "30.02.00"),
                                   NameDay("", "01.05.00"), NameDay("Kevin", "02.04.00"), "Anna"}));
  const std::vector<NameDayEntry> entries = ReadCalendar(dir.At("svatky.txt"));
  ASSERT_EQ(3u, entries.size());
  EXPECT_EQ("Kevin", entries[0].name);
  EXPECT_EQ("Leap", entries[1].name);
  EXPECT_EQ(29, entries[1].day);
  const NameCalendar calendar(entries);
  EXPECT_EQ(1, calendar.Find(U"kevin")->day);  // the first of two
  EXPECT_THROW(ReadCalendar(dir.At("missing.txt")), text::Trouble);
}

// A calendar that gives no name day, or only its first line's, would leave every contact without
// one, silently.
TEST(ReadCalendar, RefusesACalendarWithoutItsNameDays) {
  const std::string format =
      " (a calendar is in svatky.txt's format: lines ended by CR LF, each date from column 25)";
  struct Case {
    std::string bytes;
    std::string error;  // after the path
    const char* why;
  };
  const Case kCases[] = {
      {"# Czech civil name days, one entry a line: MM-DD<TAB>name.\n01-02\tKarina\n"
       "01-03\tRadmila\n",
       ": no name day in it" + format, "a table of another format"},
      {DosText({"Karina 2.1.", "Radmila 3.1."}), ": no name day in it" + format,
       "dates out of their columns"},
      {"", ": no name day in it" + format, "an empty file"},
      {NameDay("Karina", "02.01.00") + "\n" + NameDay("Radmila", "03.01.00") + "\n",
       ": its lines end in LF alone, not CR LF, so it reads as one line" + format,
       "LF line ends: only the first line's date is read"},
  };
  FixtureDir dir;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    dir.Write("calendar.txt", c.bytes);
    try {
      ReadCalendar(dir.At("calendar.txt"));
      ADD_FAILURE() << "taken";
    } catch (const text::Trouble& failure) {
      EXPECT_EQ(dir.At("calendar.txt") + c.error, failure.what());
    }
  }
  // One line with a name day, ended or not, is a calendar.
  dir.Write("calendar.txt", NameDay("Karina", "02.01.00"));
  EXPECT_EQ(1u, ReadCalendar(dir.At("calendar.txt")).size());
  dir.Write("calendar.txt", NameDay("Karina", "02.01.00") + "\n");
  EXPECT_EQ(1u, ReadCalendar(dir.At("calendar.txt")).size());
}

// The built-in calendar is read from its bytes, not from a file: both readings must give the same
// entries, or refuse alike.
TEST(CalendarFromBytes, ReadsAsReadCalendarReadsTheFile) {
  struct Case {
    std::string bytes;
    const char* why;
  };
  const Case kCases[] = {
      {DosText({NameDay("Kevin", "01.04.00"), NameDay("Holiday", "00.00.00"),
                NameDay("Leap", "29.02.00"), NameDay("", "01.05.00"), "Anna"}),
       "CR LF lines, some without a name day"},
      {NameDay("Karina", "02.01.00") + "\r" + NameDay("Radmila", "03.01.00") + "\r",
       "lines ended by a CR alone"},
      {NameDay("Karina", "02.01.00") + "\r\n\x1a\r\n" + NameDay("Radmila", "03.01.00") + "\r\n",
       "a Ctrl-Z ends the text"},
      {NameDay("Karina", "02.01.00") + "\x1a", "a Ctrl-Z at the end of the only line"},
      {NameDay("Karina", "02.01.00") + std::string(300, 'x') + "\r\n" +
           NameDay("Radmila", "03.01.00"),
       "a line past 255 bytes, then one without an end"},
      {NameDay("Karina", "02.01.00") + "\n" + NameDay("Radmila", "03.01.00") + "\r\n",
       "an LF alone inside the first of two lines"},
      {"\r\n\r\n" + NameDay("Karina", "02.01.00") + "\r\n", "empty lines first"},
      {"", "refused: empty"},
      {DosText({"Karina 2.1."}), "refused: no date in its columns"},
      {NameDay("Karina", "02.01.00") + "\n" + NameDay("Radmila", "03.01.00") + "\n",
       "refused: LF line ends"},
  };
  FixtureDir dir;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    dir.Write("calendar.txt", c.bytes);
    std::vector<NameDayEntry> from_file, from_bytes;
    std::string file_error, bytes_error;
    try {
      from_file = ReadCalendar(dir.At("calendar.txt"));
    } catch (const text::Trouble& failure) {
      file_error = failure.what();
    }
    try {
      from_bytes = CalendarFromBytes(c.bytes);
    } catch (const text::Trouble& failure) {
      bytes_error = failure.what();
    }
    // The same reason, but for the name it gives the calendar.
    const std::string prefix = dir.At("calendar.txt");
    if (file_error.compare(0, prefix.size(), prefix) == 0) {
      file_error.replace(0, prefix.size(), "the built-in calendar");
    }
    EXPECT_EQ(file_error, bytes_error);
    EXPECT_EQ(std::string(c.why).rfind("refused", 0) == 0, !bytes_error.empty()) << bytes_error;
    ASSERT_EQ(from_file.size(), from_bytes.size());
    for (size_t i = 0; i < from_file.size(); ++i) {
      EXPECT_EQ(from_file[i].name, from_bytes[i].name);
      EXPECT_EQ(from_file[i].day, from_bytes[i].day);
      EXPECT_EQ(from_file[i].month, from_bytes[i].month);
    }
  }
}

}  // namespace
}  // namespace lists
