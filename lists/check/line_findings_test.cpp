/*
 * Puts whole lists through the check and compares the findings, mostly those on overlong lines, LF
 * ends, control characters, long names and lines without a date. One test covers the anniversary
 * list, the other the name-day list, whose layout leaves a column unread between name and date.
 * The findings of a line stand in the order LineCheck adds them: length, hidden lines, control
 * characters, name, dates. A tab or a name that runs into the date ends the check of its line, so
 * nothing is expected about the dates behind it.
 */
#include "lists/check/line_findings.h"

#include <gtest/gtest.h>

#include "tests/lists.h"

#include <string>
#include <vector>

#include "lists/check/check_test_support.h"

namespace lists {
namespace {

// The name area's width as the messages print it, so the expected texts follow kNameLength. The
// visible width 19, the phrase column 20 and the line limit 255 are written out in the rows
// instead.
const std::string kAreaWidth = std::to_string(reminder::kNameLength);

// A name of the name area's width and one character more or less, its last character given:
// start, then as many a's as it takes.
std::string NameOf(size_t characters, const std::string& start, const std::string& last) {
  std::string name = start;
  // Also cuts a start that is too long: for 24 characters ending in "x", the 27 of "Abcdefghij
  // Klmnopqrstuvwxyz" are cut to 23, up to the "v". last must not be longer than characters, as
  // the unsigned difference would wrap to a huge size. Widths are in bytes, and a byte is one
  // column.
  name.resize(characters - last.size(), 'a');
  // last takes the final columns whatever start was, so a row can choose what touches the date,
  // such as the digits "1234".
  return name + last;
}

// The LF rows count in two ways. "Jan\nNovak" with two more LFs after its birth date hides two
// lines, as the LF in the name area is left out, but has three control characters: the one in
// column 4 and 2 more. The LF after 19.06.80 is in column 32, so "Eva" takes 33 to 35, and its "a"
// lands in the name day. An LF at the line's end, as in Ivo's, hides nothing.
TEST(CheckList, FindsWhatTheRunWouldMissOrMisreadInALine) {
  // Just as wide as the part of a name that stays visible: the last letter is in column 19, the
  // phrase starts in column 20. Nothing is covered, so the message only says that they touch.
  const std::string k19 = "Jaroslava Nov\xA0\x87kov\xA0";    // 19 characters
  // Past the visible part but still inside the name area, so only the phrase is in its way; the
  // message adds the 19 characters that still show.
  const std::string k21 = "Jaroslava Nov\xA0\x87kov\xA0 M";  // 21
  // Names with a zero byte give std::string their length, as it would otherwise stop at the zero.
  // "\x01" and "9" are separate literals because a hex escape takes in every hex digit after it. A
  // name of 23 characters with " X" behind it runs on to column 25, over a single blank; with the
  // date written right after column 23, the digit there keeps the name from running on.
  const std::vector<CheckCase> kCases = {
      {DosText({kJan, Anniversary("Eva", "17.03.2005", ""),
                Anniversary("B\xA0ra", "15.03.", "17.03.00"), PaddedName("Iva") + "19.03",
                Anniversary("Ivo", "13.05.61", "00.00.00"), "", "   "}),
       {},
       "two- and four-digit years, a year left out, 00.00 for no name day, blank lines"},
      {DosText({kJan + std::string(250, ' ') + "x"}),
       {{1, "the line is " + std::to_string(kJan.size() + 251) +
                " characters long: pripomen reads only its first 255"}},
       "a line over 255 bytes"},
      {DosText({kJan, kJan + "\nb\nc", kJan + "\nb"}),
       {{2,
         "this line holds 2 more lines ended by LF alone, without CR: pripomen reads them as "
         "part of this one and never shows them"},
        {2,
         "a control character (0x0A, shown as ◙) in column " + ColumnAfter(kJan) + " (and 1 more)"},
        {3,
         "this line holds 1 more line ended by LF alone, without CR: pripomen reads it as "
         "part of this one and never shows it"},
        {3, "a control character (0x0A, shown as ◙) in column " + ColumnAfter(kJan)}},
       "LF ends inside a list with CR LF ends, past every field"},
      {Born("Jan\nNovak", "19.06.80") + "\n" + Born("Eva", "20.06.80") + "\nIva\r\n",
       {{1,
         "this line holds 2 more lines ended by LF alone, without CR: pripomen reads them as "
         "part of this one, in this line's columns from column " +
             ColumnAfter(Born("Jan\nNovak", "19.06.80") + "\n") + " on"},
        {1, "a control character (0x0A, shown as ◙) in column 4 (and 2 more)"},
        {1,
         "name day \"a    \": the day is not in the form 07 or  7, the month is missing; never "
         "shown"}},
       "lines ended by LF after the name area: their bytes are this line's fields, their dates "
       "none of this line's"},
      {DosText({Born("Jan", "01.05.") + "\nabcd24.04.00", Born("Eva", "01.05.60") + "\nab25.04.",
                Born("Ivo", "01.05.60") + "\n"}),
       {{1,
         "this line holds 1 more line ended by LF alone, without CR: pripomen reads it as "
         "part of this one, in this line's columns from column " +
             ColumnAfter(Born("Jan", "01.05.") + "\n") + " on"},
        {1,
         "a control character (0x0A, shown as ◙) in column " + ColumnAfter(Born("Jan", "01.05."))},
        {1,
         "birth year \"◙abcd\": neither two digits, four digits nor left out; read as left "
         "out, so no age is shown"},
        {2,
         "this line holds 1 more line ended by LF alone, without CR: pripomen reads it as "
         "part of this one, in this line's columns from column " +
             ColumnAfter(Born("Eva", "01.05.60") + "\n") + " on"},
        {2, "a control character (0x0A, shown as ◙) in column " +
                ColumnAfter(Born("Eva", "01.05.60"))},
        {3, "a control character (0x0A, shown as ◙) in column " +
                ColumnAfter(Born("Ivo", "01.05.60"))}},
       "bytes after an LF read as the name day, which pripomen shows; an LF before the CR"},
      {DosText({Anniversary("A", std::string("01.05.\x01") + "9", "")}),
       {{1, "a control character (0x01, shown as ☺) in column " + ColumnAfter(Born("A", "01.05."))},
        {1, "birth year \"☺9\": neither two digits, four digits nor left out; read as 1900"}},
       "a control character in the birth year is quoted as its glyph"},
      {DosText({"Jan\tNov\xA0k\t\t01.05.60"}),
       {{1,
         "a tab in column 4: columns count characters and a tab is one; use blanks (and 2 "
         "more)"}},
       "tabs: nothing after them is in its column"},
      {DosText({Anniversary("Jan\x1B[1m", "01.05.60", "")}),
       {{1, "a control character (0x1B, shown as ←) in column 4"}},
       "an escape in the name"},
      {DosText({Anniversary(std::string("A\0b", 3), "01.05.60", ""),
                Anniversary("B\x15", "01.05.60", ""),
                Anniversary(std::string("Jaroslava\0Nov\xA0\x87kov\xA0", 19), "01.05.60", "")}),
       {{1, "a control character (0x00, shown as a blank) in column 2"},
        {2, "a control character (0x15, shown as §) in column 2"},
        {3, "a control character (0x00, shown as a blank) in column 10"},
        {3,
         "the name \"Jaroslava Nováčková\" has 19 characters: it touches the phrase, which "
         "starts in column 20"}},
       "the two bytes whose glyphs stand for another byte too, as pripomen shows them"},
      {DosText({Anniversary(k19, "01.05.60", "")}),
       {{1,
         "the name \"Jaroslava Nováčková\" has 19 characters: it touches the phrase, which "
         "starts in column 20"}},
       "19 characters"},
      {DosText({Anniversary(k21, "01.05.60", "")}),
       {{1,
         "the name \"Jaroslava Nováčková M\" has 21 characters: the phrase in column 20 covers "
         "it from the 20th on, so it shows as \"Jaroslava Nováčková\""}},
       "21 characters"},
      {DosText(
           {NameOf(reminder::kNameLength + 5, "Alexandra Nov\xA0kov\xA0-Dvo", "\xA9\xA0kov\xA0") +
            " 01.05.60   24.06.00"}),
       {{1, "the name \"" +
                ShownAs(NameOf(reminder::kNameLength + 5, "Alexandra Nov\xA0kov\xA0-Dvo",
                               "\xA9\xA0kov\xA0")) +
                "\" is longer than " + kAreaWidth +
                " characters: it runs into "
                "the date, which starts in column " +
                ColumnOf(reminder::kBirthDate)}},
       "a name that runs into the date: its fields are not checked"},
      {DosText({NameOf(reminder::kNameLength, "Otakar Vladim\xA1r Svobod", "a") + "01.05.60"}),
       {{1, "the name \"" +
                ShownAs(NameOf(reminder::kNameLength, "Otakar Vladim\xA1r Svobod", "a")) +
                "\" has " + kAreaWidth +
                " characters: the phrase in column 20 covers "
                "it from the 20th on, so it shows as \"Otakar Vladimír Svo\""}},
       "23 characters and the date right after them"},
      {DosText({NameOf(reminder::kNameLength, "Jan Nov\xA0k ze Lhoty ", "1234") + "01.05.60"}),
       {{1, "the name \"" +
                ShownAs(NameOf(reminder::kNameLength, "Jan Nov\xA0k ze Lhoty ", "1234")) +
                "\" has " + kAreaWidth +
                " characters: the phrase in column 20 "
                "covers it from the 20th on, so it shows as \"Jan Novák ze Lhoty \""}},
       "23 characters ending in a digit, and the date right after them"},
      {DosText({NameOf(reminder::kNameLength + 9, "Name that is definitely too ", "long") +
                " 19.06.92"}),
       {{1, "the name \"" +
                NameOf(reminder::kNameLength + 9, "Name that is definitely too ", "long") +
                "\" is longer than " + kAreaWidth +
                " characters: it runs "
                "into the date, which starts in column " +
                ColumnOf(reminder::kBirthDate)}},
       "a long name with a blank after its 23rd character: no date is taken from its words"},
      {DosText(
           {NameOf(reminder::kNameLength, "Otakar Vladim\xA1r Svobod", "\xA0") + " X 01.05.60"}),
       {{1, "the name \"" +
                ShownAs(NameOf(reminder::kNameLength, "Otakar Vladim\xA1r Svobod", "\xA0")) +
                " X\" is longer than " + kAreaWidth +
                " characters: it runs into "
                "the date, which starts in column " +
                ColumnOf(reminder::kBirthDate)}},
       "an initial after a name of 23 characters"},
      {DosText({"Josef", "", "   ", PaddedName("Karel") + std::string(20, ' ') + "xx"}),
       {{1, "no date: pripomen shows nothing for this line; the birth date starts in column " +
                ColumnOf(reminder::kBirthDate) +
                ", "
                "the name day in column " +
                ColumnOf(reminder::kNameDay)},
        {4, "no date: pripomen shows nothing for this line; the birth date starts in column " +
                ColumnOf(reminder::kBirthDate) +
                ", "
                "the name day in column " +
                ColumnOf(reminder::kNameDay)}},
       "lines without a date; blank lines are fine"},
  };
  // With this kind a line without a date is told two start columns, the birth date's and the name
  // day's; the name-day list has one to tell.
  ExpectCases(kCases, reminder::kAnniversaryList);
}

// Here the date is due in column 25, and column 24 belongs to no field. A name can spill one
// character into it without moving the date, so the check reports the cut name and still goes on
// to the date.
TEST(CheckList, ReadsTheNameDayListInItsColumns) {
  struct Case {
    std::string list;
    std::vector<Want> want;
    const char* why;
  };
  // A character in column 24 is the name's only when column 22 or 23 is not blank: the "x" after
  // "rstu" and one blank counts, the "x" far behind "Karina" does not. In the row with the date a
  // column late, the name ends in column 24 and the blank in column 25 stands right before the
  // date. The name therefore does not run on, and the line gets two findings, one for the name and
  // one for the date.
  const Case kCases[] = {
      {DosText({NameDay("Adam a Eva", "24.12.00"), NameDay("Karina", " 2.01.")}), {}, "good"},
      {DosText({NameDay("X", "30.02.00")}),
       {{1,
         "date \"30.02\": February has no day 30; shown as 1 or 2 March, never on the day "
         "itself"}},
       "a day February never has, in a 2-day window"},
      {DosText({PaddedName("Y") + "24.12.00"}),
       {{1,
         "date \"24.12.00\" is not in the list's columns; never shown; write it as \"24.12.\" "
         "from column " +
             ColumnOf(reminder::kCalendarNameDay)}},
       "the date one column early"},
      {DosText({NameOf(reminder::kNameLength + 9, "Den boje za svobodu a ", "demokracii") +
                " 17.11.00"}),
       {{1, "the name \"" +
                NameOf(reminder::kNameLength + 9, "Den boje za svobodu a ", "demokracii") +
                "\" is longer than " + kAreaWidth +
                " characters: it runs "
                "into the date, which starts in column " +
                ColumnOf(reminder::kCalendarNameDay)}},
       "a holiday's long name"},
      {DosText({"Karina"}),
       {{1, "no date: pripomen shows nothing for this line; the date starts in column " +
                ColumnOf(reminder::kCalendarNameDay)}},
       "no date"},
      {DosText(
           {NameOf(reminder::kNameLength + 1, "Abcdefghij Klmnopqrstuvwxyz", "x") + "01.05.60",
            NameOf(reminder::kNameLength - 1, "Abcdefghij Klmnopqrstuvwxyz", "u") + " x01.05.60"}),
       {{1, "the name \"" + NameOf(reminder::kNameLength + 1, "Abcdefghij Klmnopqrstuvwxyz", "x") +
                "\" has " + std::to_string(reminder::kNameLength + 1) +
                " characters: pripomen reads only the first " + kAreaWidth +
                ", and the phrase in column 20 covers it from the 20th on, so it shows as "
                "\"Abcdefghij Klmnopqr\""},
        {2, "the name \"" + NameOf(reminder::kNameLength - 1, "Abcdefghij Klmnopqrstuvwxyz", "u") +
                " x\" has " + std::to_string(reminder::kNameLength + 1) +
                " characters: pripomen reads only the first " + kAreaWidth +
                ", and the phrase in column 20 covers it from the 20th on, so it shows as "
                "\"Abcdefghij Klmnopqr\""}},
       "a 24th character in column 24, which nothing reads: the date is in its place"},
      {DosText(
           {NameOf(reminder::kNameLength + 1, "Abcdefghij Klmnopqrstuvwxyz", "x") + " 01.05.60"}),
       {{1, "the name \"" + NameOf(reminder::kNameLength + 1, "Abcdefghij Klmnopqrstuvwxyz", "x") +
                "\" has " + std::to_string(reminder::kNameLength + 1) +
                " characters: pripomen reads only the first " + kAreaWidth +
                ", and the phrase in column 20 covers it from the 20th on, so it shows as "
                "\"Abcdefghij Klmnopqr\""},
        {1,
         "date \"01.05.60\" is not in the list's columns; never shown; write it as \"01.05.\" "
         "from column " +
             ColumnOf(reminder::kCalendarNameDay)}},
       "24 characters and the date a column late"},
      {DosText({PaddedName("Karina") + "x02.01.00"}),
       {},
       "a mark in column 24, far from the name: no part of it, and never read"},
  };
  for (const Case& c : kCases) {
    // Names the row in a failure, as all rows share the one call below; the trace ends with each
    // round.
    SCOPED_TRACE(c.why);
    ExpectFindings(c.want, Check(c.list, reminder::kNameDayList));
  }
}

}  // namespace
}  // namespace lists
