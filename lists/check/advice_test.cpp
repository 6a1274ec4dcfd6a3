/*
 * Feeds small lists, spelled out byte by byte, through the list check and compares its findings on
 * the text as a whole with the messages a user should read. AdviseOnText and UnicodeTextFinding
 * word those messages, so a change of wording, of the command chosen or of the list's name in it
 * shows up here. Where a command depends on the system, the expected text calls the same function
 * the advice does, which pins the choice of command and its arguments but not its wording.
 * ConvertedName, which names the target of the conversions, also has a table of its own with
 * literal results.
 */
#include "lists/check/advice.h"

#include <gtest/gtest.h>

#include "tests/lists.h"

#include <string>
#include <vector>

#include "lists/check/advice_commands.h"
#include "lists/check/check_test_support.h"

namespace lists {
namespace {

TEST(CheckList, AdvisesOnHowTheLinesEndAndWhereTheTextStops) {
  // The command follows the character set: ASCII and UTF-8 get the import, Kamenický the line-end
  // conversion. A lone 0xA0 stays Kamenický because ForeignSet wants at least two Czech letters
  // before it names another set. With UTF-8 and LF ends together the command stands only in the
  // first finding, as AdviseOnText leaves it out of the second when the file is one line. After a
  // Ctrl-Z only lines with more than padding count: a record and "x" make 2, while a second Ctrl-Z
  // and a CR LF make 0 and no finding.
  const std::vector<CheckCase> kCases = {
      {Typed("Jan Nov\xC3\xA1k", "01.05.60", "24.06.00") + "\n" + Born("Eva", "12.03.80") + "\n",
       {{1,
         "the lines end in LF alone, not CR LF: pripomen reads the file as one line and never "
         "reads the line after the first; convert it with: pripomen-list import vyroci.txt -o "
         "vyroci-kamenicky.txt"},
        {1, "the text is UTF-8, not Kamenický: pripomen shows \"Novák\" as \"Nov├ík\""}},
       "UTF-8 with LF ends, as an editor writes it"},
      {Born("Jan Novak", "01.05.60") + "\n" + Born("Eva", "12.03.80") + "\nIva\n",
       {{1,
         "the lines end in LF alone, not CR LF: pripomen reads the file as one line and never "
         "reads the 2 lines after the first; convert it with: pripomen-list import vyroci.txt -o "
         "vyroci-kamenicky.txt"}},
       "ASCII with LF ends"},
      {Born("Jan Nov\xA0k", "01.05.60") + "\n" + Born("Eva", "12.03.80") + "\n",
       {{1,
         "the lines end in LF alone, not CR LF: pripomen reads the file as one line and never "
         "reads the line after the first; " +
             LineEndConversion("vyroci.txt")}},
       "Kamenický with LF ends"},
      {Born("Jan\nNovak", "19.06.80") + "\r\n" + Born("Eva", "20.06.80") + "\r\n",
       {{1, "a control character (0x0A, shown as ◙) in column 4"}},
       "an LF in a name is a character of the line, shown as its glyph"},
      {Born("Jan\nNovak", "19.06.80") + "\r\n",
       {{1, "a control character (0x0A, shown as ◙) in column 4"}},
       "one line that ends in CR LF: the file's lines do not end in LF alone"},
      {DosText({kJan}) + "\x1A" + DosText({kJan, "x"}),
       {{2, "a Ctrl-Z ends the list here: pripomen never reads the 2 lines of text after it"}},
       "a Ctrl-Z before the end"},
      {DosText({kJan}) + "\x1A\x1A\r\n", {}, "a Ctrl-Z at the end, as DOS editors left it"},
  };
  ExpectCases(kCases, reminder::kAnniversaryList);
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
      {Born("Jan Novak", "01.05.60") + "\n" + Born("Eva", "12.03.80") + "\n", "-o/vyroci.txt",
       "the lines end in LF alone, not CR LF: pripomen reads the file as one line and never reads "
       "the line after the first; convert it with: pripomen-list import " +
           PathWord("-o/vyroci.txt") + " -o " + PathWord("-o/vyroci-kamenicky.txt"),
       "the import that mends it"},
      {Born("Jan Nov\xA0k", "01.05.60") + "\n" + Born("Eva", "12.03.80") + "\n", "-o/vyroci.txt",
       "the lines end in LF alone, not CR LF: pripomen reads the file as one line and never reads "
       "the line after the first; " +
           LineEndConversion("-o/vyroci.txt"),
       "the line ends"},
      {DosText({Born("Jan Nov\xE1k", "01.05.60"), Born("\x8Atefan", "01.05.60")}), "-o/vyroci.txt",
       "the text looks like Windows-1250, not Kamenický: pripomen shows \"Novák\" as \"Novßk\"; " +
           Latin2Conversion("-o/vyroci.txt", text::CodePage::kWindows1250),
       "the conversion"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    FixtureDir dir;
    dir.Write("vyroci.txt", c.list);
    // The file is read from the fixture's folder, but the commands must carry the shown name: the
    // path that was read may not turn up in the advice.
    ExpectFindings({{1, c.want}},
                   CheckList(dir.At("vyroci.txt"), reminder::kAnniversaryList, c.shown));
  }
}

TEST(ConvertedName, NamesANewFileBesideTheOld) {
  struct Case {
    const char* file;
    const char* want;
    const char* why;
  };
  // A dot cuts the name only when it lies after the first character of the last component. In
  // "a.d/mine" that component starts at 4 and the dot is at 1, so nothing is cut; in ".profile"
  // both are 0, so the name stays whole as well.
  const Case kCases[] = {
      {"vyroci.txt", "vyroci-kamenicky.txt", "a list"},
      {"dir/mine.txt", "dir/mine-kamenicky.txt", "in a folder"},
      {"mine", "mine-kamenicky.txt", "no extension"},
      {"a.d/mine", "a.d/mine-kamenicky.txt", "a dot in the folder is no extension"},
      {".profile", ".profile-kamenicky.txt", "a leading dot is no extension"},
      {"x.tar.gz", "x.tar-kamenicky.txt", "the last extension"},
      {"mine.csv", "mine-kamenicky.txt", "a new list is always .txt"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, ConvertedName(c.file));
  }
}

// A list Notepad saved as "Unicode" or as UTF-8 with its mark: one finding names the encoding and
// the one command that converts it, in place of a finding on every line of a misread text.
TEST(CheckList, NamesAListInUtf16OrUtf8WithItsMarkAndHowToConvertIt) {
  // Plain ASCII, so that a zero byte beside each character is all it takes to make UTF-16 of it.
  // The day 32 would earn a finding if the lines were still checked; its absence from the expected
  // findings shows that the one on the encoding stands alone.
  const std::string text = Anniversary("Pavla Cerna", "01.05.1960", "24.06.") + "\r\n" +
                           Born("Jan Novak", "32.01.1960") + "\r\n";
  const auto utf16 = [&](bool big_endian, bool mark) {
    std::string bytes = mark ? (big_endian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (const char c : text) {
      // The braces build a string of exactly two chars, so the zero byte is kept; a string made
      // from a literal would end at it. 'P' (0x50) becomes 50 00 in little endian and 00 50 in big
      // endian.
      bytes += big_endian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return bytes;
  };
  // The same command serves every encoding here, as UnicodeTextFinding asks Convert for the UTF-8
  // advice whatever the form.
  const std::string convert =
      "; convert it with: pripomen-list import vyroci.txt -o vyroci-kamenicky.txt";
  const std::string misread = ", not Kamenický: pripomen reads it byte by byte and misreads every line";
  ExpectCases(
      {
          {utf16(false, true), {{1, "the list is text in UTF-16 LE" + misread + convert}},
           "Notepad's \"Unicode\": no control character or long line is told"},
          {utf16(true, true), {{1, "the list is text in UTF-16 BE" + misread + convert}},
           "\"Unicode big endian\""},
          {utf16(false, false), {{1, "the list is text in UTF-16 LE" + misread + convert}},
           "UTF-16 without its mark, told by its zero bytes"},
          {"\xEF\xBB\xBF" + text,
           {{1, "the list is text in UTF-8 with a byte-order mark" + misread + convert}},
           "UTF-8 with its mark: not even the day no month has is told"},
      },
      reminder::kAnniversaryList);
}

// A mark before a list's own Kamenický bytes names no encoding: the lines are checked as ever,
// and a date no month has is told.
TEST(CheckList, TakesAMarkBeforeKamenickyBytesForNoEncoding) {
  // TextAfterMarkIs turns down both marks, each for its own reason: after the UTF-8 mark the byte
  // 0x8A begins no UTF-8 character, and after the UTF-16 mark there is no zero byte.
  for (const std::string& mark : {std::string("\xEF\xBB\xBF"), std::string("\xFF\xFE")}) {
    SCOPED_TRACE(mark.size());
    // The name is split after \x8A because a hex escape takes in every hex digit that follows, and
    // the "e" of "ern" is one.
    const std::vector<Finding> findings = Check(mark + kJan + "\r\n" +
                                                    Born("Pavla \x8A"
                                                         "ern\xA0",
                                                         "32.01.60") +
                                                    "\r\n",
                                                reminder::kAnniversaryList);
    bool named = false;
    bool told = false;
    for (const Finding& finding : findings) {
      // rfind from position 0 can match only at the start, so this tests for a prefix.
      named = named || finding.message.rfind("the list is text in", 0) == 0;
      told = told || finding.line == 2;
    }
    EXPECT_FALSE(named);
    EXPECT_TRUE(told) << "the day 32 of line 2";
  }
}

}  // namespace
}  // namespace lists
