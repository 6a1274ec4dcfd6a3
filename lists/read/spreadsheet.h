// A spreadsheet saved as CSV or TSV, read by the rules of RFC 4180, its rows made into people.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lists/read/name_calendar.h"
#include "lists/read/person_line.h"

namespace lists {

// One field of a record, unquoted, with where it starts.
struct SheetField {
  std::u32string text;
  size_t line = 0;    // from 1
  size_t column = 0;  // from 1, in characters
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

// A line for each row with a name and a birthday, made by AddPerson; a name day from the name
// day column where it holds one, else the calendar's. Rows that are empty are passed over; rows
// without a birthday, or without a name, are left out and counted. Refused, each with its place
// (FILE:LINE:COLUMN): a date cell that is no date, a quoted field that never ends. Two-digit
// years are taken as FullYear says, and noted.
MadeLines ImportSpreadsheet(std::string_view bytes, const NameCalendar& calendar, int this_year,
                            const std::string& file);

}  // namespace lists
