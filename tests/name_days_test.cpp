// The shipped name-day calendar: the generator, the committed list it makes from
// data/svatky.tsv, and the built program reading that list and the sample lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/fixture_dir.h"
#include "tests/lists.h"
#include "tests/run_program.h"
#ifdef PRIPOMEN_BINARY
#include "tests/program.h"
#endif

namespace {

// Checks the shipped calendar from three sides: rebuilt from its source table and compared byte
// for byte, held against a fixed 32-byte layout, and matched date by date with the names in the
// table. The generator also runs on small tables written into temporary directories, good ones and
// bad ones. Where the program itself is built, its printed output is compared for chosen dates.
// Source names are UTF-8 and list names are Kamenický bytes, so list names pass through ShownAs
// before the two are compared.
const std::string kSource = PRIPOMEN_SOURCE_DIR "/data/svatky.tsv";
const std::string kShippedList = PRIPOMEN_SOURCE_DIR "/examples/svatky.txt";

// The calendar prints no name on New Year's Day, Three Kings, 1 and 8 May, Hus's day,
// 28 October, All Souls' Day and Christmas Day.
const std::set<std::string> kNameless = {"01-01", "01-06", "05-01", "05-08",
                                         "07-06", "10-28", "11-02", "12-25"};

// The -1 stays for a run that did not exit by itself, so such a run matches neither the 0 nor the
// 1 the tests expect.
struct ToolRun {
  int status = -1;
  std::string errors;  // what the generator wrote to standard error
};

// Runs the built generator: make_name_days source list.
ToolRun MakeNameDays(const std::string& source, const std::string& list) {
  Child child;
  child.argv = {MAKE_NAME_DAYS_BINARY, source, list};
  child.out = Child::Out::kInherit;
  const Ended ended = RunChild(child);
  ToolRun run;
  // The status counts just for a normal exit; otherwise it is replaced by -1, and errors still
  // carries whatever was written, for the failure message.
  run.status = ended.exited ? ended.status : -1;
  run.errors = ended.err;
  return run;
}

std::string WithoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The pieces of text between the separators; a separator at the very end leaves no empty piece.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> pieces;
  // An empty line in the middle does give an empty piece: "a\n\nb" split at "\n" is "a", "", "b".
  // The separator must not be empty, or start would never move on.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    pieces.push_back(text.substr(start, end - start));
    start = end + separator.size();
  }
  return pieces;
}

using NamesByDate = std::map<std::string, std::vector<std::string>>;  // "MM-DD" -> names

// The source table's names by date, comments left out.
NamesByDate SourceNames() {
  NamesByDate names;
  for (const std::string& line : Split(ReadFileBytes(kSource), "\n")) {
    // Skipping empty lines also keeps substr(6) below from throwing, as it would on a line shorter
    // than six bytes.
    if (line.empty() || line[0] == '#') continue;
    // "12-24\tAdam a Eva" gives the key "12-24" from bytes 0 to 4; byte 5, the tab, is passed
    // over, and the name runs from byte 6. Names sharing a date keep their order in the table.
    names[line.substr(0, 5)].push_back(line.substr(6));
  }
  return names;
}

// The shipped list's names by date, as the program shows them.
NamesByDate ListNames() {
  NamesByDate names;
  // The format counts columns from 1 and strings index from 0, hence the -1 here and for the
  // month.
  const size_t day = GroupStart(reminder::kCalendarNameDay) - 1;
  const size_t month = reminder::kCalendarNameDay.month_column - 1;
  for (const std::string& line : Split(ReadFileBytes(kShippedList), "\r\n")) {
    // In dd.mm.yy the month stands after the day, so a line that reaches the end of the month
    // holds the day as well. ADD_FAILURE is used because an ASSERT cannot return from a function
    // that gives back a value; the bad line is reported and the rest are still read.
    if (line.size() < month + reminder::kFieldWidth) {
      ADD_FAILURE() << "short line: " << line;
      continue;
    }
    // The list has the day first and the key has the month first: "24.12.00" is filed under
    // "12-24", the form SourceNames uses, so the two maps can be compared directly.
    names[line.substr(month, reminder::kFieldWidth) + "-" + line.substr(day, reminder::kFieldWidth)]
        .push_back(ShownAs(std::string(reminder::LineName(line))));
  }
  return names;
}

