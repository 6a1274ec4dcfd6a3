// The built pripomen-list importing what people write: lines written the natural way, an address
// book of a phone, a spreadsheet saved by a real spreadsheet program; and pripomen on the list.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/fixture_dir.h"
#include "tests/list_tool.h"
#include "tests/lists.h"
#include "tests/program.h"

namespace {

// Runs the import command as a separate process on files put into a fixture folder, then compares
// exit status, messages and the bytes of the resulting list. ListImport supplies the launches:
// Import and Check pin the date, because two-digit years and "tomorrow" depend on it, and Err
// builds the expected messages. ListAdding derives from it and adds text on standard input and a
// choice of message language, for imports into a list that may exist already. A test writes its
// inputs first, runs the tool, and reads the list back from the folder or from standard output;
// some go on to run check or pripomen over the result. Expected messages are in UTF-8, while
// expected lists are spelled in Kamenický bytes, as \xA0 for á.
const std::string kExamples = PRIPOMEN_SOURCE_DIR "/examples";
// The tail of the tool's message about a bad date, kept apart from the test that appends it. It is
// compared byte for byte, so a new wording in the tool has to be copied here.
constexpr char kDateForms[] =
    "a date is written 25.12.1987, 25. 12. 1987, 25.12.87, 25.12., 1987-12-25 or --12-25";

// Base of both groups of tests. Its launches name their files by full path inside dir_, so a test
// depends on what it wrote there itself.
class ListImport : public ::testing::Test {
 protected:
  // GTEST_SKIP returns from SetUp and keeps the test body from running, so the guards come before
  // anything is created. ListAdding inherits this, and its tests are skipped under the same
  // conditions.
  void SetUp() override {
    // The year of a two-digit date is today's: the tool runs on a fixed date.
    if (PRIPOMEN_SANITIZED) GTEST_SKIP() << "the sanitizer build runs no program under libfaketime";
    // The dates are pinned through libfaketime. Without it the expected ages and centuries would
    // hold only in the year they were written for.
    if (!HaveFaketime()) GTEST_SKIP() << "libfaketime is not installed (Debian package faketime)";
    // The member merely names the folder; it has to exist before a launch hands it over as TMPDIR.
    std::filesystem::create_directory(temporary_);
  }

  // Puts "import" in front, so args holds just options and paths, which the tests give in either
  // order. Without -o the list comes back in the outcome's out. The default date has birthdays
  // arranged around it: 13 March is tomorrow and 14 March the day after.
  ToolOutcome Import(std::vector<std::string> args, const std::string& date = "2026-03-12") {
    ToolLaunch launch;
    launch.args = {"import"};
    launch.args.insert(launch.args.end(), args.begin(), args.end());
    launch.env = {{"TMPDIR", temporary_}};
    launch.date = date;
    return RunTool(launch);
  }

  // Checks the whole folder rather than one file, on the same date as Import's default, so that a
  // list is judged in the year it was written in.
  ToolOutcome Check() {
    ToolLaunch launch;
    launch.args = {"check", dir_.path()};
    launch.date = "2026-03-12";
    return RunTool(launch);
  }

  // Builds the complete error output: the program's prefix before each message and a line end
  // after it. Comparing against it with EXPECT_EQ fixes the order of the messages too, and an
  // extra message fails the test.
  std::string Err(const std::vector<std::string>& lines) {
    std::string err;
    for (const std::string& line : lines) err += "pripomen-list: " + line + "\n";
    return err;
  }

