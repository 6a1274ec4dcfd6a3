#include "lists/read/spreadsheet.h"

#include <map>

#include "lists/check/finding_words.h"
#include "lists/read/natural_text.h"
#include "text/code_pages.h"
#include "text/translate.h"
#include "text/unicode.h"

namespace lists {

namespace {

bool IsBlank(char32_t c) { return c == ' ' || c == '\t' || c == 0xA0; }

std::u32string Trimmed(std::u32string_view text) {
  size_t start = 0;
  size_t end = text.size();
  while (start < end && IsBlank(text[start])) ++start;
  while (end > start && IsBlank(text[end - 1])) --end;
  return std::u32string(text.substr(start, end - start));
}

// A header cell as its words: accents joined, case folded, single blanks.
std::u32string HeaderWords(std::u32string_view cell) {
  std::u32string words;
  for (const char32_t c : text::FoldCase(text::ComposeAccents(Trimmed(cell)))) {
    if (IsBlank(c)) {
      if (!words.empty() && words.back() != ' ') words += ' ';
    } else {
      words += c;
    }
  }
  return words;
}

SheetColumn ColumnNamed(std::u32string_view cell) {
  static const std::map<std::u32string, SheetColumn> kWords = {
      {U"jméno", SheetColumn::kName},
      {U"name", SheetColumn::kName},
      {U"celé jméno", SheetColumn::kName},
      {U"jméno a příjmení", SheetColumn::kName},
      {U"full name", SheetColumn::kName},
      {U"display name", SheetColumn::kName},
      {U"křestní jméno", SheetColumn::kGivenName},
      {U"first name", SheetColumn::kGivenName},
      {U"given name", SheetColumn::kGivenName},
      {U"příjmení", SheetColumn::kFamilyName},
      {U"last name", SheetColumn::kFamilyName},
      {U"surname", SheetColumn::kFamilyName},
      {U"family name", SheetColumn::kFamilyName},
      {U"narozeniny", SheetColumn::kBirthday},
      {U"datum narození", SheetColumn::kBirthday},
      {U"narození", SheetColumn::kBirthday},
      {U"narozen", SheetColumn::kBirthday},
      {U"narozena", SheetColumn::kBirthday},
      {U"birthday", SheetColumn::kBirthday},
      {U"date of birth", SheetColumn::kBirthday},
      {U"birth date", SheetColumn::kBirthday},
      {U"svátek", SheetColumn::kNameDay},
      {U"jmeniny", SheetColumn::kNameDay},
      {U"name day", SheetColumn::kNameDay},
  };
  const auto found = kWords.find(HeaderWords(cell));
  return found == kWords.end() ? SheetColumn::kOther : found->second;
}

bool IsEmpty(const std::vector<SheetField>& record) {
  for (const SheetField& field : record) {
    if (!Trimmed(field.text).empty()) return false;
  }
  return true;
}

// A cell's date: one of the written forms filling the cell, a time after it ignored; "24.6"
// as "24.6.", as spreadsheets show a day of the year.
std::optional<TextDate> CellDate(const std::u32string& cell) {
  for (const std::u32string& text : {cell, cell + U"."}) {
    std::optional<TextDate> date = DateAt(text, 0);
    if (!date) continue;
    const std::u32string rest = Trimmed(std::u32string_view(text).substr(date->length));
    bool time = !rest.empty();
    for (const char32_t c : rest) time = time && ((c >= '0' && c <= '9') || c == ':');
    if (rest.empty() || time) return date;
  }
  return std::nullopt;
}

std::string Place(const std::string& file, const SheetField& field) {
  return file + ":" + std::to_string(field.line) + ":" + std::to_string(field.column) + ": ";
}

}  // namespace

SheetRecords ReadRecords(std::u32string_view text, char32_t separator) {
  SheetRecords result;
  std::vector<SheetField> record;
  SheetField field;
  size_t line = 1;
  size_t line_start = 0;
  size_t at = 0;
  size_t field_start = 0;  // where the field's first character is
  bool open = false;       // the record has begun: a field or a separator was read
  auto start_field = [&] {
    field = SheetField{};
    field.line = line;
    field.column = at - line_start + 1;
    field_start = at;
  };
  auto end_record = [&] {
    record.push_back(field);
    result.records.push_back(record);
    record.clear();
    open = false;
  };
  auto line_break = [&](size_t from) {
    // CR LF is one break.
    size_t next = from + 1;
    if (text[from] == '\r' && next < text.size() && text[next] == '\n') ++next;
    ++line;
    line_start = next;
    return next;
  };
  start_field();
  while (at < text.size()) {
    const char32_t c = text[at];
    if (c == '"' && at == field_start) {
      open = true;
      const size_t quote_line = line;
      const size_t quote_column = at - line_start + 1;
      ++at;
      bool closed = false;
      while (at < text.size()) {
        if (text[at] == '"') {
          if (at + 1 < text.size() && text[at + 1] == '"') {
            field.text += '"';
            at += 2;
            continue;
          }
          ++at;
          closed = true;
          break;
        }
        if (text[at] == '\r' || text[at] == '\n') {
          field.text += '\n';
          at = line_break(at);
          continue;
        }
        field.text += text[at++];
      }
      if (!closed) {
        result.bad_line = quote_line;
        result.bad_column = quote_column;
        return result;
      }
      continue;
    }
    if (c == separator) {
      record.push_back(field);
      ++at;
      start_field();
      open = true;
      continue;
    }
    if (c == '\r' || c == '\n') {
      // An empty line is no record.
      if (open) end_record();
      at = line_break(at);
      start_field();
      continue;
    }
    field.text += c;
    open = true;
    ++at;
  }
  if (open) end_record();
  return result;
}

std::optional<std::u32string> SheetCharacters(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (std::optional<std::u32string> utf8 = text::DecodeUtf8(bytes))
    return text::ComposeAccents(*utf8);
  return text::DecodeCodePage(text::CodePage::kWindows1250, bytes);
}

std::optional<SheetHeader> FindHeader(std::u32string_view text) {
  // The header is the first line that holds anything; a quoted header cell never breaks a line.
  size_t start = 0;
  size_t line = 1;
  std::optional<char32_t> named;  // the separator a "sep=;" line before the header names
  for (;;) {
    size_t end = text.find_first_of(U"\r\n", start);
    if (end == std::u32string_view::npos) end = text.size();
    const std::u32string_view first = text.substr(start, end - start);
    const bool sep_line =
        !named && first.size() == 5 && text::FoldCase(first.substr(0, 4)) == U"sep=";
    if (sep_line) named = first[4];
    if (!sep_line && (!Trimmed(first).empty() || end == text.size())) {
      std::optional<SheetHeader> best;
      std::vector<char32_t> separators = {U';', U'\t', U','};
      if (named) separators = {*named};
      for (const char32_t separator : separators) {
        const SheetRecords records = ReadRecords(first, separator);
        if (records.records.empty()) continue;
        SheetHeader header;
        header.separator = separator;
        header.line = line;
        bool family = false;
        bool given = false;
        for (const SheetField& field : records.records[0]) {
          header.columns.push_back(ColumnNamed(field.text));
          family = family || header.columns.back() == SheetColumn::kFamilyName;
          given = given || header.columns.back() == SheetColumn::kGivenName;
        }
        // "Jméno" beside "Příjmení" is the given name.
        for (SheetColumn& column : header.columns) {
          if (column == SheetColumn::kName && family && !given) column = SheetColumn::kGivenName;
        }
        bool birthday = false;
        bool name = false;
        for (const SheetColumn column : header.columns) {
          birthday = birthday || column == SheetColumn::kBirthday;
          name = name || column == SheetColumn::kName || column == SheetColumn::kGivenName ||
                 column == SheetColumn::kFamilyName;
        }
        if (birthday && name && (!best || header.columns.size() > best->columns.size())) {
          best = header;
        }
      }
      return best;
    }
    if (end == text.size()) return std::nullopt;
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    ++line;
  }
}

bool ReadsAsSpreadsheet(std::string_view bytes) {
  const std::optional<std::u32string> text = SheetCharacters(bytes);
  return text && FindHeader(*text);
}

MadeLines ImportSpreadsheet(std::string_view bytes, const NameCalendar& calendar, int this_year,
                            const std::string& file) {
  MadeLines result;
  const std::optional<std::u32string> text = SheetCharacters(bytes);
  const std::optional<SheetHeader> header = text ? FindHeader(*text) : std::nullopt;
  if (!header) {
    result.refusals.push_back(file + ": " + text::Tr("no spreadsheet with a header row"));
    return result;
  }
  const SheetRecords sheet = ReadRecords(*text, header->separator);
  if (sheet.bad_line != 0) {
    result.refusals.push_back(file + ":" + std::to_string(sheet.bad_line) + ":" +
                              std::to_string(sheet.bad_column) + ": " +
                              text::Tr("a quoted field that no quote ends"));
    return result;
  }
  bool past_header = false;
  for (const std::vector<SheetField>& record : sheet.records) {
    if (!past_header) {
      past_header = record[0].line >= header->line;
      continue;
    }
    if (IsEmpty(record)) continue;
    const SheetField* cells[6] = {};
    std::u32string values[6];
    for (size_t i = 0; i < record.size() && i < header->columns.size(); ++i) {
      const auto kind = static_cast<size_t>(header->columns[i]);
      if (cells[kind] != nullptr || header->columns[i] == SheetColumn::kOther) continue;
      cells[kind] = &record[i];
      values[kind] = Trimmed(record[i].text);
    }
    const std::u32string& given = values[static_cast<size_t>(SheetColumn::kGivenName)];
    const std::u32string& family = values[static_cast<size_t>(SheetColumn::kFamilyName)];
    std::u32string name = values[static_cast<size_t>(SheetColumn::kName)];
    if (name.empty()) name = Trimmed(given + U" " + family);
    const std::string row = file + ":" + std::to_string(record[0].line) + ": ";
    const SheetField* birth_cell = cells[static_cast<size_t>(SheetColumn::kBirthday)];
    const std::u32string& birth_text = values[static_cast<size_t>(SheetColumn::kBirthday)];
    if (birth_text.empty()) {
      ++result.skipped;
      ++result.without_birthday;
      continue;
    }
    const std::optional<TextDate> birth = CellDate(birth_text);
    const std::string birth_problem =
        birth ? DateProblem(*birth, true, this_year) : text::Tr("it is no date");
    if (!birth_problem.empty()) {
      result.refusals.push_back(
          Place(file, *birth_cell) +
          WithDateForms(text::Fill(text::Tr("date of birth {1}: {2}"),
                                   {Quoted(text::Printable(birth_text)), birth_problem})));
      continue;
    }
    Person person;
    person.place = row;
    person.name = name;
    person.given = given;
    person.family = family;
    person.this_year = this_year;
    person.birthday = {FullYear(*birth, this_year), birth->month, birth->day};
    const SheetField* day_cell = cells[static_cast<size_t>(SheetColumn::kNameDay)];
    const std::u32string& day_text = values[static_cast<size_t>(SheetColumn::kNameDay)];
    if (!day_text.empty()) {
      std::optional<TextDate> day = CellDate(day_text);
      // A spreadsheet's date has a year whatever it shows; a name day's is no part of it.
      if (day) day->year_digits = 0;
      const std::string day_problem =
          day ? DateProblem(*day, false, this_year) : text::Tr("it is no date");
      if (!day_problem.empty()) {
        result.refusals.push_back(
            Place(file, *day_cell) +
            WithDateForms(text::Fill(text::Tr("name day {1}: {2}"),
                                     {Quoted(text::Printable(day_text)), day_problem})));
        continue;
      }
      person.name_day = PersonDate{0, day->month, day->day};
    }
    if (name.empty()) {
      ++result.skipped;
      result.notes.push_back(row + text::Tr("a row with a birthday but no name; it is left out"));
      continue;
    }
    const std::string note = YearNote(*birth, this_year);
    if (!note.empty()) result.notes.push_back(row + text::Printable(birth_text) + ": " + note);
    AddPerson(person, calendar, result);
  }
  return result;
}

}  // namespace lists