std::string TwoDigits(int value) {
  return std::string(value < 10 ? "0" : "") + std::to_string(value);
}

// Every date of a leap year, "MM-DD".
std::vector<std::string> DatesOfTheYear() {
  // February has 29 days here, so the result has 366 dates and 29 February is checked like the
  // others.
  static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::vector<std::string> dates;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= kDays[month - 1]; ++day) {
      dates.push_back(TwoDigits(month) + "-" + TwoDigits(day));
    }
  }
  return dates;
}

// Where two byte strings part, by line, for a readable failure on a 12 KB file.
std::string FirstDifference(const std::string& want, const std::string& got) {
  // Splitting at LF alone leaves a CR inside its line, so a lost or added CR counts as a
  // difference in that line.
  const std::vector<std::string> want_lines = Split(want, "\n");
  const std::vector<std::string> got_lines = Split(got, "\n");
  // Runs to the end of the longer text; a line that one side lacks is shown as "(none)".
  for (std::size_t i = 0; i < want_lines.size() || i < got_lines.size(); ++i) {
    const std::string want_line = i < want_lines.size() ? want_lines[i] : "(none)";
    const std::string got_line = i < got_lines.size() ? got_lines[i] : "(none)";
    if (want_line != got_line) {
      return "line " + std::to_string(i + 1) + ": shipped \"" + ShownAs(want_line) + "\", made \"" +
             ShownAs(got_line) + "\"";
    }
  }
  // Reached when the lines all agree but the strings do not: Split drops a separator at the very
  // end, so one text may end in LF and the other not.
  return "same lines, different ends";
}

TEST(ShippedNameDays, AreWhatTheGeneratorMakesFromTheSource) {
  FixtureDir dir;
  const ToolRun run = MakeNameDays(kSource, dir.At("svatky.txt"));
  // A failed run stops the test here, before the made list is read.
  ASSERT_EQ(0, run.status) << run.errors;
  EXPECT_EQ("", run.errors);
  const std::string shipped = ReadFileBytes(kShippedList);
  const std::string made = ReadFileBytes(dir.At("svatky.txt"));
  // Compared with == inside EXPECT_TRUE so that a failure prints the first differing line instead
  // of both whole files.
  EXPECT_TRUE(shipped == made) << "examples/svatky.txt is stale (cmake --build BUILD --target "
                                  "name_days): "
                               << FirstDifference(shipped, made);
}

// A golden fixture: the calendar's bytes, column by column, pin the format on purpose.
TEST(ShippedNameDays, KeepTheListLayout) {
  const std::string list = ReadFileBytes(kShippedList);
  ASSERT_FALSE(list.empty());
  EXPECT_EQ("\r\n", list.substr(list.size() - 2)) << "the last line is ended";
  for (const std::string& line : Split(list, "\r\n")) {
    SCOPED_TRACE(ShownAs(line));
    // 23 bytes of name, 1 blank and 8 of date make 32. This has to be an ASSERT: the fixed offsets
    // below rely on the length.
    ASSERT_EQ(32u, line.size()) << "name area, blank, DD.MM.00";
    for (const char byte : line) {
      // Where char is signed, an accented letter such as 0xA0 is negative and would fail the >=
      // 0x20 test without this cast.
      const auto value = static_cast<uint8_t>(byte);
      EXPECT_TRUE(value >= 0x20 && value != 0x7F) << "a control byte " << unsigned{value};
    }
    const std::string name = WithoutTrailingBlanks(line.substr(0, 23));
    ASSERT_FALSE(name.empty());
    EXPECT_NE(' ', name[0]) << "the name starts at column 1";
    const std::string date = line.substr(24);
    // Ties the literal numbers here to the format's constants: rebuilding the line from its name
    // and date must give the same bytes, which also proves the blank between them. If the
    // constants move while the list stays, this fails.
    EXPECT_EQ(NameDay(name, date), line) << "the layout of tests/lists.h";
    // The digit places of "24.12.00": the day at 0 and 1, the month at 3 and 4, with dots at 2 and
    // 5.
    for (const std::size_t digit : {0u, 1u, 3u, 4u}) {
      EXPECT_TRUE(date[digit] >= '0' && date[digit] <= '9') << date;
    }
    EXPECT_EQ('.', date[2]);
    EXPECT_EQ('.', date[5]);
    EXPECT_EQ("00", date.substr(6));
  }
}

