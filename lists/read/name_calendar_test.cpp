/*
 * Checks how name-day lists become entries and how given names are then found in them. The lookup
 * tests build a NameCalendar, mostly from the built-in calendar, and compare the match, the names
 * and the day that Look gives, before and after a choice made with Prefer. The reading tests write
 * small lists to a fixture directory and check which lines give an entry and which lists are
 * refused, and that reading from bytes agrees with reading from a file. Two tests read files of
 * the source tree, so it must be there when they run.
 */
#include "lists/read/name_calendar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "text/unicode.h"

#include "tests/fixture_dir.h"
#include "tests/lists.h"
#include "text/trouble.h"

namespace lists {
namespace {

// The embedded bytes are a copy of the list in examples, so this fails when one of the two changes
// without the other.
TEST(BuiltInCalendar, IsTheShippedListAsTheRunReadsIt) {
  const std::vector<NameDayEntry> read = ReadCalendar(PRIPOMEN_SOURCE_DIR "/examples/svatky.txt");
  const std::vector<NameDayEntry>& built_in = BuiltInCalendar();
  // Must stop the test on a mismatch, since the loop indexes both lists by the size of one.
  ASSERT_EQ(read.size(), built_in.size());
  EXPECT_EQ(358u, built_in.size());  // one entry for every day with a name
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].name, built_in[i].name);
    EXPECT_EQ(read[i].day, built_in[i].day);
    EXPECT_EQ(read[i].month, built_in[i].month);
  }
}

