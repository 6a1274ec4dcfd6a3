/*
 * Runs the list check from the file on disk to the finished findings and compares their lines,
 * messages, order and the name day a note offers to fill in. Most cases write a small list into a
 * fixture folder of their own, so no case depends on another; the shipped example lists are read
 * where they lie. Smaller tests cover how a path chooses the kind of list and how a finding
 * becomes one printable line.
 */
#include "lists/check/check.h"

#include <gtest/gtest.h>

#include <string>

#include "lists/check/check_test_support.h"

namespace lists {
namespace {

// A golden fixture: the shipped lists are bytes in the format's columns, pinned on purpose; a
// change of the format lays them out anew.
TEST(CheckList, FindsNothingInTheShippedLists) {
  // PRIPOMEN_SOURCE_DIR has to be a string literal, since it is joined to the next one by the
  // compiler.
  const std::string examples = PRIPOMEN_SOURCE_DIR "/examples/";
  // empty() counts notes too, unlike ExpectFindings: a person whose blank name day the calendar
  // knows would fail this. No year is passed, so two-digit birth years are measured against
  // today's date.
  EXPECT_TRUE(CheckList(examples + "vyroci.txt", reminder::kAnniversaryList, "vyroci.txt").empty());
  EXPECT_TRUE(CheckList(examples + "svatky.txt", reminder::kNameDayList, "svatky.txt").empty());
}

TEST(CheckList, PutsTheFindingsInTheOrderOfTheirLines) {
  // The whole-text finding on line 2 is made after the line findings; it still comes between
  // those of lines 1 and 3.
  ExpectFindings({{1, "birth date \"32.13\": there is no month 13; never shown"},
                  {2,
                   "a Ctrl-Z ends the list here: pripomen never reads the line of text after "
                   "it"},
                  {2, "birth date \"45.05\": May has no day 45; never shown"}},
                 Check(DosText({Anniversary("A", "32.13.80", "")}) +
                           Anniversary("B", "45.05.60", "") + "\x1A" + "x\r\n",
                       reminder::kAnniversaryList));
}

// Only the last part of the path is compared, and as a whole: a folder called svatky.txt or a
// longer name that starts the same way leaves the list an anniversary list.
TEST(KindOfList, NamesTheNameDayListByItsFileNameAlone) {
  struct Case {
    const char* path;
    reminder::ListKind want;
    const char* why;
  };
  const Case kCases[] = {
      {"svatky.txt", reminder::kNameDayList, "the name-day list"},
      {"dir/svatky.txt", reminder::kNameDayList, "in a folder"},
      {"vyroci.txt", reminder::kAnniversaryList, "the anniversary list"},
      {"svatky.txt.bak", reminder::kAnniversaryList, "a copy under another name"},
      {"svatky.txt/vyroci.txt", reminder::kAnniversaryList, "a folder of that name"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, KindOfList(c.path));
  }
}

// The finished text passes through text::Printable as a whole, so an escape character is replaced
// both in the list's name and in the message, and neither can send a control sequence to a
// terminal.
TEST(FormatFinding, NamesTheListAndLineAndLetsNoControlThrough) {
  EXPECT_EQ("vyroci.txt:3: the day is missing",
            FormatFinding("vyroci.txt", {3, "the day is missing"}));
  // The literal is split after \x1b because b is a hex digit and would be read as part of the
  // escape; before "[" no split is needed.
  EXPECT_EQ("a<U+001B>b:1: x<U+001B>[1m", FormatFinding("a\x1b"
                                                        "b",
                                                        {1, "x\x1b[1m"}));
}

}  // namespace
}  // namespace lists