TEST(ShippedNameDays, NameEveryDateTheSourceNames) {
  const NamesByDate source = SourceNames();
  const NamesByDate list = ListNames();
  const std::vector<std::string> dates = DatesOfTheYear();
  // Looks up with find because operator[] cannot be used on a const map; a date without an entry
  // counts as no names, which is what the nameless days must give on both sides.
  const auto names_on = [](const NamesByDate& names, const std::string& date) {
    const auto found = names.find(date);
    return found == names.end() ? std::vector<std::string>{} : found->second;
  };
  for (const std::string& date : dates) {
    SCOPED_TRACE(date);
    const std::vector<std::string> source_names = names_on(source, date);
    // Two names on one day are one entry, as printed: "Adam a Eva".
    EXPECT_EQ(kNameless.count(date) == 1 ? 0u : 1u, source_names.size());
    // Compares whole vectors, so a name missing from the list, a changed one or a doubled one
    // fails on its date.
    EXPECT_EQ(source_names, names_on(list, date));
  }
  const std::set<std::string> valid(dates.begin(), dates.end());
  // The loop above asks just for real dates, so an entry under a key such as "02-30" would go
  // unnoticed there; this pass goes over the keys themselves.
  for (const NamesByDate* names : {&source, &list}) {
    for (const auto& entry : *names) EXPECT_EQ(1u, valid.count(entry.first)) << entry.first;
  }
}

TEST(MakeNameDays, WritesTheListLayout) {
  FixtureDir dir;
  dir.Write("source.tsv",
            "# a comment line\n"
            "12-24\tAdam a Eva\n"
            "02-29\tHorym\xC3\xADr\n"
            // 23 letters, 32 bytes of UTF-8: the columns count Kamenický bytes.
            "03-12\t\xC5\x98\x65ho\xC5\x99 \xC5\x98\x65ho\xC5\x99 \xC5\x98\x65ho\xC5\x99 "
            "\xC5\x98\x65ho\xC5\x99\n"
            "01-02\tKarina");  // the last line without its LF
  const ToolRun run = MakeNameDays(dir.At("source.tsv"), dir.At("svatky.txt"));
  ASSERT_EQ(0, run.status) << run.errors;
  // The entries come out in the order of the table, not sorted by date, and the comment line
  // leaves nothing behind. "12-24" turns into "24.12.00", and the two UTF-8 bytes of the accented
  // letter in the second name become the one byte A1.
  EXPECT_EQ(
      DosText({NameDay("Adam a Eva", "24.12.00"), NameDay("Horym\xA1r", "29.02.00"),
               NameDay("\x9E\x65ho\xA9 \x9E\x65ho\xA9 \x9E\x65ho\xA9 \x9E\x65ho\xA9", "12.03.00"),
               NameDay("Karina", "02.01.00")}),
      ReadFileBytes(dir.At("svatky.txt")));
}