  // googletest makes a new fixture object for each test, so no test sees another's files.
  FixtureDir dir_;
  // Initialized from dir_, so it must stay declared after it: members are constructed in the order
  // of their declaration.
  std::string temporary_ = dir_.At("tmp");
};

// One line for each separator and date form: spaces with both dates, a comma with a two-digit
// year, a semicolon with an ISO date, a TAB with no year. The last line is already laid out in
// columns and must not be counted as natural text.
TEST_F(ListImport, ReadsLinesWrittenTheNaturalWayBesideColumnText) {
  dir_.Write("mine.txt",
             "# Rodina\n"
             "Jan Novák 25.12.1987 24.06.\n"
             "Šárka Nová, 14. 3. 05\n"
             "Petr;1987-06-28\n"
             "Eva\t--03-13\n" +
                 Typed("Jan Novák", "25.12.1987", "24.06.00") + "\n");
  // pripomen is run over this folder further down, so the calendar is put beside the list. Other
  // tests expect Eva's name day from an import with no svatky.txt in the folder.
  dir_.Write("svatky.txt", ReadFileBytes(kExamples + "/svatky.txt"));
  const std::string mine = dir_.At("mine.txt");
  const ToolOutcome imported = Import({mine, "-o", dir_.path()});
  EXPECT_EQ(0, imported.status);
  // Four natural lines are counted, without the comment and the column line. Three name days come
  // from the calendar, for Šárka, Petr and Eva, as Jan's was written. The "6 in all" takes in the
  // comment line beside the five people.
  EXPECT_EQ(Err({mine + ":3: 14. 3. 05: the year 05 is taken as 2005; for 1905 write 1905",
                 mine + ":4: Petr: name day 22.02, in the calendar also 29.06 (--name-day "
                        "Petr=29.06 takes that for every Petr)",
                 "4 lines written the natural way taken, 0 skipped; 3 name days from the "
                 "calendar",
                 "wrote " + dir_.At("vyroci.txt") + ": 6 in all"}),
            imported.err);
  // A year of the last century is written in two digits and a later one in four: 1987 becomes 87,
  // 2005 stays 2005, and Eva's date without a year ends in its dot. The last line keeps its 1987
  // because column text is taken as it stands, which is why the two Jans differ.
  EXPECT_EQ(DosText({"# Rodina", Anniversary("Jan Nov\xA0k", "25.12.87", "24.06.00"),
                     Anniversary("\x9B\xA0rka Nov\xA0", "14.03.2005", "30.06.00"),
                     Anniversary("Petr", "28.06.87", "22.02.00"),
                     Anniversary("Eva", "13.03.", "24.12.00"),
                     Anniversary("Jan Nov\xA0k", "25.12.1987", "24.06.00")}),
            ReadFileBytes(dir_.At("vyroci.txt")));

  // What was read is what pripomen shows.
  Launch launch;
  // The same day as the import, so the ages are fixed: Šárka, born 14.03.2005, is 21 in two days.
  launch.date = "2026-03-12";
  launch.args = {dir_.path()};
  const Outcome shown = RunProgram(launch);
  EXPECT_EQ(0, shown.status);
  EXPECT_NE(std::string::npos, shown.out.find("Šárka Nová         má pozítří     21. narozeniny\n"))
      << shown.out;
  // Eva's date has no year, so no number stands before "narozeniny".
  EXPECT_NE(std::string::npos, shown.out.find("Eva                má zítra       narozeniny\n"))
      << shown.out;

  // The other of Petr's days, chosen.
  const ToolOutcome chosen = Import({"--name-day", "Petr=29.06", mine});
  EXPECT_EQ(0, chosen.status);
  // No -o here, so the list is looked for on standard output and the one written above is left
  // alone. With the day chosen, the note about Petr's two days must be gone as well.
  EXPECT_NE(std::string::npos, chosen.out.find(Anniversary("Petr", "28.06.87", "29.06.00")));
  EXPECT_EQ(std::string::npos, chosen.err.find("Petr:")) << chosen.err;
  const ToolOutcome wrong = Import({"--name-day", "Petr=01.01", mine});
  // Status 2 goes with a request that is refused as a whole, such as a bad option or an unusable
  // file. Lines that cannot be read, and findings of check, give 1.
  EXPECT_EQ(2, wrong.status);
  EXPECT_EQ(Err({"--name-day Petr=01.01: the calendar gives Petr no name day on 01.01; it gives "
                 "22.02, 29.06"}),
            wrong.err);
}

// The same input is read in three different years, to show that the border between the centuries
// moves with today's date. A two-digit year up to the current one belongs to this century and a
// greater one to the last: in 2026, 26 is 2026 and 27 is 1927.
TEST_F(ListImport, ReadsATwoDigitYearByTodaysYear) {
  dir_.Write("mine.txt", "Eva 1.1.26\nAda 1.1.27\n");
  struct Case {
    const char* date;
    // Shows the century by the list's own form: "01.01.2026" is this century, "01.01.26" is 1926.
    // Ada has no name day, so her line ends after the date of birth.
    std::string list;
    const char* why;
  };
  const Case kCases[] = {
      {"2026-03-12",
       DosText({Anniversary("Eva", "01.01.2026", "24.12.00"), PaddedName("Ada") + "01.01.27"}),
       "26 is this year, 27 the last century's"},
      {"2027-03-12",
       DosText({Anniversary("Eva", "01.01.2026", "24.12.00"), PaddedName("Ada") + "01.01.2027"}),
       "a year on, 27 is this year"},
      {"2025-03-12",
       DosText({Anniversary("Eva", "01.01.26", "24.12.00"), PaddedName("Ada") + "01.01.27"}),
       "a year before, 26 is the last century's too"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const ToolOutcome imported = Import({dir_.At("mine.txt")}, c.date);
    EXPECT_EQ(0, imported.status) << imported.err;
    EXPECT_EQ(c.list, imported.out);
  }
}

// One bad line is enough to stop the import: the fourth line is good, yet nothing is written. The
// three bad ones are reported in a single run, not just the first.
TEST_F(ListImport, RefusesNaturalLinesItCannotReadWithTheirColumn) {
  dir_.Write("vyroci.txt", DosText({Anniversary("Jan Nov\xA0k", "01.05.60", "24.06.00")}));
  dir_.Write("mine.txt", "Eva 31.04.1990\nJan Novák 25.12.1987 x\n25.12.1987\nOk 1.1.1990\n");
  const std::string mine = dir_.At("mine.txt");
  const ToolOutcome imported = Import({"-o", dir_.At("vyroci.txt"), mine});
  EXPECT_EQ(1, imported.status);
  // Columns count from 1 and in characters, not bytes. In "Jan Novák 25.12.1987 x" the date starts
  // at 11 and the x stands at 22; counted in bytes it would be 23, since á takes two in UTF-8.
  EXPECT_EQ(Err({mine + ":1:5: date of birth \"31.04.1990\": April 1990 has no day 31; " + kDateForms,
                 mine + ":2:22: \"x\" after the date of birth; a line is a name, its date of "
                        "birth and maybe its name day, as \"Jan Novák 25.12.1987 24.06.\"",
                 mine + ":3:1: no name before the date; a line is a name, its date of birth and "
                        "maybe its name day, as \"Jan Novák 25.12.1987 24.06.\"",
                 "nothing written"}),
            imported.err);
  // The earlier list must survive a failed import byte for byte.
  EXPECT_EQ(DosText({Anniversary("Jan Nov\xA0k", "01.05.60", "24.06.00")}),
            ReadFileBytes(dir_.At("vyroci.txt")));
}

// A child's year in two digits reads as the last century's: check says so, by today's year.
TEST_F(ListImport, CheckFlagsATwoDigitYearACenturyBack) {
  // In a list, 05 means 1905, unlike in natural text, where the import takes it as 2005. On the
  // pinned date that makes 2026 - 1905 = 121 years. Jan's 60 must raise no finding, and comparing
  // the whole output shows that it does not.
  dir_.WriteLists(DosText({Anniversary("Eli\xA8ka", "17.03.05", "05.10.00"),
                           Anniversary("Jan", "01.05.60", "24.06.00")}),
                  ReadFileBytes(kExamples + "/svatky.txt"));
  const ToolOutcome checked = Check();
  EXPECT_EQ(1, checked.status);
  EXPECT_EQ(dir_.At("vyroci.txt") +
                ":1: birth year \"05\": read as 1905, 121 years ago; for 2005 write 2005\n",
            checked.out);
}

// Every line of an exported list holds its dates in the columns: none is read as natural text.
TEST_F(ListImport, TakesExportedListsBackAsTheyWere) {
  // Both kinds of list go through the same round trip: export to UTF-8 text, import of that text,
  // and a comparison with the original bytes.
  for (const char* list : {"vyroci.txt", "svatky.txt"}) {
    SCOPED_TRACE(list);
    // The sample's people, and the calendar, which the build lays out by the format.
    const std::string original =
        std::string(list) == "vyroci.txt" ? SampleList() : ReadFileBytes(kExamples + "/" + list);
    dir_.Write(list, original);
    ToolLaunch exported;
    exported.args = {"export", dir_.At(list)};
    const ToolOutcome text = RunTool(exported);
    // An assertion that stops the test, because importing the text of a failed export would only
    // add a misleading second failure.
    ASSERT_EQ(0, text.status) << text.err;
    dir_.Write("exported.txt", text.out);
    const ToolOutcome imported = Import({dir_.At("exported.txt")});
    EXPECT_EQ(0, imported.status);
    // Natural lines would bring a summary, as "4 lines written the natural way taken"; silence
    // shows that the columns were recognized throughout.
    EXPECT_EQ("", imported.err);
    EXPECT_EQ(original, imported.out);
  }
}

// A phone's address book comes in whole: letters Kamenický lacks replaced, emoji dropped, long
// names shortened; and check finds nothing in what it wrote.
TEST_F(ListImport, TakesAPhoneBookWholeAndCheckFindsNothing) {
  // Wraps the given lines in a minimal card. Two lines precede them and one follows, and the line
  // numbers in the messages below depend on that.
  auto card = [](const std::string& lines) {
    return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + lines + "END:VCARD\r\n";
  };
  // Each card is there for one difficulty: an emoji after a name, a letter without an equivalent,
  // a near letter, ß, a name too long, a name with no usable letter, and a name with two name
  // days.
  dir_.Write("phone.vcf",
             card("FN:Maminka ❤️\r\nBDAY:1960-05-01\r\n") +
                 card("N:Kowalski;Łukasz;;;\r\nFN:Łukasz Kowalski\r\nBDAY:1985-03-13\r\n") +
                 card("FN:Zoltán Kővári\r\nBDAY:1970-02-03\r\n") +
                 card("FN:Claudia Weiß\r\nBDAY:--03-14\r\n") +
                 card("N:Nováková-Dvořáková;Alexandra;Marie;Ing.;\r\n"
                      "FN:Ing. Alexandra Marie Nováková-Dvořáková\r\nBDAY:2001-09-09\r\n") +
                 card("FN:🎂🎉\r\nBDAY:1999-01-01\r\n") +
                 card("FN:Petr Svoboda\r\nBDAY:1950-06-29\r\n"));
  dir_.Write("svatky.txt", ReadFileBytes(kExamples + "/svatky.txt"));
  const std::string phone = dir_.At("phone.vcf");
  const ToolOutcome imported = Import({phone, "-o", dir_.path()});
  EXPECT_EQ(0, imported.status);
  EXPECT_EQ(
      Err({phone + ":3: the name \"Maminka ❤️\" is written \"Maminka\": Kamenický lacks ❤ "
                   "(U+2764) and U+FE0F",
           phone + ":3: no name day for \"Maminka ❤️\": \"Maminka\" is not in the calendar",
           phone + ":9: the name \"Łukasz Kowalski\" is written \"Lukasz Kowalski\": Kamenický "
                   "lacks Ł (U+0141)",
           phone + ":9: no name day for \"Łukasz Kowalski\": \"Łukasz\" is not in the calendar",
           phone + ":14: the name \"Zoltán Kővári\" is written \"Zoltán Kövári\": Kamenický "
                   "lacks ő (U+0151)",
           phone + ":14: no name day for \"Zoltán Kővári\": \"Zoltán\" is not in the calendar",
           phone + ":19: the name \"Claudia Weiß\" is written \"Claudia Weiss\": Kamenický "
                   "lacks ß (U+00DF)",
           phone + ":19: no name day for \"Claudia Weiß\": \"Claudia\" is not in the calendar",
           phone + ":25: the name \"Ing. Alexandra Marie Nováková-Dvořáková\" is shortened to "
                   "\"Alexandra Nováková\", where a word of it ends",
           phone + ":30: the name \"🎂🎉\" has no letter a list can hold; it is left out",
           phone + ":35: Petr Svoboda: name day 22.02, in the calendar also 29.06 (--name-day "
                   "Petr=29.06 takes that for every Petr)",
           "6 contacts taken, 1 skipped (no letter of the name in Kamenický); 4 got no name day",
           "wrote " + dir_.At("vyroci.txt") + ": 6 in all"}),
      imported.err);
  // The four people without a name day end after the date of birth. The card with nothing but
  // emoji leaves no line behind, not even an empty one.
  EXPECT_EQ(DosText({PaddedName("Maminka") + "01.05.60", PaddedName("Lukasz Kowalski") + "13.03.85",
                     PaddedName("Zolt\xA0n K\x94v\xA0ri") + "03.02.70",
                     PaddedName("Claudia Weiss") + "14.03.",
                     Anniversary("Alexandra Nov\xA0kov\xA0", "09.09.2001", "21.04.00"),
                     Anniversary("Petr Svoboda", "29.06.50", "22.02.00")}),
            ReadFileBytes(dir_.At("vyroci.txt")));
  // What the import writes must pass the tool's own check: status 0 and no output.
  const ToolOutcome checked = Check();
  EXPECT_EQ(0, checked.status) << checked.out;
  EXPECT_EQ("", checked.out);

  // A replaced letter must not disturb the columns or the age: Lukasz, born in 1985, is 41
  // tomorrow.
  Launch launch;
  launch.date = "2026-03-12";
  launch.args = {dir_.path()};
  const Outcome shown = RunProgram(launch);
  EXPECT_NE(std::string::npos, shown.out.find("Lukasz Kowalski    má zítra       41. narozeniny\n"))
      << shown.out;
  EXPECT_NE(std::string::npos, shown.out.find("Claudia Weiss      má pozítří     narozeniny\n"))
      << shown.out;
}

// Address books joined with cat, one without a line end at its end, in UTF-8 and in UTF-16
// with and without a mark: every card is its own person, each in its own encoding.
TEST_F(ListImport, ReadsJoinedAddressBooksCardByCardInTheirOwnEncodings) {
  // Widens ASCII to UTF-16 by putting a zero byte before or after each character. It cannot make
  // other letters, which is why the Cyrillic name is spelled out in bytes.
  const auto utf16 = [](const std::string& ascii, bool big_endian) {
    std::string bytes;
    for (const char c : ascii) bytes += big_endian ? std::string{'\0', c} : std::string{c, '\0'};
    return bytes;
  };
  // No line end after END:VCARD, so in the joined file the next BEGIN:VCARD stands on the same
  // line. There is no birthday either, so this person is skipped each time.
  dir_.Write("doug.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Doug White\r\nEND:VCARD");
  dir_.Write("greg.vcf",
             "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Greg Dartmouth\r\nBDAY:1960-09-10\r\nEND:VCARD\r\n");
  // The length 22 is needed: the space between the two names has a zero high byte, and a string
  // built without a length would stop there. It is 4 letters, a space and 6 letters at two bytes
  // each.
  dir_.Write("ivan.vcf",  // Иван Петров, written as iconv -t UTF-16 writes it: LE with its mark
             "\xFF\xFE" + utf16("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:", false) +
                 std::string("\x18\x04\x32\x04\x30\x04\x3D\x04 \0\x1F\x04\x35\x04\x42\x04\x40\x04"
                             "\x3E\x04\x32\x04", 22) +
                 utf16("\r\nBDAY:1990-02-01\r\nEND:VCARD\r\n", false));
  // Big-endian, with no mark and no line end: the change of byte order has to be noticed from the
  // card's own bytes.
  dir_.Write("eva.vcf", utf16("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Eva\r\nBDAY:--12-24\r\nEND:VCARD", true));
  // The first two books come again at the end, so the encoding also has to change back from UTF-16
  // to UTF-8.
  const std::string joined = ReadFileBytes(dir_.At("doug.vcf")) + ReadFileBytes(dir_.At("greg.vcf")) +
                             ReadFileBytes(dir_.At("ivan.vcf")) + ReadFileBytes(dir_.At("eva.vcf")) +
                             ReadFileBytes(dir_.At("doug.vcf")) + ReadFileBytes(dir_.At("greg.vcf"));
  dir_.Write("all.vcf", joined);
  const std::string all = dir_.At("all.vcf");
  const ToolOutcome imported = Import({all, "-o", dir_.At("vyroci.txt")});
  EXPECT_EQ(0, imported.status) << imported.err;
  // Line numbers run on through the joined file whatever the encoding. Doug's last line is 4 and
  // also holds the start of Greg's card, which puts Greg's FN on 6; the second Doug begins on 18,
  // where Eva's card ends.
  EXPECT_EQ(Err({all + ":6: no name day for \"Greg Dartmouth\": \"Greg\" is not in the calendar",
                 all + ":9: a card in UTF-16 after cards in UTF-8; each part is read in its own",
                 all + ":11: the name \"Иван Петров\" is written \"Ivan Petrov\", in Czech "
                       "transcription",
                 all + ":14: a card in UTF-16 BE after cards in UTF-16 LE; each part is read in "
                       "its own",
                 all + ":18: a card in UTF-8 after cards in UTF-16; each part is read in its own",
                 all + ":23: no name day for \"Greg Dartmouth\": \"Greg\" is not in the calendar",
                 "4 contacts taken, 2 skipped (no birthday); 2 got no name day",
                 "wrote " + dir_.At("vyroci.txt") + ": 4 in all"}),
            imported.err);
  // Greg is listed twice, because his card is in the input twice and this import makes a new list.
  // Ivan's name day is found under the transcribed name.
  EXPECT_EQ(DosText({PaddedName("Greg Dartmouth") + "10.09.60",
                     Anniversary("Ivan Petrov", "01.02.90", "25.06.00"),
                     Anniversary("Eva", "24.12.", "24.12.00"), PaddedName("Greg Dartmouth") + "10.09.60"}),
            ReadFileBytes(dir_.At("vyroci.txt")));
}

// A sheet made here, saved as CSV by LibreOffice in each character set and separator it offers
// for Czech users, and imported.
TEST_F(ListImport, ReadsASpreadsheetAsLibreOfficeSavesIt) {
  // Run by its full path, so the test looks for it there and is skipped when the file is missing
  // or not executable.
  const std::string soffice = "/usr/bin/soffice";
  if (access(soffice.c_str(), X_OK) != 0) {
    GTEST_SKIP() << "LibreOffice is not installed (Debian package libreoffice-calc-nogui)";
  }
  auto text = [](const std::string& value) {
    return "<table:table-cell office:value-type=\"string\"><text:p>" + value +
           "</text:p></table:table-cell>";
  };
  // The cell holds the date as an ISO value and the dmy style gives it the day.month.year layout;
  // shown is the same date as already formatted text.
  auto date = [](const std::string& iso, const std::string& shown) {
    return "<table:table-cell table:style-name=\"dmy\" office:value-type=\"date\" "
           "office:date-value=\"" + iso + "\"><text:p>" + shown + "</text:p></table:table-cell>";
  };
  auto row = [](const std::string& cells) { return "<table:table-row>" + cells + "</table:table-row>"; };
  // A flat OpenDocument file is one XML text, so the sheet can be written here without a zip
  // archive. First name and surname are in separate columns for the import to join. Šárka's
  // surname holds a semicolon and quotes, Jan brings his own name day, and the last row has no
  // birthday.
  dir_.Write(
      "people.fods",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
      "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" "
      "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" office:version=\"1.2\" "
      "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">"
      "<office:automatic-styles><number:date-style style:name=\"D\">"
      "<number:day number:style=\"long\"/><number:text>.</number:text>"
      "<number:month number:style=\"long\"/><number:text>.</number:text>"
      "<number:year number:style=\"long\"/></number:date-style>"
      "<style:style style:name=\"dmy\" style:family=\"table-cell\" style:data-style-name=\"D\"/>"
      "</office:automatic-styles><office:body><office:spreadsheet><table:table table:name=\"Lidé\">" +
          row(text("Jméno") + text("Příjmení") + text("Datum narození") + text("Svátek")) +
          row(text("Šárka") + text("Nová; \"Šíma\"") + date("2005-03-14", "14.03.2005") + text("")) +
          row(text("Jan") + text("Novák") + date("1987-12-25", "25.12.1987") + text("24.6.")) +
          row(text("Bez") + text("Data") + text("") + text("")) +
          "</table:table></office:spreadsheet></office:body></office:document>\n");
  // One expected list for all the cases: separator and character set may change the CSV but not
  // what is read from it.
  const std::string want =
      DosText({Anniversary("\x9B\xA0rka Nov\xA0; \"\x9B\xA1ma\"", "14.03.2005", "30.06.00"),
               Anniversary("Jan Nov\xA0k", "25.12.87", "24.06.00")});
  struct Case {
    const char* options;  // separator, quote, character set (76 UTF-8, 33 Windows-1250), from row 1
    const char* why;
  };
  const Case kCases[] = {
      {"59,34,76,1", "UTF-8, semicolons: a field holding one is quoted"},
      {"44,34,76,1", "UTF-8, commas"},
      {"9,34,33,1", "Windows-1250, TABs"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    // The converted file is called people.csv every time, so each case gets a folder of its own
    // and cannot read the file of the one before.
    const std::string out = dir_.At(std::string("csv-") + c.options);
    ToolLaunch save;
    save.binary = soffice;
    // A profile of its own in the fixture folder: nothing of the machine's is read or written.
    save.args = {"-env:UserInstallation=file://" + dir_.At("profile"), "--headless",
                 "--convert-to", std::string("csv:Text - txt - csv (StarCalc):") + c.options,
                 "--outdir", out, dir_.At("people.fods")};
    save.env = {{"HOME", dir_.path()}, {"TMPDIR", temporary_}};
    const ToolOutcome saved = RunTool(save);
    // Stops here if the conversion failed, since there would be no CSV to import.
    ASSERT_EQ(0, saved.status) << saved.err;
    const std::string csv = out + "/people.csv";
    const ToolOutcome imported = Import({csv});
    EXPECT_EQ(0, imported.status) << imported.err;
    EXPECT_EQ(want, imported.out);
    // The heading row is not counted among the rows, neither as taken nor as skipped. Šárka's is
    // the one name day looked up; Jan's came from the sheet.
    EXPECT_EQ(Err({"2 rows taken, 1 skipped (no birthday); 1 name day from the calendar"}),
              imported.err);
  }
}

// The workbook has to be recognized by its content: each one is imported under its usual name and
// again under a name with a misleading extension or none.
TEST_F(ListImport, TellsAWorkbookInOneLineWhateverItsName) {
  const std::string soffice = "/usr/bin/soffice";
  if (access(soffice.c_str(), X_OK) != 0) {
    GTEST_SKIP() << "LibreOffice is not installed (Debian package libreoffice-calc-nogui)";
  }
  // The source of the three workbooks; LibreOffice converts it to each format in turn.
  dir_.Write("lide.csv", "Jméno;Datum narození\nJan Novák;25.12.1987\nEva Malá;03.04.1960\n");
  struct Case {
    const char* format;
    const char* renamed;  // the same file under a name that says nothing
    const char* what;
  };
  const Case kCases[] = {
      {"xlsx", "narozeniny.dat", "an Excel workbook (.xlsx)"},
      {"ods", "narozeniny.txt", "a LibreOffice Calc spreadsheet (.ods)"},
      {"xls", "narozeniny", "an Excel 97-2003 workbook (.xls)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.format);
    ToolLaunch save;
    save.binary = soffice;
    // A profile of its own in the fixture folder: nothing of the machine's is read or written.
    save.args = {"-env:UserInstallation=file://" + dir_.At("profile"),
                 "--headless",
                 "--convert-to",
                 c.format,
                 "--outdir",
                 dir_.path(),
                 dir_.At("lide.csv")};
    save.env = {{"HOME", dir_.path()}, {"TMPDIR", temporary_}};
    const ToolOutcome saved = RunTool(save);
    ASSERT_EQ(0, saved.status) << saved.err;
    const std::string sheet = dir_.At(std::string("lide.") + c.format);
    std::filesystem::copy(sheet, dir_.At(c.renamed));
    // The message must be the same for both names apart from the path it starts with.
    for (const std::string& path : {sheet, dir_.At(c.renamed)}) {
      const ToolOutcome imported = Import({"-o", dir_.At("vyroci.txt"), path});
      EXPECT_EQ(2, imported.status);
      EXPECT_EQ("", imported.out);
      EXPECT_EQ(Err({path + ": " + c.what +
                     ", not text; save it as CSV and import that: in "
                     "Excel with Save As, type \"CSV (Comma delimited)\", in LibreOffice Calc "
                     "with File, Save As, type \"Text CSV (.csv)\""}),
                imported.err);
      // This also guards the next pass, which expects to find no list at the same place.
      EXPECT_FALSE(std::filesystem::exists(dir_.At("vyroci.txt"))) << "nothing written";
    }
  }
}

// --- Adding to a list ----------------------------------------------------------------------

class ListAdding : public ListImport {
 protected:
  // Differs from Import in passing text on standard input, which the tool reads when no file is
  // named or the name is "-". LC_ALL and LANGUAGE would take precedence over LANG, so they are set
  // here too, leaving the choice of language to LANG.
  ToolOutcome ImportInto(std::vector<std::string> args, const std::string& input = "",
                         const char* language = "en") {
    ToolLaunch launch;
    launch.args = {"import"};
    launch.args.insert(launch.args.end(), args.begin(), args.end());
    launch.env = {{"TMPDIR", temporary_}, {"LC_ALL", ""}, {"LANGUAGE", ""}, {"LANG", Locale(language)}};
    launch.date = "2026-03-12";
    launch.input = input;
    return RunTool(launch);
  }

  // Whatever is not "cs" gets the English locale.
  static std::string Locale(const char* language) {
    return std::string(language) == "cs" ? "cs_CZ.UTF-8" : "en_US.UTF-8";
  }

  // The file the import writes when -o names the folder. dir_ belongs to the base class, which is
  // constructed before this member.
  std::string list_ = dir_.At("vyroci.txt");
};

// A list typed in, then a phone's address book imported into it twice: every line typed stays,
// the phone's people follow it once, and the second import adds nobody.
TEST_F(ListAdding, KeepsWhatIsThereAndAddsEachPersonOnce) {
  const std::string typed = "Jana Nov\u00E1kov\u00E1 3.4.1985\nPetr 17.3.\n";
  // Makes the starting list from typed text. An assertion that stops the test, because everything
  // after it is compared with this list.
  ASSERT_EQ(0, ImportInto({"-o", dir_.path()}, typed).status);
  const std::string first = ReadFileBytes(list_);
  // Jana is already in the list: 1985-04-03 here and the typed 3.4.1985 are the same date, so she
  // must not be added again.
  dir_.Write("phone.vcf",
             "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Eva Mal\u00E1\r\nBDAY:1990-01-01\r\nEND:VCARD\r\n"
             "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Jana Nov\u00E1kov\u00E1\r\nBDAY:1985-04-03\r\n"
             "END:VCARD\r\n");
  const ToolOutcome added = ImportInto({dir_.At("phone.vcf"), "-o", dir_.path()});
  EXPECT_EQ(0, added.status) << added.err;
  EXPECT_NE(std::string::npos,
            added.err.find("pripomen-list: wrote " + list_ +
                           ": 1 added, 1 already there; the old list is " + list_ + "~\n"))
      << added.err;
  // Anniversary gives a line without its end, so the line end is added before joining it to the
  // bytes of the file.
  const std::string eva = Anniversary("Eva Mal\xA0", "01.01.90", "24.12.00") + "\r\n";
  EXPECT_EQ(first + eva, ReadFileBytes(list_));
  EXPECT_EQ(first, ReadFileBytes(list_ + "~"));
  const ToolOutcome again = ImportInto({dir_.At("phone.vcf"), "-o", dir_.path()});
  EXPECT_EQ(0, again.status);
  EXPECT_NE(std::string::npos, again.err.find(": 0 added, 2 already there;")) << again.err;
  EXPECT_EQ(first + eva, ReadFileBytes(list_));
  // The old list is saved even when nobody is added, and there is one such copy: after the second
  // import it already holds Eva, and the list as first typed is gone.
  EXPECT_EQ(first + eva, ReadFileBytes(list_ + "~"));
}

// A person of the same name with another date of birth is added, and both are named; in Czech
// too. A Ctrl-Z and what follows it stay at the end, so that pripomen reads who was added; a
// last line without its end gets one before them.
TEST_F(ListAdding, NamesTwoDatesAndKeepsTheListsEnd) {
  const std::string jan = Anniversary("Jan Nov\xA0k", "25.12.87", "24.06.00");
  struct Case {
    std::string list;
    std::string want;
    const char* language;
    std::string note;
    const char* why;
  };
  // The line expected in each case: same name, one day later. A different date makes this another
  // person for the import, so the older line stays in front of it.
  const std::string added = Anniversary("Jan Nov\xA0k", "26.12.87", "24.06.00") + "\r\n";
  const Case kCases[] = {
      {jan + "\r\n", jan + "\r\n" + added, "en",
       "Jan Nov\u00E1k: in the list with 25.12.1987, the import says 26.12.1987; both kept",
       "another date"},
      {jan + "\r\n", jan + "\r\n" + added, "cs",
       "Jan Nov\u00E1k: v seznamu s datem 25.12.1987, import uv\u00E1d\u00ED 26.12.1987; "
       "ponech\u00E1no oboj\u00ED",
       "in Czech"},
      {jan + "\r\n\x1A" "old notes\r\n", jan + "\r\n" + added + "\x1A" "old notes\r\n", "en",
       "both kept", "a Ctrl-Z ends the list"},
      {jan, jan + "\r\n" + added, "en", "both kept", "no end to the last line"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    // Every run adds to the list, so each case writes its own starting list anew.
    dir_.Write("vyroci.txt", c.list);
    const ToolOutcome outcome =
        ImportInto({"-o", dir_.path()}, "Jan Nov\u00E1k 26.12.1987\n", c.language);
    // Two dates for one name are reported but are not an error.
    EXPECT_EQ(0, outcome.status) << outcome.err;
    EXPECT_NE(std::string::npos, outcome.err.find(c.note)) << outcome.err;
    // The whole file is compared, so the place of the new line counts: before the Ctrl-Z, and
    // after a line end supplied where the last line lacked one.
    EXPECT_EQ(c.want, ReadFileBytes(list_));
  }
}

// A file that is no list, or one the import reads too, is not added to: nothing is written, and
// --replace is named; with it, the file is the import alone.
TEST_F(ListAdding, ReplacesOnlyWhenAsked) {
  struct Case {
    std::string file;
    std::string bytes;
    // "-" stands for standard input. In the last case the list is its own input, and its line
    // equals the text given on standard input.
    std::vector<std::string> inputs;
    std::string refusal;
    const char* why;
  };
  const std::string notes = dir_.At("notes.txt");
  const Case kCases[] = {
      {notes, "Koupit ml\u00E9ko\nZavolat mam\u011B\n", {"-"},
       notes + " is not a list that pripomen reads; nothing written (to replace it with what is "
               "imported, add --replace)",
       "text with LF line ends"},
      {notes, "Mar\u00EDe 1.2.1990\r\n", {"-"},
       notes + " is not a list that pripomen reads; nothing written (to replace it with what is "
               "imported, add --replace)",
       "UTF-8 text"},
      {list_, "Eva 2.2.1990\n", {list_},
       list_ + " is one of the inputs too; nothing written (to replace it with what is imported, "
               "add --replace)",
       "the list is an input"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    // Write is given a name inside the fixture folder, while the case holds the full path.
    dir_.Write(std::filesystem::path(c.file).filename().string(), c.bytes);
    std::vector<std::string> args = c.inputs;
    args.insert(args.end(), {"-o", c.file});
    const ToolOutcome refused = ImportInto(args, "Eva 2.2.1990\n");
    EXPECT_EQ(2, refused.status);
    EXPECT_EQ("pripomen-list: " + c.refusal + "\n", refused.err);
    EXPECT_EQ(c.bytes, ReadFileBytes(c.file));
    // The same arguments with the option added at the end. Where the list is its own input, it has
    // to be read before it is replaced, or Eva would be lost.
    args.push_back("--replace");
    const ToolOutcome replaced = ImportInto(args, "Eva 2.2.1990\n");
    EXPECT_EQ(0, replaced.status) << replaced.err;
    EXPECT_NE(std::string::npos, replaced.err.find(": 1 in all, the list replaced; the old list is " +
                                                   c.file + "~\n"))
        << replaced.err;
    EXPECT_EQ(DosText({Anniversary("Eva", "02.02.90", "24.12.00")}), ReadFileBytes(c.file));
    // The replaced file is kept under its name with "~", even though it was not a list.
    EXPECT_EQ(c.bytes, ReadFileBytes(c.file + "~"));
  }
}

// A folder that is not there is not made a file: only a name ending in .txt is a new list.
TEST_F(ListAdding, MakesNoFileOfAMistypedFolder) {
  const std::string nope = dir_.At("nope");
  struct Case {
    const char* language;
    std::string said;
  };
  const Case kCases[] = {
      {"en", "pripomen-list: " + nope + ": no such folder; pripomen-list setup " + nope +
                 " makes one\n"},
      {"cs", "pripomen-list: " + nope + ": takov\u00E1 slo\u017Eka nen\u00ED; vytvo\u0159\u00ED "
                 "ji pripomen-list setup " + nope + "\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.language);
    const ToolOutcome imported = ImportInto({"-o", nope}, "Eva 2.2.1990\n", c.language);
    EXPECT_EQ(2, imported.status);
    EXPECT_EQ(c.said, imported.err);
    ToolLaunch edit;
    edit.args = {"edit", nope};
    // "true" as the editor ends at once and changes nothing, so the test cannot hang waiting for
    // one if edit should get that far.
    edit.env = {{"EDITOR", "true"}, {"LC_ALL", ""}, {"LANGUAGE", ""}, {"LANG", Locale(c.language)}};
    const ToolOutcome edited = RunTool(edit);
    EXPECT_EQ(2, edited.status);
    EXPECT_EQ(c.said, edited.err);
    // Neither command may leave a file or folder under that name; the next language needs it
    // missing as well.
    EXPECT_FALSE(std::filesystem::exists(nope));
  }
  // The other half of the rule: a missing name that ends in .txt is taken as a new list and
  // created.
  const ToolOutcome text = ImportInto({"-o", dir_.At("nope.txt")}, "Eva 2.2.1990\n");
  EXPECT_EQ(0, text.status) << text.err;
  EXPECT_EQ(DosText({Anniversary("Eva", "02.02.90", "24.12.00")}),
            ReadFileBytes(dir_.At("nope.txt")));
}

}  // namespace
