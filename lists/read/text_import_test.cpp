/*
 * Checks that UTF-8 text becomes the right list bytes or the right refusals, and that the
 * piecewise ways agree with the whole. Tables of cases pin ImportText to exact bytes and messages;
 * its result is then the reference for TextLines, which takes one line at a time and is closed
 * with Finish. SplitLines is the reference for LineSplitter in the same way. The column hint is
 * measured in each language, then put before other text to see it left out.
 */
#include "lists/read/text_import.h"

#include "lists/read/column_hint.h"
#include "text/translate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/read/column_hint.h"

namespace lists {
namespace {

TEST(ImportText, MakesAListOfUtf8TextInColumns) {
  struct Case {
    std::string text;
    std::string want;
    const char* why;
  };
  // The glyph case gives its length, 10, because its first byte is NUL and a plain literal would
  // end there: eight characters make eight bytes, then CR LF. Its ◙ gives the byte 0x0A inside the
  // line, which is no line end in the list.
  const Case kCases[] = {
      {"Jan Novák              01.05.60   24.06.00\n",
       "Jan Nov\xA0k              01.05.60   24.06.00\r\n", "a line in its columns"},
      {"a\r\nb\rc\nd", "a\r\nb\r\nc\r\nd\r\n", "LF, CR LF and CR ends; the last line ended"},
      {"\xEF\xBB\xBFJi\xC5\x99\xC3\xAD\n", "Ji\xA9\xA1\r\n", "a BOM is dropped"},
      {"Jir\xCC\x8Ci\xCC\x81\n", "Ji\xA9\xA1\r\n", "letters and combining accents joined"},
      {"", "", "no text, no lines"},
      {"\n\n", "\r\n\r\n", "empty lines stay"},
      {"\r\n\n", "\r\n\r\n", "CR LF is one end, the LF after it another"},
      {"␀ ␕§◙○⌂\xC2\xA0\n", std::string("\x00\x20\x15\xAD\x0A\x09\x7F\xFF\r\n", 10),
       "marks and PC glyphs give their bytes"},
      {"  trailing  \n", "  trailing  \r\n", "blanks are kept"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const TextImport imported = ImportText(c.text, "in.txt");
    EXPECT_EQ(std::vector<std::string>{}, imported.refusals);
    EXPECT_EQ(c.want, imported.list);
  }
}

TEST(ImportText, RefusesWhatNoListCanHoldAndWritesNothing) {
  struct Case {
    std::string text;
    std::vector<std::string> want;
    const char* why;
  };
  // Columns are counted from 1 in characters after joining. In the BOM case J, i, ř, í and the
  // blank are columns 1 to 5, so the cake is at 6 although more bytes stand before it. An accent
  // that joins nothing keeps a column of its own: after q it is at 2.
  const Case kCases[] = {
      {"Jan\tNovák\n", {"in.txt:1:4: a tab: columns count characters, so use blanks"}, "a tab"},
      {"ok\nJan \x1B[31m\n", {"in.txt:2:5: a control character (U+001B)"}, "an escape"},
      {"Łukasz\n", {"in.txt:1:1: Ł (U+0141) is not in Kamenický"}, "a letter Kamenický lacks"},
      {"q\xCC\x81\n",
       {"in.txt:1:2: a combining accent (U+0301) on a letter Kamenický lacks"},
       "an accent that joins no letter"},
      {"a♪b\n",
       {"in.txt:1:2: ♪ stands for the byte CR, which would end the line here"},
       "the CR glyph"},
      {"a→b\n",
       {"in.txt:1:2: → stands for the byte Ctrl-Z, which would end the list here"},
       "the Ctrl-Z glyph"},
      {"Nov\xA0k\n", {"in.txt:1:4: not UTF-8 (a byte 0xA0)"}, "a Kamenický byte"},
      {"a\tb\tc\nŁ\n",
       {"in.txt:1:2: a tab: columns count characters, so use blanks",
        "in.txt:1:4: a tab: columns count characters, so use blanks",
        "in.txt:2:1: Ł (U+0141) is not in Kamenický"},
       "every refusal, in order"},
      {"\xEF\xBB\xBFJi\xC5\x99\xC3\xAD \xF0\x9F\x8E\x82\n",
       {"in.txt:1:6: \xF0\x9F\x8E\x82 (U+1F382) is not in Kamenický"},
       "columns counted in characters, the BOM not among them"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const TextImport imported = ImportText(c.text, "in.txt");
    EXPECT_EQ(c.want, imported.refusals);
    // One refusal empties the whole list, even of lines that were good, such as the "ok" before
    // the escape.
    EXPECT_EQ("", imported.list);
  }
}

}  // namespace
}  // namespace lists

namespace lists {
namespace {

TEST(LineSplitter, SplitsAsSplitLinesWhereverThePiecesEnd) {
  // The texts put CR and LF side by side in different orders: "\r\r\n\n" is CR, CR LF and LF, so
  // three empty lines.
  const std::string kTexts[] = {
      "a\r\nb\rc\nd", "a\r\n\r\n", "\r\r\n\n", "one line", "", "a\r", "x\n\ny\r\n",
  };
  for (const std::string& text : kTexts) {
    SCOPED_TRACE(text);
    std::vector<std::string> want;
    for (const std::string_view line : SplitLines(text)) want.emplace_back(line);
    // Both ends are included, so the first or the second piece may be empty. In "a\r\n\r\n" a
    // split at 2 parts a CR from its LF, and they must still make one end.
    for (size_t split = 0; split <= text.size(); ++split) {
      std::vector<std::string> got;
      LineSplitter splitter;
      // Copies the bytes, since the view is not promised to last beyond the call.
      const auto line = [&](std::string_view bytes) { got.emplace_back(bytes); };
      splitter.Add(std::string_view(text).substr(0, split), line);
      splitter.Add(std::string_view(text).substr(split), line);
      splitter.Finish(line);
      EXPECT_EQ(want, got) << split;
    }
  }
}

TEST(TextLines, GivesImportTextsListAndKeepsTheFirstRefusals) {
  // The BOM is a literal of its own because a hex escape takes every hex digit that follows, and
  // the E of Eva is one.
  const std::string text =
      "\xEF\xBB\xBF"
      "Eva\nJan\tx\nA\x01\nPetr\n";
  const TextImport whole = ImportText(text, "t.txt");
  TextLines lines("t.txt", 1);
  std::string list;
  // SplitLines leaves the BOM on the first line, so Line has to drop it.
  for (const std::string_view bytes : SplitLines(text)) lines.Line(bytes, list);
  lines.Finish(list);
  EXPECT_EQ(2u, lines.refused());
  ASSERT_EQ(1u, lines.refusals().size()) << "only the first kept";
  EXPECT_EQ(whole.refusals[0], lines.refusals()[0]);
  EXPECT_EQ(2u, whole.refusals.size());
  TextLines clean("c.txt", 10);
  std::string clean_list;
  for (const std::string_view bytes : SplitLines("\xEF\xBB\xBF"
                                                 "Eva\nPetr"))
    clean.Line(bytes, clean_list);
  clean.Finish(clean_list);
  EXPECT_EQ("Eva\r\nPetr\r\n", clean_list);
  EXPECT_EQ(0u, clean.refused());
}

TEST(TextLines, TellsAFaultOfTheWholeFileOnceWithTheCountOfItsLines) {
  const struct {
    std::string text;
    std::vector<std::string> refusals;
    const char* why;
  } kCases[] = {
      {"Jan Nov\xE1k 25.12.1987\n",
       {"t.txt:1:8: not UTF-8 (a byte 0xE1)"},
       "one line: its place alone"},
      {"Jan Nov\xE1k 25.12.1987\nEva\nPetr \x9A 2.2.1970\nIva \x8A\n",
       {"t.txt:1:8: not UTF-8 (a byte 0xE1), and so are 2 more lines: t.txt is no UTF-8 text; "
        "save it as UTF-8"},
       "Windows-1250: one line for the file"},
      {std::string("J\0a\0n\0\n\0E\0v\0a\0\n\0P\0\xE9\0", 20),
       {"t.txt:1:2: a control character (U+0000), and 2 more lines hold one: t.txt holds NUL "
        "bytes, as text in UTF-16 without its byte-order mark does; save it as UTF-8"},
       "UTF-16 without its BOM, a byte no UTF-8 among it: one line"},
      {"Eva\tNov\xE1\n\tPetr\n",
       {"t.txt:1:8: not UTF-8 (a byte 0xE1)",
        "t.txt:2:1: a tab: columns count characters, so use blanks"},
       "the lines' own faults stay with their places"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.refusals, ImportText(c.text, "t.txt").refusals);
  }
}

TEST(ColumnHint, FitsEightyColumnsInEveryLanguage) {
  for (const text::Language language : {text::Language::kEnglish, text::Language::kCzech}) {
    text::UseLanguage(language);
    // Kept in a variable because lines holds views into it.
    const std::string hint = ColumnHint();
    const std::vector<std::string_view> lines = SplitLines(hint);
    EXPECT_EQ(kColumnHintLineCount, lines.size()) << hint;
    for (const std::string_view line : lines) {
      size_t columns = 0;  // characters: every byte but UTF-8's continuations
      // A continuation byte has the top bits 10, so á, the bytes C3 A1, adds 1 and not 2.
      for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      EXPECT_LE(columns, 80u) << line;
      EXPECT_EQ("# ", line.substr(0, 2)) << line;
    }
    // The hint must be recognised in the language it was written in, or an import would take it
    // for list lines.
    EXPECT_EQ(kColumnHintLineCount, ColumnHintLines(lines.data(), lines.size()));
  }
  // The language set outlasts the test, so it is put back for those that run after it.
  text::UseLanguage(text::Language::kEnglish);
}

// The opening lines are held until they are known to be the hint or not; what comes out must be
// what ImportText gives of the whole.
TEST(TextLines, LeavesOutTheColumnHintAsImportTextDoes) {
  const std::string hint = ColumnHint();
  const struct {
    std::string text;
    const char* why;
  } kCases[] = {
      {hint + "Eva\n", "the hint, then a line"},
      {"\xEF\xBB\xBF" + hint, "the hint alone, after a BOM"},
      {"# a\n# b\n", "two lines of \"#\", too few to be the hint, come out at the end"},
      {"# a\nEva\n# b\n", "a line of \"#\" before another is a list line"},
      {hint.substr(0, hint.find('\n') + 1) + "Eva\n", "the hint's first line alone is a line"},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.why);
    const TextImport whole = ImportText(test.text, "t.txt");
    TextLines lines("t.txt", 10);
    std::string list;
    for (const std::string_view bytes : SplitLines(test.text)) lines.Line(bytes, list);
    // Lines of "#" still held come out here, so the list is complete only after this call.
    lines.Finish(list);
    EXPECT_EQ(whole.list, list);
    EXPECT_EQ(whole.refusals, lines.refusals());
  }
  // The loop only compares the two ways with each other and would pass if both kept the hint; this
  // pins the result itself.
  EXPECT_EQ("Eva\r\n", ImportText(hint + "Eva\n", "t.txt").list);
}

}  // namespace
}  // namespace lists
