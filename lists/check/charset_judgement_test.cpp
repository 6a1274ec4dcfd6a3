/*
 * Checks how text is judged to be ASCII, Kamenický, UTF-8, Windows-1250 or ISO-8859-2. One test
 * sends whole lists through the full check and compares the messages that come out; another hands
 * bare lines to the judgement and compares the set it gives each. The input spells its high bytes
 * as escapes while the expected messages are UTF-8 text, so the two sides of a case are in
 * different character sets. A last test pins which word of a line counts as the first with a high
 * byte.
 */
#include "lists/check/charset_judgement.h"

#include <gtest/gtest.h>

#include "tests/lists.h"

#include <string>
#include <vector>

#include "lists/check/advice_commands.h"
#include "lists/check/check_test_support.h"

namespace lists {
namespace {

TEST(CheckList, JudgesTheCharacterSetOfTheText) {
  const std::vector<CheckCase> kCases = {
      {DosText({Anniversary("Jan Novak", "01.05.60", ""),
                "Ren\xC3\xA9 Dvo\xC5\x99\xC3\xA1k          01.05.60"}),
       {{2,
         "the text is UTF-8, not Kamenický: pripomen shows \"René\" as \"Ren├ř\"; convert it with: "
         "pripomen-list import vyroci.txt -o vyroci-kamenicky.txt"}},
       "UTF-8 with CR LF ends"},
      {DosText({Born("Jan Nov\xE1k", "01.05.60"), Born("\x8Atefan", "01.05.60")}),
       {{1,
         "the text looks like Windows-1250, not Kamenický: pripomen shows \"Novák\" as "
         "\"Novßk\"; " +
             Latin2Conversion("vyroci.txt", text::CodePage::kWindows1250)}},
       "Windows-1250"},
      {DosText({Born("\xA9t\xECp\xE1n", "26.12.60")}),
       {{1,
         "the text looks like ISO-8859-2, not Kamenický: pripomen shows \"Štěpán\" as "
         "\"řt∞pßn\"; " +
             Latin2Conversion("vyroci.txt", text::CodePage::kLatin2)}},
       "ISO-8859-2"},
      {SampleList() + DosText({Anniversary("Hans Wei\xE1", "19.06.92", "22.06.00"),
                               Anniversary("Bad date", "32.13.80", "")}),
       {{12, "birth date \"32.13\": there is no month 13; never shown"}},
       "Kamenický with a German ß, which is á in Windows-1250: the Czech letters decide, and "
       "every line is checked"},
      {DosText({Anniversary("Hans Wei\xE1", "19.06.92", ""),
                Anniversary("J\x81rgen Gro\xE1", "01.05.60", "")}),
       {},
       "ü and ß alone: no Czech letter in any set, and ü is none in Windows-1250"},
      {DosText({Anniversary("\x8Aubo \x8Eller", "01.05.60", "")}),
       {},
       "Ĺ and Ä, Š and Ž in Windows-1250: letters in both sets, so no telling them apart"},
      {DosText({kJan, Anniversary("\x8At\xECp\xE1n Dvo\xF8\xE1k", "26.12.60", "")}),
       {{2,
         "this line looks like Windows-1250 or ISO-8859-2, not Kamenický: pripomen shows "
         "\"Štěpán\" as \"Ĺt∞pßn\"; write it again with pripomen-list edit"}},
       "a line from Windows-1250 among Kamenický ones"},
      {DosText({Born("Jan Nov\xE1k", "01.05.60"), Born("\x8Atefan", "32.05.60")}),
       {{1,
         "the text looks like Windows-1250, not Kamenický: pripomen shows \"Novák\" as "
         "\"Novßk\"; " +
             Latin2Conversion("vyroci.txt", text::CodePage::kWindows1250)},
        {2, "birth date \"32.05\": May has no day 32; shown as 1 June, never on the day itself"}},
       "Windows-1250 keeps every column in its place: the dates are still checked"},
      {DosText({kJan, Typed("Ren\xC3\xA9", "01.05.6"), Anniversary("Eva", "1.5.60", "")}),
       {{2,
         "this line is UTF-8, not Kamenický: pripomen shows \"René\" as \"Ren├ř\"; write it "
         "again with pripomen-list edit"},
        {3,
         "birth date \"1.5.60\" is not in the list's columns; never shown; write it as "
         "\"01.05.60\" from column " +
             ColumnOf(reminder::kBirthDate)}},
       "one UTF-8 line among Kamenický ones: the others are still checked"},
      {DosText({kJan}) + Born("\x8At\xECp\xE1n Dvo\xF8\xE1k", "32.05.60") +
           "\x1Amore text\r\nand more\r\n",
       {{2,
         "this line looks like Windows-1250 or ISO-8859-2, not Kamenický: pripomen shows "
         "\"Štěpán\" as \"Ĺt∞pßn\"; write it again with pripomen-list edit"},
        {2, "a Ctrl-Z ends the list here: pripomen never reads the 2 lines of text after it"},
        {2, "birth date \"32.05\": May has no day 32; shown as 1 June, never on the day itself"}},
       "three findings of one line: its set, the Ctrl-Z in it, then its fields"},
  };
  // The anniversary kind makes the fixture file vyroci.txt, the name the expected commands must
  // contain. Notes are dropped before the comparison, so a blank name day needs no entry above;
  // the order of the other findings does count.
  ExpectCases(kCases, reminder::kAnniversaryList);
}

TEST(JudgeCharsets, TellsEachLineItsSet) {
  // Each entry of want belongs to the line at the same index, so the two lists must be equally
  // long.
  struct Case {
    std::vector<std::string> lines;
    std::vector<LineCharset> want;
    const char* why;
  };
  // A page left out here takes the default, Windows-1250; that is harmless because pages are
  // compared for kLatin2 alone.
  const LineCharset ascii{Charset::kAscii};
  const LineCharset kamenicky{Charset::kKamenicky};
  const LineCharset utf8{Charset::kUtf8, text::CodePage::kUtf8};
  const LineCharset windows{Charset::kLatin2, text::CodePage::kWindows1250};
  const LineCharset iso{Charset::kLatin2, text::CodePage::kLatin2};
  // 0xC3 0xA1 is UTF-8 for á: 3 * 64 + 33 = 225, or U+00E1. Š tells the two Latin-2 pages apart:
  // it is 0x8A in Windows-1250 and 0xA9 in ISO-8859-2.
  const Case kCases[] = {
      {{"Jan Novak", ""}, {ascii, ascii}, "no byte above 0x7F"},
      {{"Nov\xA0k", "Jan"}, {kamenicky, ascii}, "Kamenický's á"},
      {{"Nov\xC3\xA1k"}, {utf8}, "UTF-8"},
      {{"Jan Nov\xE1k", "\x8Atefan"},
       {windows, windows},
       "Windows-1250, judged on the two together"},
      {{"\xA9t\xECp\xE1n"}, {iso}, "ISO-8859-2's Š"},
      {{"Nov\xA0k", "Nov\xA0\x87kov\xA0", "\x8At\xECp\xE1n Dvo\xF8\xE1k"},
       {kamenicky, kamenicky, windows},
       "one line plainly in Windows-1250 among Kamenický ones"},
      {{"Wei\xE1"}, {kamenicky}, "one letter tells nothing"},
      {{"\x8Aubo \x8Eller"}, {kamenicky}, "letters in both sets: Kamenický"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    std::vector<ListLine> lines;
    // Every line gets the same line end, so the cases differ in their bytes alone.
    for (const std::string& bytes : c.lines) lines.push_back({bytes, LineBreak::kCrLf});
    const std::vector<LineCharset> got = JudgeCharsets(lines);
    // Must be an ASSERT: the loop below indexes want by the size of got and would read past its
    // end if the judgement returned more lines.
    ASSERT_EQ(c.want.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(c.want[i].charset, got[i].charset) << "line " << i + 1;
      // The page has a meaning only for a Latin-2 set, so comparing it elsewhere would pin a
      // default that nobody reads.
      if (c.want[i].charset == Charset::kLatin2) {
        EXPECT_EQ(c.want[i].page, got[i].page) << "line " << i + 1;
      }
    }
  }
}

TEST(WordWithHighByte, IsTheFirstWordWithALetterOfTheSet) {
  // 0xA0 is á in Kamenický and belongs to the word, though Windows-1250 has a no-break space
  // there.
  EXPECT_EQ("Nov\xA0k", WordWithHighByte("Jan Nov\xA0k Dvo\xA9\xA0k"));
  // Line ends separate words as blanks do: "x" is passed over, and neither the line feed before
  // the word nor the CR LF after it is part of the result.
  EXPECT_EQ("a\xA0", WordWithHighByte("x\na\xA0\r\n"));
  EXPECT_EQ("", WordWithHighByte("Jan Novak"));
}

}  // namespace
}  // namespace lists