// The names people write, and what the calendar gives for them.
TEST(NameCalendar, FindsGivenNamesAsPeopleWriteThem) {
  const NameCalendar calendar(BuiltInCalendar());
  struct Case {
    std::u32string written;
    NameMatch match;
    std::u32string form;                // as the calendar or the table writes it
    std::vector<std::u32string> names;  // the calendar's names found
    int day, month;                     // the day taken; 0: none
    const char* why;
  };
  // Exact keys are tried before bare ones, and the rows around Lada depend on it. "Lada" is a key
  // of the calendar, so the search ends there with one name. "Laďa" is no key; its bare form
  // "lada" belongs both to the calendar's Lada and to the nickname Láďa, so Lada comes first and
  // then the nickname's Ladislav and Vladimír.
  const Case kCases[] = {
      {U"Ji\u0159\u00ED", NameMatch::kCalendar, U"Jiří", {U"Jiří"}, 24, 4, "as written"},
      {U"JI\u0158\u00CD", NameMatch::kCalendar, U"Jiří", {U"Jiří"}, 24, 4, "in capitals"},
      {U"jir\u030Ci\u0301",
       NameMatch::kCalendar,
       U"Jiří",
       {U"Jiří"},
       24,
       4,
       "accents as combining characters"},
      {U"Eva", NameMatch::kCalendar, U"Eva", {U"Eva"}, 24, 12, "the second name of Adam a Eva"},
      {U"Adam", NameMatch::kCalendar, U"Adam", {U"Adam"}, 24, 12, "the first"},
      {U"Adam a Eva",
       NameMatch::kCalendar,
       U"Adam a Eva",
       {U"Adam a Eva"},
       24,
       12,
       "the entry as a whole"},
      {U"Pavel", NameMatch::kCalendar, U"Pavel", {U"Pavel"}, 29, 6, "Petr a Pavel"},
      {U"Petr", NameMatch::kCalendar, U"Petr", {U"Petr"}, 22, 2, "the first of two days"},
      {U"Lada",
       NameMatch::kCalendar,
       U"Lada",
       {U"Lada"},
       0,
       0,
       "a calendar name of its own, not Láďa without accents"},
      {U"Jiri", NameMatch::kWithoutAccents, U"Jiří", {U"Jiří"}, 24, 4, "no accents"},
      {U"TOMAS", NameMatch::kWithoutAccents, U"Tomáš", {U"Tomáš"}, 7, 3, "no accents, capitals"},
      {U"Sarka", NameMatch::kWithoutAccents, U"Šárka", {U"Šárka"}, 30, 6, "Š and á bare"},
      {U"Sara", NameMatch::kWithoutAccents, U"Sára", {U"Sára"}, 0, 0, "of Štefan a Sára"},
      {U"Jiří\u0301",
       NameMatch::kCalendar,
       U"Jiří",
       {U"Jiří"},
       24,
       4,
       "an accent no letter takes is dropped"},
      {U"Honza", NameMatch::kNickname, U"Honza", {U"Jan"}, 24, 6, "a nickname"},
      {U"honzík", NameMatch::kNickname, U"Honzík", {U"Jan"}, 24, 6, "a nickname, lower case"},
      {U"Pepik", NameMatch::kNickname, U"Pepík", {U"Josef"}, 19, 3, "a nickname without accents"},
      {U"Kuba", NameMatch::kNickname, U"Kuba", {U"Jakub"}, 25, 7, "Kuba"},
      {U"Vašek", NameMatch::kNickname, U"Vašek", {U"Václav"}, 28, 9, "Vašek"},
      {U"Péťa",
       NameMatch::kNickname,
       U"Péťa",
       {U"Petr"},
       22,
       2,
       "a nickname of a name of two days"},
      {U"Verca", NameMatch::kNickname, U"Verča", {U"Veronika"}, 7, 2, "Verča without accents"},
      {U"Maximilian",
       NameMatch::kNickname,
       U"Maximilián",
       {U"Maxmilián"},
       29,
       5,
       "a spelling the calendar writes otherwise"},
      {U"Míša",
       NameMatch::kNickname,
       U"Míša",
       {U"Michal", U"Michaela"},
       0,
       0,
       "a nickname of two names takes neither"},
      {U"Jirí", NameMatch::kWithoutAccents, U"Jiří", {U"Jiří"}, 24, 4, "an accent left out"},
      {U"Laďa",
       NameMatch::kWithoutAccents,
       U"Laďa",
       {U"Lada", U"Ladislav", U"Vladimír"},
       0,
       0,
       "bare, both the calendar's Lada and the nickname Láďa: none of them"},
      {U"Sasa", NameMatch::kNickname, U"Saša", {U"Alexandr", U"Alexandra"}, 0, 0, "Saša bare"},
      {U"Kevin", NameMatch::kNone, U"", {}, 0, 0, "not in the calendar"},
      {U"", NameMatch::kNone, U"", {}, 0, 0, "no name"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const NameLookup found = calendar.Look(c.written);
    EXPECT_EQ(c.match, found.match);
    EXPECT_EQ(c.form, found.form);
    std::vector<std::u32string> names;
    for (const CalendarName& name : found.names) names.push_back(name.name);
    // The order counts too: a nickname's names come in the order of its table row, and Day() takes
    // its day from the first name.
    EXPECT_EQ(c.names, names);
    const std::optional<NameDayEntry> day = found.Day();
    // Day 0 means two things. With no name or several, as for Kevin or Míša, Day() must give
    // nothing. With exactly one, as for Lada or Sara, a day must still be given, but the row does
    // not say which.
    if (c.day == 0 && (c.names.size() != 1)) {
      EXPECT_FALSE(day.has_value());
      continue;
    }
    ASSERT_TRUE(day.has_value());
    if (c.day != 0) {
      EXPECT_EQ(c.day, day->day);
      EXPECT_EQ(c.month, day->month);
    }
  }
}

// Every row of the table finds its names in the shipped calendar, by its own spelling and
// without its accents.
TEST(NameCalendar, FindsEveryNicknameOfTheTable) {
  // The lookup uses the table built into the program, while the rows come from the data file, so a
  // row added to the file alone fails here.
  const NameCalendar calendar(BuiltInCalendar());
  size_t rows = 0;
  std::ifstream table(PRIPOMEN_SOURCE_DIR "/data/nicknames.tsv");
  std::string line;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    ++rows;
    const std::u32string nickname = *text::DecodeUtf8(line.substr(0, line.find('\t')));
    SCOPED_TRACE(line);
    const NameLookup found = calendar.Look(nickname);
    EXPECT_EQ(NameMatch::kNickname, found.match);
    // Each name in a row follows a tab, so a nickname with two names has two tabs. The constructor
    // drops a name that the calendar lacks, which would leave fewer names found than tabs.
    EXPECT_EQ(static_cast<size_t>(std::count(line.begin(), line.end(), '\t')), found.names.size());
    EXPECT_EQ(found.names.size() == 1, found.Day().has_value());
  }
  // A file that cannot be opened gives no lines, and the loop would then pass without checking
  // anything; this count catches that.
  EXPECT_GT(rows, 100u);
}

// --name-day chooses between the days of a name, and between the names of a nickname, for
// every form that finds them.
TEST(NameCalendar, TakesTheDayChosen) {
  NameCalendar calendar(BuiltInCalendar());
  // "misa" is found by its bare form, but the choice is stored under the key of the nickname Míša.
  // The other spellings lead to that same key, so they see the choice as well.
  EXPECT_TRUE(calendar.Prefer(U"misa", 19, 10));
  for (const std::u32string written : {U"Míša", U"MISA"}) {
    const NameLookup found = calendar.Look(written);
    ASSERT_TRUE(found.Day().has_value());
    EXPECT_TRUE(found.chosen);
    // Look moves the name with the chosen day to the front; without a choice Michal would stand
    // first.
    EXPECT_EQ(U"Michaela", found.names[0].name);
    EXPECT_EQ(19, found.Day()->day);
  }
  // A day that is not found changes nothing, so the choice of 19 October stays.
  EXPECT_FALSE(calendar.Prefer(U"Míša", 1, 1)) << "neither name has that day";
  // Petr has two days, 22 February from his own entry and 29 June from "Petr a Pavel". The choice
  // puts the second in front.
  EXPECT_TRUE(calendar.Prefer(U"Petr", 29, 6));
  EXPECT_EQ(29, calendar.Look(U"petr").Day()->day);
  // Choices are kept by key, and Péťa has a nickname key of its own, so the day chosen for Petr
  // does not reach it and the first of Petr's days is given.
  EXPECT_EQ(22, calendar.Look(U"Péťa").Day()->day) << "the nickname is chosen for on its own";
  EXPECT_FALSE(calendar.Prefer(U"Kevin", 1, 1));
}

