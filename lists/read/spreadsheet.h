// A spreadsheet saved as CSV or TSV, read by the rules of RFC 4180, its rows made into people.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lists/read/name_calendar.h"
#include "lists/read/person_line.h"
#include "text/code_pages.h"

namespace lists {

// One field of a record, unquoted, with where it starts.
struct SheetField {
  std::u32string text;  // up to kMaxCellCharacters
  size_t line = 0;      // from 1
  size_t column = 0;    // from 1, in characters
  uint64_t length = 0;  // in characters: more than text holds where the field was longer
};

// The most of one cell that is held, in characters: far beyond any name or date.
constexpr size_t kMaxCellCharacters = 16 * 1024;

// ReadRecords a character at a time: each record goes to the caller as it ends, with the line it
// starts in and the fields keep says yes to (by their index), each held up to
// kMaxCellCharacters; blank tells whether every field of it, kept or not, is blank.
class SheetRecordReader {
 public:
  using Keep = std::function<bool(size_t index)>;
  using Take = std::function<void(std::vector<SheetField>& fields, size_t line, bool blank)>;
  SheetRecordReader(char32_t separator, Keep keep, Take take)
      : separator_(separator), keep_(std::move(keep)), take_(std::move(take)) {
    StartField();
  }
  void Add(std::u32string_view text);
  // The text has ended: false where a quoted field never ends, which quote_line and
  // quote_column then tell; no record is given after it.
  bool Finish();
  size_t quote_line() const { return quote_line_; }
  size_t quote_column() const { return quote_column_; }

 private:
  void Character(char32_t c);
  void StartField();
  void EndField();
  void EndRecord();
  void Append(char32_t c);
  void NewLine(char32_t c);

  char32_t separator_;
  Keep keep_;
  Take take_;
  std::vector<SheetField> fields_;
  SheetField field_;
  size_t index_ = 0;  // of the field in its record
  size_t record_line_ = 1;
  bool kept_ = false;
  bool blank_ = true;  // the record so far
  size_t line_ = 1;
  size_t column_ = 0;     // characters of the line before the next
  bool at_start_ = true;  // no character of the field yet
  bool open_ = false;     // the record has begun: a field or a separator was read
  bool quoted_ = false;   // inside a quoted field
  bool quote_ = false;    // a quote inside a quoted field: its end, or the first of ""
  bool after_cr_ = false;
  size_t quote_line_ = 0;
  size_t quote_column_ = 0;
};

struct SheetRecords {
  std::vector<std::vector<SheetField>> records;
  size_t bad_line = 0;  // where a quoted field starts that never ends; 0: none
  size_t bad_column = 0;
};

// The text's records, fields parted by separator, records by CR LF, LF or CR. A field that
// starts with a double quote runs to the quote that ends it, separators, line breaks and ""
// (one quote) in it; what follows that quote up to the separator belongs to the field too.
SheetRecords ReadRecords(std::u32string_view text, char32_t separator);

// The spreadsheet's characters: UTF-8, its BOM dropped, else Windows-1250, as Czech spreadsheet
// programs save; nullopt for neither.
std::optional<std::u32string> SheetCharacters(std::string_view bytes);

// What a column of a header row holds.
enum class SheetColumn { kOther, kName, kGivenName, kFamilyName, kBirthday, kNameDay };

// The columns of the first record that is not empty, when it is a header row: one that names a
// birthday column and a name column (full, or given and family) by its words, Czech or
// English (Jméno, Příjmení, Narozeniny, Datum narození, Svátek, Name, Birthday, ...), parted by
// ";", TAB or "," (the one giving most fields), or the one a line "sep=;" before it names, as
// spreadsheet programs write it. nullopt for any other text.
struct SheetHeader {
  char32_t separator = ';';
  size_t line = 0;
  std::vector<SheetColumn> columns;
};
std::optional<SheetHeader> FindHeader(std::u32string_view text);

// True when the bytes are a spreadsheet: SheetCharacters reads them and FindHeader finds a
// header row.
bool ReadsAsSpreadsheet(std::string_view bytes);

// SheetCharacters' choice a piece at a time, for a spreadsheet too long to hold: Add its bytes
// as they come; Finish gives UTF-8 (kUtf8), Windows-1250, or nullopt for neither.
class SheetCharset {
 public:
  void Add(std::string_view bytes);
  std::optional<text::CodePage> Finish() const;

 private:
  void Read(std::string_view bytes);

  bool started_ = false;
  std::string start_;  // the first bytes, until a BOM is told
  std::string held_;   // a UTF-8 sequence cut at the end of a piece
  bool utf8_ = true;
  bool windows_ = true;
};

// The header row FindHeader finds in the start of a spreadsheet whose characters are page.
std::optional<SheetHeader> HeaderOf(std::string_view start, text::CodePage page);

// ImportSpreadsheet a piece at a time, for a spreadsheet too long to hold: the bytes in page,
// the header as HeaderOf found it. Without rows, only whether every quoted field ends is found.
// Each piece's lines, notes and refusals go to into, which the caller may empty after each;
// a cell longer than kMaxCellCharacters leaves its row out, with a note.
class SheetImport {
 public:
  SheetImport(text::CodePage page, const SheetHeader& header, const NameCalendar& calendar,
              int this_year, std::string file, bool rows);
  void Add(std::string_view bytes, MadeLines& into);
  // After the last piece; a quoted field that never ends is refused. False then.
  bool Finish(MadeLines& into);

 private:
  void Decoded(std::u32string_view text);
  void Row(std::vector<SheetField>& fields, size_t line, bool blank);

  text::CodePage page_;
  SheetHeader header_;
  const NameCalendar& calendar_;
  int this_year_;
  std::string file_;
  bool rows_;
  bool started_ = false;
  std::string held_;           // bytes of a UTF-8 sequence, or of the BOM, cut at a piece's end
  std::u32string characters_;  // a piece's characters, the last held for an accent after it
  SheetRecordReader records_;
  bool past_header_ = false;
  MadeLines* into_ = nullptr;
};

// A line for each row with a name and a birthday, made by AddPerson; a name day from the name
// day column where it holds one, else the calendar's. Rows that are empty are passed over; rows
// without a birthday, or without a name, are left out and counted. Refused, each with its place
// (FILE:LINE:COLUMN): a date cell that is no date, a quoted field that never ends. Two-digit
// years are taken as FullYear says, and noted.
MadeLines ImportSpreadsheet(std::string_view bytes, const NameCalendar& calendar, int this_year,
                            const std::string& file);

}  // namespace lists