TEST(MakeNameDays, RejectsWhatTheListCannotHold) {
  // A name of 23 characters, two bytes each where accented, and as many a's as make it one
  // character wider than the name area.
  const std::string too_long =
      "\xC5\x98\x65ho\xC5\x99 \xC5\x98\x65ho\xC5\x99 \xC5\x98\x65ho\xC5\x99 "
      "\xC5\x98\x65ho\xC5\x99" +
      std::string(reminder::kNameLength + 1 - 23, 'a');
  struct Case {
    std::string source;
    std::vector<std::string> errors;  // each after "SOURCE:"
    const char* why;
  };
  const Case kCases[] = {
      {"05-07\tStanislav\n12-24\tAdam a Eva \xE2\x82\xAC\n",
       {"2: no Kamenický byte for U+20AC"},
       "no byte for the euro sign"},
      {"05-07\tStani\xE2\x98\xBAslav\n",
       {"1: no Kamenický byte for U+263A"},
       "a control byte's screen glyph is no list character"},
      {"05-07\tStanislav\tStanislava\n", {"1: no Kamenický byte for U+0009"}, "a second tab"},
      {"03-12\t" + too_long + "\n",
       {"1: the name takes " + std::to_string(reminder::kNameLength + 1) +
        " columns, the list has " + std::to_string(reminder::kNameLength)},
       "a name one column too long"},
      {"05-07\tStanislav\r\n", {"1: a CR LF line end; the table has LF ends"}, "DOS line ends"},
      {"05-07\tStanisla\xFF\n", {"1: the name is not UTF-8"}, "a byte that is no UTF-8"},
      {"05-07\tStanisla\xC3\n", {"1: the name is not UTF-8"}, "UTF-8 cut short"},
      {"05-07\tStanisla\xC0\xAF\n", {"1: the name is not UTF-8"}, "overlong UTF-8"},
      {"05-07\tStanisla\xED\xA0\x80\n", {"1: the name is not UTF-8"}, "a surrogate"},
      {"5-07\tStanislav\n", {"1: not MM-DD<TAB>name"}, "a one-digit month"},
      {"05-07 Stanislav\n", {"1: not MM-DD<TAB>name"}, "a blank for the tab"},
      {"05-07\t\n", {"1: not MM-DD<TAB>name"}, "no name"},
      {"05-07\tStanislav\n\n05-09\tCtibor\n", {"2: not MM-DD<TAB>name"}, "an empty line"},
      {"05-07\t Stanislav\n", {"1: blank at the start or end of the name"}, "a leading blank"},
      {"05-07\tStanislav \n", {"1: blank at the start or end of the name"}, "a trailing blank"},
      {"13-01\tKarina\n", {"1: no such date: 13-01"}, "month 13"},
      {"00-10\tKarina\n", {"1: no such date: 00-10"}, "month 0"},
      {"04-31\tKarina\n", {"1: no such date: 04-31"}, "31 April"},
      {"02-30\tKarina\n", {"1: no such date: 02-30"}, "30 February"},
      {"01-00\tKarina\n", {"1: no such date: 01-00"}, "day 0"},
      {"02-2x\tKarina\n# 02-29\n02-29\tHorym\xC3\xADr\nxx\n",
       {"1: not MM-DD<TAB>name", "4: not MM-DD<TAB>name"},
       "every bad line is reported"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    // A new directory for each case, so a list left by an earlier case cannot upset the check that
    // none was written.
    FixtureDir dir;
    dir.Write("source.tsv", c.source);
    const ToolRun run = MakeNameDays(dir.At("source.tsv"), dir.At("svatky.txt"));
    EXPECT_EQ(1, run.status);
    std::string want;
    for (const std::string& error : c.errors) want += dir.At("source.tsv") + ":" + error + "\n";
    // Compares the whole of standard error, so an extra message fails as surely as a missing one,
    // and the order must follow the table.
    EXPECT_EQ(want, run.errors);
    EXPECT_FALSE(std::filesystem::exists(dir.At("svatky.txt"))) << "no list from a bad table";
  }
}

// The built program runs in the plain build only: libfaketime does not mix with the sanitizers.
#ifdef PRIPOMEN_BINARY

class ShippedLists : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so without libfaketime these tests
    // show as skipped, not failed.
    if (!HaveFaketime()) GTEST_SKIP() << "libfaketime is not installed (Debian package faketime)";
  }
};