// Another calendar: a nickname's names it lacks are left out, and a nickname that is a name
// of it is its own.
TEST(NameCalendar, TakesTheNicknamesOfTheNamesACalendarHas) {
  // With Michaela missing, Míša stands for Michal alone and has a day without any choice. Honza is
  // an entry here, so the constructor leaves out the nickname of that spelling and the match is
  // kCalendar. A nickname with none of its names in the calendar is not kept at all.
  const NameCalendar calendar({{"Michal", 29, 9}, {"Honza", 1, 1}});
  const NameLookup misa = calendar.Look(U"Míša");
  ASSERT_EQ(1u, misa.names.size());
  EXPECT_EQ(29, misa.Day()->day);
  EXPECT_EQ(NameMatch::kCalendar, calendar.Look(U"Honza").match);
  EXPECT_EQ(NameMatch::kNone, calendar.Look(U"Pepa").match);
}

TEST(ReadCalendar, TakesTheLinesWithARealDate) {
  FixtureDir dir;
  // Three of the seven lines give an entry: both for Kevin, and Leap, since 29 February counts as
  // a real date. The others have no real date, an empty name or no date group at all.
  dir.Write("svatky.txt", DosText({NameDay("Kevin", "01.04.00"), NameDay("Holiday", "00.00.00"),
                                   NameDay("Leap", "29.02.00"), NameDay("Bad", "30.02.00"),
                                   NameDay("", "01.05.00"), NameDay("Kevin", "02.04.00"), "Anna"}));
  const std::vector<NameDayEntry> entries = ReadCalendar(dir.At("svatky.txt"));
  // Reading does not merge entries of one name; NameCalendar gathers the two for Kevin into one
  // name with two days.
  ASSERT_EQ(3u, entries.size());
  EXPECT_EQ("Kevin", entries[0].name);
  EXPECT_EQ("Leap", entries[1].name);
  EXPECT_EQ(29, entries[1].day);
  const NameCalendar calendar(entries);
  EXPECT_EQ(1, calendar.Look(U"kevin").Day()->day);  // the first of two
  EXPECT_THROW(ReadCalendar(dir.At("missing.txt")), text::Trouble);
}

// A calendar that gives no name day, or only its first line's, would leave every contact without
// one, silently.
TEST(ReadCalendar, RefusesACalendarWithoutItsNameDays) {
  // Written out in full, column number included, so that a change of the layout or of the wording
  // shows up here.
  const std::string format =
      " (a calendar is in svatky.txt's format: lines ended by CR LF, each date from column 25)";
  struct Case {
    std::string bytes;
    std::string error;  // after the path
    const char* why;
  };
  // The missing entries are checked for before the line ends. The first table has LF line ends
  // too, but gives no entry, so its message is "no name day in it". Only the last row gets as far
  // as the LF message, because its first line does give an entry.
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
  // The LF is the last byte of the line and nothing follows it, so no second entry can have been
  // lost and the list is taken.
  EXPECT_EQ(1u, ReadCalendar(dir.At("calendar.txt")).size());
}

// The built-in calendar is read from its bytes, not from a file: both readings must give the same
// entries, or refuse alike.
TEST(CalendarFromBytes, ReadsAsReadCalendarReadsTheFile) {
  struct Case {
    std::string bytes;
    // Not only shown in a failure: the text must start with "refused" exactly where the list is to
    // be refused, as the check below goes by it.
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
    // A reading that throws assigns nothing, so its entries stay empty and its message is set. Two
    // refusals then compare equal in size, at 0, and differ only by their messages.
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
    // Only a path at the very start is replaced. Where the file was read without an error the
    // message is empty, does not match, and stays empty.
    if (file_error.compare(0, prefix.size(), prefix) == 0) {
      file_error.replace(0, prefix.size(), "the built-in calendar");
    }
    EXPECT_EQ(file_error, bytes_error);
    // rfind from position 0 can match only at the start, so this asks whether the text begins with
    // "refused". Without it, two readings that both wrongly refuse a list, or both wrongly take
    // one, would pass as equal.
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
