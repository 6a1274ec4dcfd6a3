#include "lists/check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/system_texts.h"
#include "tests/fixture_dir.h"
#include "tests/lists.h"

namespace lists {
namespace {

struct Want {
  size_t line;
  std::string message;
};

bool operator==(const Want& want, const Finding& finding) {
  return want.line == finding.line && want.message == finding.message;
}

std::vector<Finding> Check(const std::string& list, ListKind kind) {
  FixtureDir dir;
  const std::string name = kind == ListKind::kNameDays ? "svatky.txt" : "vyroci.txt";
  dir.Write(name, list);
  return CheckList(dir.At(name), kind, name);
}

void ExpectFindings(const std::vector<Want>& want, const std::vector<Finding>& got) {
  EXPECT_EQ(want.size(), got.size());
  for (size_t i = 0; i < want.size() && i < got.size(); ++i) {
    EXPECT_TRUE(want[i] == got[i]) << "want " << want[i].line << ": " << want[i].message
                                   << "\n got " << got[i].line << ": " << got[i].message;
  }
  for (size_t i = want.size(); i < got.size(); ++i) {
    ADD_FAILURE() << "also " << got[i].line << ": " << got[i].message;
  }
}

const std::string kJan = Anniversary("Jan Nov\xA0k", "01.05.60", "24.06.00");
const std::string kSampleList = PRIPOMEN_SOURCE_DIR "/examples/vyroci.txt";

TEST(CheckList, FindsWhatTheRunWouldMissOrMisread) {
  const std::string k19 = "Jaroslava Nov\xA0\x87kov\xA0";     // 19 characters
  const std::string k21 = "Jaroslava Nov\xA0\x87kov\xA0 M";  // 21
  struct Case {
    std::string list;
    std::vector<Want> want;
    const char* why;
  };
  const Case kCases[] = {
      {DosText({kJan, Anniversary("Eva", "17.03.2005", ""), Anniversary("B\xA0ra", "15.03.", "17.03.00"),
                NameArea("Iva") + "19.03", Anniversary("Ivo", "13.05.61", "00.00.00"), "", "   "}),
       {}, "two- and four-digit years, a year left out, 00.00 for no name day, blank lines"},

      // How the file is written.
      {"Jan Nov\xC3\xA1k              01.05.60   24.06.00\nEva                    12.03.80\n",
       {{1, "the lines end in LF alone, not CR LF: pripomen reads the file as one line and never "
            "reads the line after the first; convert it with: pripomen-list import vyroci.txt -o "
            "vyroci.txt"},
        {1, "the text is UTF-8, not Kamenický: pripomen shows \"Novák\" as \"Nov├ík\""}},
       "UTF-8 with LF ends, as an editor writes it"},
      {"Jan Novak              01.05.60\nEva                    12.03.80\nIva\n",
       {{1, "the lines end in LF alone, not CR LF: pripomen reads the file as one line and never "
            "reads the 2 lines after the first; convert it with: pripomen-list import vyroci.txt -o "
            "vyroci.txt"}},
       "ASCII with LF ends"},
      {"Jan Nov\xA0k              01.05.60\nEva                    12.03.80\n",
       {{1, "the lines end in LF alone, not CR LF: pripomen reads the file as one line and never "
            "reads the line after the first; " + LineEndConversion("vyroci.txt")}},
       "Kamenický with LF ends"},
      {DosText({Anniversary("Jan Novak", "01.05.60", ""), "Ren\xC3\xA9 Dvo\xC5\x99\xC3\xA1k          01.05.60"}),
       {{2, "the text is UTF-8, not Kamenický: pripomen shows \"René\" as \"Ren├ř\"; convert it with: "
            "pripomen-list import vyroci.txt -o vyroci.txt"}},
       "UTF-8 with CR LF ends"},
      {DosText({"Jan Nov\xE1k              01.05.60", "\x8Atefan                 01.05.60"}),
       {{1, "the text looks like Windows-1250, not Kamenický: pripomen shows \"Novák\" as \"Novßk\"; "
            + Latin2Conversion("vyroci.txt", CodePage::kWindows1250)}},
       "Windows-1250"},
      {DosText({"\xA9t\xECp\xE1n                 26.12.60"}),
       {{1, "the text looks like ISO-8859-2, not Kamenický: pripomen shows \"Štěpán\" as \"řt∞pßn\"; "
            + Latin2Conversion("vyroci.txt", CodePage::kLatin2)}},
       "ISO-8859-2"},
      {ReadFileBytes(kSampleList) +
           DosText({Anniversary("Hans Wei\xE1", "19.06.92", "22.06.00"), Anniversary("Bad date", "32.13.80", "")}),
       {{12, "birth date \"32.13\": there is no month 13; never shown"}},
       "Kamenický with a German ß, which is á in Windows-1250: the Czech letters decide, and "
       "every line is checked"},
      {DosText({Anniversary("Hans Wei\xE1", "19.06.92", ""), Anniversary("J\x81rgen Gro\xE1", "01.05.60", "")}),
       {}, "ü and ß alone: no Czech letter in any set, and ü is none in Windows-1250"},
      {DosText({Anniversary("\x8Aubo \x8Eller", "01.05.60", "")}),
       {}, "Ĺ and Ä, Š and Ž in Windows-1250: letters in both sets, so no telling them apart"},
      {DosText({kJan, Anniversary("\x8At\xECp\xE1n Dvo\xF8\xE1k", "26.12.60", "")}),
       {{2, "this line looks like Windows-1250 or ISO-8859-2, not Kamenický: pripomen shows "
            "\"Štěpán\" as \"Ĺt∞pßn\"; write it again with pripomen-list edit"}},
       "a line from Windows-1250 among Kamenický ones"},
      {DosText({"Jan Nov\xE1k              01.05.60", "\x8Atefan                 32.05.60"}),
       {{1, "the text looks like Windows-1250, not Kamenický: pripomen shows \"Novák\" as \"Novßk\"; "
            + Latin2Conversion("vyroci.txt", CodePage::kWindows1250)},
        {2, "birth date \"32.05\": May has no day 32; shown as 1 June, never on the day itself"}},
       "Windows-1250 keeps every column in its place: the dates are still checked"},
      {DosText({kJan, "Ren\xC3\xA9                   01.05.6", Anniversary("Eva", "1.5.60", "")}),
       {{2, "this line is UTF-8, not Kamenický: pripomen shows \"René\" as \"Ren├ř\"; write it "
            "again with pripomen-list edit"},
        {3, "birth date \"1.5.60\" is not in the list's columns; never shown; write it as "
            "\"01.05.60\" from column 24"}},
       "one UTF-8 line among Kamenický ones: the others are still checked"},
      {DosText({kJan}) + "\x1A" + DosText({kJan, "x"}),
       {{2, "a Ctrl-Z ends the list here: pripomen never reads the 2 lines of text after it"}},
       "a Ctrl-Z before the end"},
      {DosText({kJan}) + "\x1A\x1A\r\n", {}, "a Ctrl-Z at the end, as DOS editors left it"},
      {DosText({kJan + std::string(250, ' ') + "x"}),
       {{1, "the line is 293 characters long: pripomen reads only its first 255"}},
       "a line over 255 bytes"},
      {DosText({kJan, kJan + "\nb\nc", kJan + "\nb"}),
       {{2, "this line holds 2 more lines ended by LF alone, without CR: pripomen reads them as "
            "part of this one and never shows them"},
        {2, "a control character (0x0A, shown as ◙) in column 43 (and 1 more)"},
        {3, "this line holds 1 more line ended by LF alone, without CR: pripomen reads it as "
            "part of this one and never shows it"},
        {3, "a control character (0x0A, shown as ◙) in column 43"}},
       "LF ends inside a list with CR LF ends, past every field"},
      {"Jan\nNovak              19.06.80\r\nEva                    20.06.80\r\n",
       {{1, "a control character (0x0A, shown as ◙) in column 4"}},
       "an LF in a name is a character of the line, shown as its glyph"},
      {"Jan\nNovak              19.06.80\r\n",
       {{1, "a control character (0x0A, shown as ◙) in column 4"}},
       "one line that ends in CR LF: the file's lines do not end in LF alone"},
      {"Jan\nNovak              19.06.80\nEva                    20.06.80\nIva\r\n",
       {{1, "this line holds 2 more lines ended by LF alone, without CR: pripomen reads them as "
            "part of this one, in this line's columns from column 33 on"},
        {1, "a control character (0x0A, shown as ◙) in column 4 (and 2 more)"},
        {1, "name day \"a    \": the day is not in the form 07 or  7, the month is missing; never "
            "shown"}},
       "lines ended by LF after the name area: their bytes are this line's fields, their dates "
       "none of this line's"},
      {DosText({"Jan                    01.05.\nabcd24.04.00",
                "Eva                    01.05.60\nab25.04.", "Ivo                    01.05.60\n"}),
       {{1, "this line holds 1 more line ended by LF alone, without CR: pripomen reads it as "
            "part of this one, in this line's columns from column 31 on"},
        {1, "a control character (0x0A, shown as ◙) in column 30"},
        {1, "birth year \"◙abcd\": neither two digits, four digits nor left out; read as left "
            "out, so no age is shown"},
        {2, "this line holds 1 more line ended by LF alone, without CR: pripomen reads it as "
            "part of this one, in this line's columns from column 33 on"},
        {2, "a control character (0x0A, shown as ◙) in column 32"},
        {3, "a control character (0x0A, shown as ◙) in column 32"}},
       "bytes after an LF read as the name day, which pripomen shows; an LF before the CR"},
      {DosText({Anniversary("A", std::string("01.05.\x01") + "9", "")}),
       {{1, "a control character (0x01, shown as ☺) in column 30"},
        {1, "birth year \"☺9\": neither two digits, four digits nor left out; read as 1900"}},
       "a control character in the birth year is quoted as its glyph"},

      // Blanks and controls.
      {DosText({"Jan\tNov\xA0k\t\t01.05.60"}),
       {{1, "a tab in column 4: columns count characters and a tab is one; use blanks (and 2 "
            "more)"}},
       "tabs: nothing after them is in its column"},
      {DosText({Anniversary("Jan\x1B[1m", "01.05.60", "")}),
       {{1, "a control character (0x1B, shown as ←) in column 4"}}, "an escape in the name"},
      {DosText({Anniversary(std::string("A\0b", 3), "01.05.60", ""), Anniversary("B\x15", "01.05.60", ""),
                Anniversary(std::string("Jaroslava\0Nov\xA0\x87kov\xA0", 19), "01.05.60", "")}),
       {{1, "a control character (0x00, shown as a blank) in column 2"},
        {2, "a control character (0x15, shown as §) in column 2"},
        {3, "a control character (0x00, shown as a blank) in column 10"},
        {3, "the name \"Jaroslava Nováčková\" has 19 characters: it touches the phrase, which "
            "starts in column 20"}},
       "the two bytes whose glyphs stand for another byte too, as pripomen shows them"},

      // Names.
      {DosText({Anniversary(k19, "01.05.60", "")}),
       {{1, "the name \"Jaroslava Nováčková\" has 19 characters: it touches the phrase, which "
            "starts in column 20"}},
       "19 characters"},
      {DosText({Anniversary(k21, "01.05.60", "")}),
       {{1, "the name \"Jaroslava Nováčková M\" has 21 characters: the phrase in column 20 covers "
            "it from the 20th on, so it shows as \"Jaroslava Nováčková\""}},
       "21 characters"},
      {DosText({"Alexandra Nov\xA0kov\xA0-Dvo\xA9\xA0kov\xA0 01.05.60   24.06.00"}),
       {{1, "the name \"Alexandra Nováková-Dvořáková\" is longer than 23 characters: it runs into "
            "the date, which starts in column 24"}},
       "a name that runs into the date: its fields are not checked"},
      {DosText({"Otakar Vladim\xA1r Svoboda01.05.60"}),
       {{1, "the name \"Otakar Vladimír Svoboda\" has 23 characters: the phrase in column 20 covers "
            "it from the 20th on, so it shows as \"Otakar Vladimír Svo\""}},
       "23 characters and the date right after them"},
      {DosText({"Jan Nov\xA0k ze Lhoty 123401.05.60"}),
       {{1, "the name \"Jan Novák ze Lhoty 1234\" has 23 characters: the phrase in column 20 "
            "covers it from the 20th on, so it shows as \"Jan Novák ze Lhoty \""}},
       "23 characters ending in a digit, and the date right after them"},
      {DosText({"Name that is definitely too long 19.06.92"}),
       {{1, "the name \"Name that is definitely too long\" is longer than 23 characters: it runs "
            "into the date, which starts in column 24"}},
       "a long name with a blank after its 23rd character: no date is taken from its words"},
      {DosText({"Otakar Vladim\xA1r Svobod\xA0 X 01.05.60"}),
       {{1, "the name \"Otakar Vladimír Svobodá X\" is longer than 23 characters: it runs into "
            "the date, which starts in column 24"}},
       "an initial after a name of 23 characters"},

      // Dates.
      {DosText({Anniversary("A", "7 .05.60", "")}),
       {{1, "birth date \"7 .05\": the day is not in the form 07 or  7; shown as 30 April"}},
       "a left-aligned day reads as 0"},
      {DosText({Anniversary("A", "07.5 .60", "")}),
       {{1, "birth date \"07.5 \": the month is not in the form 07 or  7; never shown"}},
       "a left-aligned month"},
      {DosText({Anniversary("A", "+7.05.60", "")}),
       {{1, "birth date \"+7.05\": the day is not in the form 07 or  7; read as 7 May"}},
       "a sign: the run still reads it"},
      {DosText({Anniversary("A", "07.13.60", "")}),
       {{1, "birth date \"07.13\": there is no month 13; shown as 7 January, never on the day "
            "itself"}},
       "month 13: shown only at the end of December"},
      {DosText({Anniversary("A", "07.00.60", "")}),
       {{1, "birth date \"07.00\": there is no month 0; never shown"}}, "month 0"},
      {DosText({Anniversary("A", "31.04.60", "")}),
       {{1, "birth date \"31.04\": April has no day 31; shown as 1 May, never on the day itself"}},
       "a day the month never has"},
      {DosText({Anniversary("A", "00.03.60", "")}),
       {{1, "birth date \"00.03\": March has no day 0; shown as 28 or 29 February"}},
       "day 0 is the last day of the month before"},
      {DosText({Anniversary("A", "29.02.60", ""), Anniversary("A", "30.02.60", "")}),
       {{2, "birth date \"30.02\": February has no day 30; shown as 1 or 2 March, never on the "
            "day itself"}},
       "29 February is a day; 30 February is not"},
      {DosText({Anniversary("A", "45.05.60", "")}),
       {{1, "birth date \"45.05\": May has no day 45; never shown"}}, "a day too far"},
      {DosText({NameArea("A") + "12."}),
       {{1, "birth date \"12.\": the month is missing; never shown"}}, "a month cut off"},
      {DosText({Anniversary("A", "12.3.1980", "")}),
       {{1, "birth date \"12.3.1980\" is not in the list's columns; never shown; write it as "
            "\"12.03.1980\" from column 24"}},
       "a date written the usual way"},
      {DosText({Anniversary("A", "01.05.60", "24.6.")}),
       {{1, "name day \"24.6.\" is not in the list's columns; never shown; write it as \"24.06.\" from column 35"}},
       "a name day written the usual way"},
      {DosText({"Eva Early             19.06.80   22.06.00"}),
       {{1, "birth date \"19.06.80\" is not in the list's columns; never shown; write it as "
            "\"19.06.80\" from column 24"},
        {1, "name day \"22.06.00\" is not in the list's columns; never shown; write it as "
            "\"22.06.\" from column 35"}},
       "both dates one column early: the birth date's first digit is no part of the name"},
      {DosText({"Eva 19.06.80", NameArea("Eva") + " 01.05.60",
                NameArea("Eva") + "01.05.60  24.06.00", "Karel 1.5. Nov\xA0k       01.05.60",
                NameArea("Eva") + "           24.06.00", NameArea("Eva") + "32.13.80 x"}),
       {{1, "birth date \"19.06.80\" is not in the list's columns; never shown; write it as "
            "\"19.06.80\" from column 24"},
        {2, "birth date \"01.05.60\" is not in the list's columns; never shown; write it as "
            "\"01.05.60\" from column 24"},
        {3, "name day \"24.06.00\" is not in the list's columns; never shown; write it as "
            "\"24.06.\" from column 35"},
        {6, "birth date \"32.13\": there is no month 13; never shown"}},
       "a date out of its columns is the first or second of the line, never a date in the name, "
       "and a name day alone stays one"},
      {DosText({NameArea("Eva") + " 32.13.80", NameArea("Eva") + " 01.05.196",
                NameArea("Eva") + "01.05.60 24.06.100"}),
       {{1, "birth date \"32.13.80\" is not in the list's columns, and there is no month 13; "
            "never shown"},
        {2, "birth date \"01.05.196\" is not in the list's columns, and its year is neither two "
            "digits nor four; never shown"},
        {3, "name day \"24.06.100\" is not in the list's columns; never shown; write it as "
            "\"24.06.\" from column 35"}},
       "a date out of place that is no date; a name day's year is never read"},
      {DosText({Anniversary("A", "01.05.196", ""), Anniversary("B", "01.05.xx", ""),
                Anniversary("C", "01.05.19601", ""), Anniversary("Eva", "19.06.20055", "24.06.00"),
                Anniversary("D", "01.05.  12", ""), NameArea("E") + "01.05.196 24.06.00"}),
       {{1, "birth year \"196\": neither two digits, four digits nor left out; read as 1919"},
        {2, "birth year \"xx\": neither two digits, four digits nor left out; read as left out, so "
            "no age is shown"},
        {3, "birth year \"19601\": neither two digits, four digits nor left out; read as 1960"},
        {4, "birth year \"20055\": neither two digits, four digits nor left out; read as 2005"},
        {5, "birth year \"  12\": neither two digits, four digits nor left out; read as left out, "
            "so no age is shown"},
        {6, "birth year \"196\": neither two digits, four digits nor left out; read as 1919"},
        {6, "name day \"24.06.00\" is not in the list's columns; never shown; write it as "
            "\"24.06.\" from column 35"}},
       "birth years: the quote holds every digit that is written, and no more"},
      {DosText({"Josef", "", "   ", NameArea("Karel") + std::string(20, ' ') + "xx"}),
       {{1, "no date: pripomen shows nothing for this line; the birth date starts in column 24, "
            "the name day in column 35"},
        {4, "no date: pripomen shows nothing for this line; the birth date starts in column 24, "
            "the name day in column 35"}},
       "lines without a date; blank lines are fine"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    ExpectFindings(c.want, Check(c.list, ListKind::kAnniversaries));
  }
}

// Advice names the list as the user did, but a relative path that starts with "-" would be taken
// for an option by every command in it (iconv -o/vyroci.txt writes /vyroci.txt).
TEST(CheckList, AdvisesCommandsThatTakeTheListForNoOption) {
  struct Case {
    std::string list;
    std::string shown;
    std::string want;
    const char* why;
  };
  const Case kCases[] = {
      {"Jan Novak              01.05.60\nEva                    12.03.80\n", "-o/vyroci.txt",
       "the lines end in LF alone, not CR LF: pripomen reads the file as one line and never reads "
       "the line after the first; convert it with: pripomen-list import " +
           PathWord("-o/vyroci.txt") + " -o " + PathWord("-o/vyroci.txt"),
       "the import that mends it"},
      {"Jan Nov\xA0k              01.05.60\nEva                    12.03.80\n", "-o/vyroci.txt",
       "the lines end in LF alone, not CR LF: pripomen reads the file as one line and never reads "
       "the line after the first; " + LineEndConversion("-o/vyroci.txt"),
       "the line ends"},
      {DosText({"Jan Nov\xE1k              01.05.60", "\x8Atefan                 01.05.60"}),
       "-o/vyroci.txt",
       "the text looks like Windows-1250, not Kamenický: pripomen shows \"Novák\" as \"Novßk\"; " +
           Latin2Conversion("-o/vyroci.txt", CodePage::kWindows1250),
       "the conversion"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    FixtureDir dir;
    dir.Write("vyroci.txt", c.list);
    ExpectFindings({{1, c.want}}, CheckList(dir.At("vyroci.txt"), ListKind::kAnniversaries, c.shown));
  }
}

TEST(CheckList, ReadsTheNameDayListInItsColumns) {
  struct Case {
    std::string list;
    std::vector<Want> want;
    const char* why;
  };
  const Case kCases[] = {
      {DosText({NameDay("Adam a Eva", "24.12.00"), NameDay("Karina", " 2.01.")}), {}, "good"},
      {DosText({NameDay("X", "30.02.00")}),
       {{1, "date \"30.02\": February has no day 30; shown as 1 or 2 March, never on the day "
            "itself"}},
       "a day February never has, in a 2-day window"},
      {DosText({NameArea("Y") + "24.12.00"}),
       {{1, "date \"24.12.00\" is not in the list's columns; never shown; write it as \"24.12.\" "
            "from column 25"}},
       "the date one column early"},
      {DosText({"Den boje za svobodu a demokracii 17.11.00"}),
       {{1, "the name \"Den boje za svobodu a demokracii\" is longer than 23 characters: it runs "
            "into the date, which starts in column 25"}},
       "a holiday's long name"},
      {DosText({"Karina"}),
       {{1, "no date: pripomen shows nothing for this line; the date starts in column 25"}},
       "no date"},
      {DosText({"Abcdefghij Klmnopqrstuvx01.05.60", "Abcdefghij Klmnopqrstu x01.05.60"}),
       {{1, "the name \"Abcdefghij Klmnopqrstuvx\" has 24 characters: pripomen reads only the first "
            "23, and the phrase in column 20 covers it from the 20th on, so it shows as "
            "\"Abcdefghij Klmnopqr\""},
        {2, "the name \"Abcdefghij Klmnopqrstu x\" has 24 characters: pripomen reads only the first "
            "23, and the phrase in column 20 covers it from the 20th on, so it shows as "
            "\"Abcdefghij Klmnopqr\""}},
       "a 24th character in column 24, which nothing reads: the date is in its place"},
      {DosText({"Abcdefghij Klmnopqrstuvx 01.05.60"}),
       {{1, "the name \"Abcdefghij Klmnopqrstuvx\" has 24 characters: pripomen reads only the first "
            "23, and the phrase in column 20 covers it from the 20th on, so it shows as "
            "\"Abcdefghij Klmnopqr\""},
        {1, "date \"01.05.60\" is not in the list's columns; never shown; write it as \"01.05.\" "
            "from column 25"}},
       "24 characters and the date a column late"},
      {DosText({NameArea("Karina") + "x02.01.00"}), {},
       "a mark in column 24, far from the name: no part of it, and never read"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    ExpectFindings(c.want, Check(c.list, ListKind::kNameDays));
  }
}

TEST(CheckList, FindsNothingInTheShippedLists) {
  const std::string examples = PRIPOMEN_SOURCE_DIR "/examples/";
  EXPECT_TRUE(CheckList(examples + "vyroci.txt", ListKind::kAnniversaries, "vyroci.txt").empty());
  EXPECT_TRUE(CheckList(examples + "svatky.txt", ListKind::kNameDays, "svatky.txt").empty());
}

}  // namespace
}  // namespace lists

namespace lists {
namespace {

TEST(CheckList, FlagsATwoDigitYearThatMakesSomeoneACenturyOld) {
  struct Case {
    std::string birth;
    int this_year;
    std::vector<Want> want;
    const char* why;
  };
  const Case kCases[] = {
      {"17.03.05", 2026,
       {{1, "birth year \"05\": read as 1905, 121 years ago; for 2005 write 2005"}},
       "a child's year in two digits"},
      {"17.03.26", 2026,
       {{1, "birth year \"26\": read as 1926, 100 years ago; for 2026 write 2026"}},
       "100 exactly"},
      {"17.03.27", 2026, {}, "99 years: may well be meant"},
      {"17.03.00", 1999, {}, "in 1999, 1900 is 99 years ago"},
      {"17.03.00", 2001, {{1, "birth year \"00\": read as 1900, 101 years ago; for 2000 write 2000"}},
       "the year turns"},
      {"17.03.1905", 2026, {}, "four digits are meant as written"},
      {"17.03.", 2026, {}, "no year"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    FixtureDir dir;
    dir.Write("vyroci.txt", DosText({Anniversary("Eva", c.birth, "24.12.00")}));
    ExpectFindings(c.want, CheckList(dir.At("vyroci.txt"), ListKind::kAnniversaries, "vyroci.txt",
                                     c.this_year));
  }
}

}  // namespace
}  // namespace lists