TEST_F(ShippedLists, TheProgramReadsTheCalendar) {
  struct Case {
    const char* date;
    const char* want;
    const char* why;
  };
  const Case kCases[] = {
      {"2026-12-24",
       "\n\n"
       "Adam a Eva         má dnes        svátek\n"
       "Štěpán             má pozítří     svátek\n",
       "two names in one entry; Christmas Day has none"},
      {"2026-12-31",
       "\n\n"
       "Karina             má pozítří     svátek\n"
       "Silvestr           má dnes        svátek\n",
       "January, read before December; New Year's Day has none"},
      {"2028-02-28",
       "\n\n"
       "Lumír              má dnes        svátek\n"
       "Horymír            má zítra       svátek\n"
       "Bedřich            má pozítří     svátek\n",
       "the leap day's name"},
  };
  FixtureDir dir;
  // The first list, the people's, is empty, so the wanted texts open with two line ends and then
  // hold calendar names alone. The lists are written once; the cases differ just in the date the
  // program is given.
  dir.WriteLists("", ReadFileBytes(kShippedList));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const Outcome outcome = RunProgram(LaunchOn(dir.path(), c.date));
    EXPECT_EQ(0, outcome.status);
    EXPECT_EQ(c.want, outcome.out);
  }
}

// The sample lists on the day they were made for: every phrase, for birthdays and name days. A
// golden fixture: the shipped sample's bytes pin the format on purpose.
TEST_F(ShippedLists, TheSampleGivesEveryPhraseOn18June2026) {
  Launch launch;
  launch.date = "2026-06-18";
  launch.args = {PRIPOMEN_SOURCE_DIR "/examples"};
  const Outcome outcome = RunProgram(launch);
  EXPECT_EQ(0, outcome.status);
  // The ages are those reached on the coming birthday: born 19.06.92, seen on 18 June 2026, gives
  // 34 tomorrow. People's dates appear up to 7 days ahead (25 June), so a birthday on 3 November
  // is left out, while the calendar names below stop at the day after tomorrow, 20 June.
  EXPECT_EQ(
      "\n"
      "Pavla Černá        má zítra       34. narozeniny\n"
      "Pavla Černá        má za 4 dny    svátek\n"
      "Milan Dvořák       má za 4 dny    55. narozeniny\n"
      "Milan Dvořák       má dnes        svátek\n"
      "Květa Horáková     má dnes        77. narozeniny\n"
      "Květa Horáková     má pozítří     svátek\n"
      "Leoš Kratochvíl    má za 6 dní    38. narozeniny\n"
      "Leoš Kratochvíl    má zítra       svátek\n"
      "Ivan Kučera        má za 7 dní    svátek\n"
      "Tereza Němcová     má za 3 dny    27. narozeniny\n"
      "Alois Procházka    má za 7 dní    88. narozeniny\n"
      "Alois Procházka    má za 3 dny    svátek\n"
      "Jan Svoboda        má za 5 dní    60. narozeniny\n"
      "Jan Svoboda        má za 6 dní    svátek\n"
      "Zdeňka Veselá      má pozítří     46. narozeniny\n"
      "Zdeňka Veselá      má za 5 dní    svátek\n"
      "\n"
      "Milan              má dnes        svátek\n"
      "Leoš               má zítra       svátek\n"
      "Květa              má pozítří     svátek\n",
      outcome.out);
}

#endif  // PRIPOMEN_BINARY

}  // namespace