namespace lists {
namespace {

// Two digits are read as 1900 plus their value, and the finding starts at a difference of exactly
// 100. In 2026, "26" gives 1926 and 100 years, which is reported; "27" gives 99, which is not.
// Four digits never reach this sum.
TEST(CheckList, FlagsATwoDigitYearThatMakesSomeoneACenturyOld) {
  struct Case {
    std::string birth;
    // Given by each case, so that the results do not change with the date on which the test runs.
    int this_year;
    std::vector<Want> want;
    const char* why;
  };
  const Case kCases[] = {
      {"17.03.05",
       2026,
       {{1, "birth year \"05\": read as 1905, 121 years ago; for 2005 write 2005"}},
       "a child's year in two digits"},
      {"17.03.26",
       2026,
       {{1, "birth year \"26\": read as 1926, 100 years ago; for 2026 write 2026"}},
       "100 exactly"},
      {"17.03.27", 2026, {}, "99 years: may well be meant"},
      {"17.03.00", 1999, {}, "in 1999, 1900 is 99 years ago"},
      {"17.03.00",
       2001,
       {{1, "birth year \"00\": read as 1900, 101 years ago; for 2000 write 2000"}},
       "the year turns"},
      {"17.03.1905", 2026, {}, "four digits are meant as written"},
      {"17.03.", 2026, {}, "no year"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    FixtureDir dir;
    dir.Write("vyroci.txt", DosText({Anniversary("Eva", c.birth, "24.12.00")}));
    // Calls CheckList directly because the Check helper takes no year.
    ExpectFindings(c.want, CheckList(dir.At("vyroci.txt"), reminder::kAnniversaryList, "vyroci.txt",
                                     c.this_year));
  }
}

}  // namespace
}  // namespace lists

namespace lists {
namespace {

// A person the run shows whose name-day columns are blank, though the calendar knows the name:
// a note, with the day edit may fill in; nothing for a line that needs none.
TEST(CheckList, NotesABlankNameDayTheCalendarHas) {
  // An empty note means that the line must give no note at all; an empty fill beside a note means
  // that the name fits several days and none is offered.
  struct Case {
    std::string line;
    std::string note;  // "" for none
    std::string fill;
    const char* why;
  };
  // The names are Kamenický bytes and the notes UTF-8. "M\xA1\xA8" is cut off from the "a" after
  // it, which would otherwise be taken as a third hex digit of the escape.
  const Case kCases[] = {
      {Anniversary("Jana Nov\xA0kov\xA0", "03.04.1985", ""),
       "Jana Nováková: the calendar has 24.05 for Jana, but the name-day columns are blank: "
       "pripomen will not tell this name day",
       "24.05.", "the editor's own example"},
      {Anniversary("Ing. Jiri Dvorak", "03.04.85", "        "),
       "Ing. Jiri Dvorak: the calendar has 24.04 for Jiří (Jiri), but the name-day columns are "
       "blank: pripomen will not tell this name day",
       "24.04.", "a title, no accents, blank columns written out"},
      {Anniversary("Honza", "03.04.", ""),
       "Honza: the calendar has 24.06 for Jan (Honza), but the name-day columns are blank: "
       "pripomen will not tell this name day",
       "24.06.", "a nickname, a birthday without a year"},
      {Anniversary("M\xA1\xA8"
                   "a Nov\xA0",
                   "03.04.1985", ""),
       "Míša Nová: the name-day columns are blank, and Míša is Michal (29.09) or Michaela (19.10): "
       "pripomen will not tell a name day",
       "", "a nickname of two names: named, nothing to fill"},
      {Anniversary("Kevin Smith", "03.04.1985", ""), "", "", "a name the calendar lacks"},
      {Anniversary("Jana", "03.04.1985", "24.05.00"), "", "", "a name day written"},
      {Anniversary("Jana", "03.04.1985", "01.01.00"), "", "", "another name day is the person's"},
      {Anniversary("Jana", "", ""), "", "", "no birthday: no person the run shows"},
      {Anniversary("Jana", "03.04.1985", "   x"), "", "", "not blank"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    std::vector<Finding> notes;
    // Keeps the notes and drops the rest, the reverse of ExpectFindings, so other findings of
    // these lines do not matter here.
    for (const Finding& finding : Check(DosText({c.line}), reminder::kAnniversaryList)) {
      if (finding.note) notes.push_back(finding);
    }
    if (c.note.empty()) {
      // notes[0] is evaluated only when the expectation fails, and then there is at least one note
      // to show.
      EXPECT_EQ(0u, notes.size()) << notes[0].message;
      continue;
    }
    // An ASSERT, since the lines below read notes[0], which does not exist when no note came.
    ASSERT_EQ(1u, notes.size());
    EXPECT_EQ(1u, notes[0].line);
    EXPECT_EQ(c.note, notes[0].message);
    // For the nickname of two names this also checks the way through the spool: a note with
    // nothing to fill is recorded as "-", and has to come back as a note with an empty fill.
    EXPECT_EQ(c.fill, notes[0].fill);
    EXPECT_EQ("vyroci.txt:1: note: " + c.note, FormatFinding("vyroci.txt", notes[0]));
  }
  // The name-day list has no name-day columns of a person.
  EXPECT_TRUE(Check(DosText({NameDay("Jana", "24.05.00")}), reminder::kNameDayList).empty());
}

}  // namespace
}  // namespace lists
