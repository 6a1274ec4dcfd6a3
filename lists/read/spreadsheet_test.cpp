/*
 * Checks the reading of a spreadsheet in stages: text split into records, a header row told from
 * other text, then list lines made from the bytes. Whole sheets go through Import, sheets cut into
 * pieces through ImportInPieces. Both use the same year, built-in calendar and file name, so their
 * lists, notes and refusals can be compared as they stand. The tables of cases carry a reason with
 * each entry, which SCOPED_TRACE prints when that case fails.
 */
#include "lists/read/spreadsheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lists.h"
#include "text/unicode.h"

namespace lists {
namespace {

// Fixed, so that how a two-digit year is read does not change with the clock: the tests below want
// 05 read as 2005 and 87 as 1987.
constexpr int kThisYear = 2026;

MadeLines Import(const std::string& bytes) {
  // Built at the first call and shared by the later ones; nothing changes it, so the tests stay
  // independent.
  static const NameCalendar calendar(BuiltInCalendar());
  return ImportSpreadsheet(bytes, calendar, kThisYear, "s.csv");
}

TEST(ReadRecords, ReadsFieldsByTheRulesOfCsv) {
  struct Case {
    std::u32string text;
    std::vector<std::vector<std::u32string>> want;
    const char* why;
  };
  // The text wanted is what is left after reading: CR LF inside quotes comes out as a lone LF, and
  // "a;;" gives three fields, as the second separator still opens an empty one.
  const Case kCases[] = {
      {U"a;b\r\nc;d\r\n", {{U"a", U"b"}, {U"c", U"d"}}, "CR LF records"},
      {U"a;b\nc;d", {{U"a", U"b"}, {U"c", U"d"}}, "LF, the last record unended"},
      {U"\"a;b\";\"say \"\"hi\"\"\"\n", {{U"a;b", U"say \"hi\""}}, "quotes, a separator and \"\""},
      {U"\"two\r\nlines\";x\n", {{U"two\nlines", U"x"}}, "a line break inside quotes"},
      {U"a;;\n\n\nb\n", {{U"a", U"", U""}, {U"b"}}, "empty fields kept, empty lines no records"},
      {U"a;\"b\"c\n", {{U"a", U"bc"}}, "text after a closing quote stays in the field"},
      {U"a;b \"c\"\n", {{U"a", U"b \"c\""}}, "a quote inside a field is a character"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const SheetRecords read = ReadRecords(c.text, U';');
    EXPECT_EQ(0u, read.bad_line);
    std::vector<std::vector<std::u32string>> got;
    // Only the texts are compared; a SheetField also carries its line, column and length.
    for (const auto& record : read.records) {
      got.emplace_back();
      for (const SheetField& field : record) got.back().push_back(field.text);
    }
    EXPECT_EQ(c.want, got);
  }
  // The place told is that of the opening quote, not of the text's end: in the second line c is
  // column 1, the separator 2 and the quote 3.
  const SheetRecords open = ReadRecords(U"a;b\nc;\"d\n", U';');
  EXPECT_EQ(2u, open.bad_line);
  EXPECT_EQ(3u, open.bad_column);
}

TEST(FindHeader, KnowsAHeaderRowByItsWords) {
  struct Case {
    std::u32string text;
    bool header;
    char32_t separator;
    std::vector<SheetColumn> columns;
    const char* why;
  };
  using C = SheetColumn;
  // In the sep= case both separators would give three fields. Parted by commas, the third is
  // "Svátek;Telefon;Poznámka", which as a whole names no known column and so is kOther.
  const Case kCases[] = {
      {U"Jméno;Narozeniny;Svátek\n", true, U';', {C::kName, C::kBirthday, C::kNameDay}, "Czech"},
      {U"JMÉNO;Příjmení;Datum narození\n",
       true,
       U';',
       {C::kGivenName, C::kFamilyName, C::kBirthday},
       "Jméno beside Příjmení is the given name"},
      {U"Name,Birthday,Phone\n", true, U',', {C::kName, C::kBirthday, C::kOther}, "English"},
      {U"\n  \nFirst name\tLast name\tDate of birth\n",
       true,
       U'\t',
       {C::kGivenName, C::kFamilyName, C::kBirthday},
       "after empty lines, by TAB"},
      {U"\"Jméno\";\" Narozeniny \"\n", true, U';', {C::kName, C::kBirthday}, "quoted, blanks"},
      {U"sep=,\nJméno,Narozeniny,Svátek;Telefon;Poznámka\n",
       true,
       U',',
       {C::kName, C::kBirthday, C::kOther},
       "the separator a sep= line names, and no other"},
      {U"sep=,\n", false, U';', {}, "a sep= line alone"},
      {U"Jméno;Telefon\n", false, U';', {}, "no birthday column"},
      {U"Jan Novák              25.12.1987 24.06.00\n", false, U';', {}, "a list's line"},
      {U"Narozeniny\n", false, U';', {}, "no name column"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const std::optional<SheetHeader> header = FindHeader(c.text);
    // An assertion, since header is dereferenced below; a mismatch ends the whole test, the later
    // cases with it.
    ASSERT_EQ(c.header, header.has_value());
    // Where no header is wanted, the separator and columns in the table are only fillers and are
    // not compared.
    if (!header) continue;
    EXPECT_EQ(static_cast<uint32_t>(c.separator), static_cast<uint32_t>(header->separator));
    EXPECT_EQ(c.columns, header->columns);
  }
}

TEST(ImportSpreadsheet, ReadsEachEncodingAndSeparator) {
  // One list serves all the cases. Only the first has a name day column, and the 24.06. it gives
  // Jan is also the calendar's day for him; Šárka's 30.06. comes from the calendar each time. The
  // names are in the list's own encoding, where \xA0 is á and \x9B is Š, and 1987 is written with
  // two digits but 2005 in full.
  const std::string want = DosText({Anniversary("Jan Nov\xA0k", "25.12.87", "24.06.00"),
                                    Anniversary("\x9B\xA0rka Nov\xA0", "14.03.2005", "30.06.00")});
  struct Case {
    std::string bytes;
    const char* why;
  };
  const Case kCases[] = {
      {"\xEF\xBB\xBFJm\xC3\xA9no;Narozeniny;Sv\xC3\xA1tek\r\nJan Nov\xC3\xA1k;25.12.1987;24.06.\r\n"
       "\xC5\xA0\xC3\xA1rka Nov\xC3\xA1;14.03.2005;\r\n",
       "UTF-8 with a BOM, semicolons, a name day given and one from the calendar"},
      {"Name,Birthday\nJan Nov\xC3\xA1k,1987-12-25\n\"\xC5\xA0\xC3\xA1rka Nov\xC3\xA1\",14. 3. "
       "2005\n",
       "UTF-8 without a BOM, commas, a quoted field"},
      {"Jm\xE9no\tP\xF8\xEDjmen\xED\tDatum narozen\xED\r\nJan\tNov\xE1k\t25.12.87\r\n"
       "\x8A\xE1rka\tNov\xE1\t14.3.2005\r\n",
       "Windows-1250 as Czech Excel saves it, TABs, given and family names, a two-digit year"},
      {"\"Jm\xC3\xA9no\";\"Narozeniny\"\n\"Jan Nov\xC3\xA1k\";\"25.12.1987 00:00:00\"\n;\n"
       "\"\xC5\xA0\xC3\xA1rka Nov\xC3\xA1\";\"14.03.2005\"\n",
       "every field quoted, a time after the date, an empty row"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    ASSERT_TRUE(ReadsAsSpreadsheet(c.bytes));
    const MadeLines made = Import(c.bytes);
    EXPECT_EQ(std::vector<std::string>{}, made.refusals);
    EXPECT_EQ(want, made.list);
    // The empty row of the last case must not be counted as taken.
    EXPECT_EQ(2u, made.taken);
  }
}

TEST(ImportSpreadsheet, CountsRowsWithoutABirthdayOrANameAndRefusesBadCells) {
  const MadeLines made = Import("Jméno;Narozeniny\nEva;24.12.05\nBez data;\n;01.01.1990\n");
  EXPECT_EQ(std::vector<std::string>{}, made.refusals);
  EXPECT_EQ(DosText({Anniversary("Eva", "24.12.2005", "24.12.00")}), made.list);
  EXPECT_EQ(1u, made.taken);
  // Both incomplete rows count as skipped, but only "Bez data" as without a birthday. The nameless
  // row gets a note as well, while the one without a birthday is merely counted.
  EXPECT_EQ(2u, made.skipped);
  EXPECT_EQ(1u, made.without_birthday);
  EXPECT_EQ((std::vector<std::string>{
                "s.csv:2: 24.12.05: the year 05 is taken as 2005; for 1905 write 1905",
                "s.csv:4: a row with a birthday but no name; it is left out"}),
            made.notes);

  struct Case {
    std::string bytes;
    std::string refusal;
    const char* why;
  };
  // Columns count characters from 1: in "Eva;1.1.1990;30.02." the birthday fills 5 to 12 and the
  // separator 13, so the name day starts at 14.
  const Case kCases[] = {
      {"Jméno;Narozeniny\nEva;nevím\n",
       "s.csv:2:5: date of birth \"nevím\": it is no date; a date is written 25.12.1987, "
       "25. 12. 1987, 25.12.87, 25.12., 1987-12-25 or --12-25",
       "no date"},
      {"Jméno;Narozeniny;Svátek\nEva;1.1.1990;30.02.\n",
       "s.csv:2:14: name day \"30.02.\": February has no day 30; a date is written 25.12.1987, "
       "25. 12. 1987, 25.12.87, 25.12., 1987-12-25 or --12-25",
       "no such name day"},
      {"Jméno;Narozeniny\n\"Eva;1.1.1990\n", "s.csv:2:1: a quoted field that no quote ends",
       "a quote that never ends"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    // Comparing the whole vector also proves that a bad cell is refused just once.
    EXPECT_EQ(std::vector<std::string>{c.refusal}, Import(c.bytes).refusals);
  }
}

// The sheet read a piece at a time, as the importer reads a file, pieces of size bytes.
MadeLines ImportInPieces(const std::string& bytes, size_t size) {
  // Static also because SheetImport keeps a reference to the calendar, which has to outlive it.
  static const NameCalendar calendar(BuiltInCalendar());
  MadeLines made;
  SheetCharset charset;
  // The charset has to see every byte before a page is chosen, as a late byte can still rule out
  // UTF-8.
  for (size_t at = 0; at < bytes.size(); at += size)
    charset.Add(std::string_view(bytes).substr(at, size));
  const std::optional<text::CodePage> page = charset.Finish();
  const std::optional<SheetHeader> header = page ? HeaderOf(bytes, *page) : std::nullopt;
  if (!header) return made;
  // The first pass only finds whether every quoted field ends, the second makes the rows. Each
  // needs a SheetImport of its own, since the reader keeps its position and state.
  for (const bool rows : {false, true}) {
    SheetImport sheet(*page, *header, calendar, kThisYear, "s.csv", rows);
    for (size_t at = 0; at < bytes.size(); at += size) {
      sheet.Add(std::string_view(bytes).substr(at, size), made);
    }
    // Stopping here keeps the refusal from being given twice, and leaves the list empty even where
    // good rows stand before the open quote, as Eva's does in the last sheet below.
    if (!sheet.Finish(made)) break;
  }
  return made;
}

TEST(SheetImport, ReadsInPiecesCutAnywhereWhatTheWholeGives) {
  // A BOM, a letter and an accent that joins it cut apart, CR LF cut apart, quotes over lines,
  // Windows-1250, and a quote that never ends.
  const std::string kSheets[] = {
      "\xEF\xBB\xBFJm\xC3\xA9no;Narozeniny;Sv\xC3\xA1tek\r\n\"Ze\"\"dn\xC4\x9Bk\r\nV\xC3\xA1\";1.5."
      "1960;\r\n"
      "Eve\xCC\x81;2.6.1970;24.12.\r\n",
      "Jm\xE9no;Narozeniny\nJi\xF8\xED;3.4.1980\n",
      "Jm\xC3\xA9no;Narozeniny\nEva;1.1.1990\n\"Jan;1.1.1990\n",
  };
  for (const std::string& sheet : kSheets) {
    SCOPED_TRACE(sheet);
    const MadeLines whole = Import(sheet);
    // Size 1 parts every pair of bytes, so each byte of the BOM and of an accented letter comes
    // alone; the larger sizes move the cuts elsewhere.
    for (size_t size = 1; size <= 5; ++size) {
      const MadeLines pieces = ImportInPieces(sheet, size);
      EXPECT_EQ(whole.list, pieces.list) << size;
      EXPECT_EQ(whole.refusals, pieces.refusals) << size;
      EXPECT_EQ(whole.notes, pieces.notes) << size;
    }
  }
}

TEST(SheetImport, LeavesOutARowWhoseNameOrDateIsLongerThanAnyAndReadsOn) {
  // One character over the limit by itself, so "Jan" before it makes 16388 and "1.1." makes 16389.
  // The lengths in the notes are the full ones, not what was held, and leave out the quotes around
  // a cell.
  const std::string endless(kMaxCellCharacters + 1, 'x');
  const MadeLines made = Import("Jm\xC3\xA9no;Narozeniny;Pozn\xC3\xA1mka\nJan" + endless +
                                ";1.5.1960;\n\"Jana\";\"1.1." + endless + "\";\nEva;2.6.1970;" +
                                endless + endless + "\n");
  EXPECT_EQ(std::vector<std::string>{}, made.refusals);
  EXPECT_EQ((std::vector<std::string>{
                "s.csv:2:1: a cell of 16388 characters; no name or date is that long, the row is "
                "left out",
                "s.csv:3:8: a cell of 16389 characters; no name or date is that long, the row is "
                "left out"}),
            made.notes);
  // A cell nothing reads may be as long as it is.
  EXPECT_EQ(DosText({Anniversary("Eva", "02.06.70", "24.12.00")}), made.list);
  // The two rows left out for their length count as skipped.
  EXPECT_EQ(2u, made.skipped);
}

}  // namespace
}  // namespace lists
