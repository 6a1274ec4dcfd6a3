/*
 * Makes anniversary-list lines from a table in separated text, such as a CSV export. Bytes may
 * come in pieces: SheetCharset first tells the character set from the whole text, HeaderOf finds
 * the separator and what the columns hold, and SheetImport then decodes the text again, feeds it
 * to SheetRecordReader character by character and gets records back in Row, which checks them and
 * hands people to AddPerson. ImportSpreadsheet shows the order, with one pass that only checks
 * quotes before the one that makes rows. Row writes to the MadeLines of the current Add or Finish,
 * through into_.
 */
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
  // Keys are in the form HeaderWords gives, lower case with joined accents and single blanks; any
  // other spelling would never match. The whole cell has to match, so "birthday (optional)" is
  // kOther.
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

// A cell's date: one of the written forms filling the cell, a time after it ignored; "24.6"
// as "24.6.", as spreadsheets show a day of the year.
std::optional<TextDate> CellDate(const std::u32string& cell) {
  for (const std::u32string& text : {cell, cell + U"."}) {
    std::optional<TextDate> date = DateAt(text, 0);
    if (!date) continue;
    const std::u32string rest = Trimmed(std::u32string_view(text).substr(date->length));
    bool time = !rest.empty();
    // Only digits and colons count as a time: "25.12.1987 0:00" is a date, "25.12.1987 Praha" is
    // none.
    for (const char32_t c : rest) time = time && ((c >= '0' && c <= '9') || c == ':');
    if (rest.empty() || time) return date;
  }
  return std::nullopt;
}

std::string Place(const std::string& file, const SheetField& field) {
  return file + ":" + std::to_string(field.line) + ":" + std::to_string(field.column) + ": ";
}

}  // namespace

void SheetRecordReader::Add(std::u32string_view text) {
  for (const char32_t c : text) Character(c);
}

void SheetRecordReader::StartField() {
  if (index_ == 0) record_line_ = line_;
  field_ = SheetField{};
  field_.line = line_;
  field_.column = column_ + 1;
  // Asked once, before the text comes, so that nothing is stored for a column that is not wanted.
  kept_ = keep_(index_);
  at_start_ = true;
}

void SheetRecordReader::EndField() {
  if (kept_) fields_.push_back(std::move(field_));
  // Counts dropped fields too, so it stays the column's position in the header.
  ++index_;
}

void SheetRecordReader::EndRecord() {
  EndField();
  // take_ has to copy or use the fields at once, as they are cleared right after it.
  take_(fields_, record_line_, blank_);
  fields_.clear();
  index_ = 0;
  blank_ = true;
  open_ = false;
}

void SheetRecordReader::Append(char32_t c) {
  // Counts characters beyond the limit as well, which is how Row tells a cell that was held only
  // in part.
  ++field_.length;
  // Cells that are not kept count as well, so a row with text in an unread column only is not
  // blank.
  if (c != ' ' && c != '\t' && c != 0xA0) blank_ = false;
  if (kept_ && field_.text.size() < kMaxCellCharacters) field_.text += c;
}

void SheetRecordReader::NewLine(char32_t c) {
  // CR LF is one break.
  after_cr_ = c == '\r';
  ++line_;
  column_ = 0;
}

void SheetRecordReader::Character(char32_t c) {
  // The line feed of a CR LF was already counted with the CR, in a quoted cell as well as between
  // records.
  if (after_cr_) {
    after_cr_ = false;
    if (c == '\n') return;
  }
  // A quote inside a quoted field is judged by the character after it. In "a""b"; the second quote
  // of the pair is added as text, while the last one, met by the separator, ends the quoted part
  // and lets the separator end the field.
  if (quote_) {
    quote_ = false;
    if (c == '"') {  // "": one quote
      Append('"');
      ++column_;
      return;
    }
    quoted_ = false;  // the quote ended the field's quoted part; what follows belongs to it too
  }
  if (quoted_) {
    if (c == '"') {
      quote_ = true;
    } else if (c == '\r' || c == '\n') {
      // Any break inside quotes becomes one line feed. NewLine gets the character as read, so it
      // can tell a CR, and sets column_ to 0, so the count below is passed over.
      Append('\n');
      NewLine(c);
      return;
    } else {
      Append(c);
    }
    ++column_;
    return;
  }
  // A quote opens a field only as its first character; in a"b it is plain text.
  if (c == '"' && at_start_) {
    open_ = true;
    quoted_ = true;
    at_start_ = false;
    quote_line_ = line_;
    quote_column_ = column_ + 1;
    ++column_;
    return;
  }
  if (c == separator_) {
    EndField();
    ++column_;
    StartField();
    // Set after a separator, so that a line with nothing but ";" is still a record, of two empty
    // fields.
    open_ = true;
    return;
  }
  if (c == '\r' || c == '\n') {
    // An empty line is no record.
    if (open_) EndRecord();
    NewLine(c);
    StartField();
    return;
  }
  Append(c);
  at_start_ = false;
  open_ = true;
  ++column_;
}

bool SheetRecordReader::Finish() {
  // With quote_ set the last character was a closing quote, so the text ends properly; without it
  // the field is still open.
  if (quoted_ && !quote_) return false;
  if (open_) EndRecord();
  return true;
}

SheetRecords ReadRecords(std::u32string_view text, char32_t separator) {
  SheetRecords result;
  SheetRecordReader reader(
      separator, [](size_t) { return true; },
      [&](std::vector<SheetField>& fields, size_t, bool) { result.records.push_back(fields); });
  reader.Add(text);
  if (!reader.Finish()) {
    result.bad_line = reader.quote_line();
    result.bad_column = reader.quote_column();
  }
  return result;
}

std::optional<std::u32string> SheetCharacters(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  // UTF-8 goes first because its rules exclude nearly any Windows-1250 text with accented letters,
  // whereas UTF-8 bytes may well pass as Windows-1250.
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
    // Exactly five characters, such as "sep=;", and only the first such line counts; a second is
    // taken as the header.
    const bool sep_line =
        !named && first.size() == 5 && text::FoldCase(first.substr(0, 4)) == U"sep=";
    if (sep_line) named = first[4];
    // Blank lines are passed over, but the last line is judged even when blank, which ends the
    // search without a header.
    if (!sep_line && (!Trimmed(first).empty() || end == text.size())) {
      std::optional<SheetHeader> best;
      std::vector<char32_t> separators = {U';', U'\t', U','};
      if (named) separators = {*named};
      for (const char32_t separator : separators) {
        const SheetRecords records = ReadRecords(first, separator);
        // No record comes back for an empty line or one in which a quote stays open.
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
          // Only without a column for the given name: beside both, "Jméno" keeps meaning the full
          // name.
          if (column == SheetColumn::kName && family && !given) column = SheetColumn::kGivenName;
        }
        bool birthday = false;
        bool name = false;
        for (const SheetColumn column : header.columns) {
          birthday = birthday || column == SheetColumn::kBirthday;
          name = name || column == SheetColumn::kName || column == SheetColumn::kGivenName ||
                 column == SheetColumn::kFamilyName;
        }
        // Most columns win, and a tie keeps the earlier separator. "Jméno;Narození" gives two
        // columns with a semicolon; with a comma it is one unknown cell and is dropped.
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

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The bytes of a text as they come, a BOM at its start dropped: false while what has come may
// still be one, which start holds until it is told.
bool PastBom(bool& started, std::string& start, std::string_view& bytes) {
  if (started) return true;
  // No more than three bytes gather in start, however the pieces are cut. A piece EF gives false;
  // BB BF 4A after it gives true, with start the BOM and 4A left in bytes.
  const size_t take = std::min(bytes.size(), kBom.size() - start.size());
  start.append(bytes.substr(0, take));
  bytes.remove_prefix(take);
  if (start.size() < kBom.size() && kBom.substr(0, start.size()) == start) return false;
  started = true;
  return true;
}

}  // namespace

void SheetCharset::Add(std::string_view bytes) {
  if (!started_) {
    if (!PastBom(started_, start_, bytes)) return;
    if (start_ != kBom) Read(start_);
    start_.clear();
  }
  Read(bytes);
}

void SheetCharset::Read(std::string_view bytes) {
  // One byte is one character in Windows-1250, so each piece can be tested alone.
  if (windows_ && !text::DecodeCodePage(text::CodePage::kWindows1250, bytes)) windows_ = false;
  if (!utf8_) return;
  std::string data;
  data.swap(held_);
  data.append(bytes);
  size_t at = 0;
  while (at < data.size()) {
    const text::Decoded next = text::DecodeUtf8At(data, at);
    if (next.length == 0) {
      // A sequence a piece cuts waits for the next; any other is no UTF-8.
      if (data.size() - at < 4) {
        // Fewer than four bytes may be a character cut in two: of "é", C3 A9, the C3 waits here
        // and is put before the next piece. Bytes that are really wrong fail there, or in Finish,
        // where held_ must be empty.
        held_.assign(data, at, std::string::npos);
      } else {
        utf8_ = false;
      }
      return;
    }
    at += next.length;
  }
}

std::optional<text::CodePage> SheetCharset::Finish() const {
  // The whole text a BOM or less: what it is, it is in either set.
  if (!started_) {
    if (start_ == "\xEF\xBB\xBF" || text::DecodeUtf8(start_)) return text::CodePage::kUtf8;
    return text::DecodeCodePage(text::CodePage::kWindows1250, start_)
               ? std::optional<text::CodePage>(text::CodePage::kWindows1250)
               : std::nullopt;
  }
  if (utf8_ && held_.empty()) return text::CodePage::kUtf8;
  if (windows_) return text::CodePage::kWindows1250;
  return std::nullopt;
}

std::optional<SheetHeader> HeaderOf(std::string_view start, text::CodePage page) {
  if (start.substr(0, 3) == "\xEF\xBB\xBF") start.remove_prefix(3);
  std::optional<std::u32string> text;
  if (page == text::CodePage::kUtf8) {
    // A character cut where the start ends is no fault of the text.
    size_t end = start.size();
    // A UTF-8 character has at most four bytes, so a cut leaves at most three of it; a fault
    // further back makes the decoding fail.
    for (size_t back = 0; back < 3 && end > 0 && !text::DecodeUtf8(start.substr(0, end)); ++back) {
      --end;
    }
    text = text::DecodeUtf8(start.substr(0, end));
    if (text) text = text::ComposeAccents(*text);
  } else {
    text = text::DecodeCodePage(page, start);
  }
  return text ? FindHeader(*text) : std::nullopt;
}

// The two functions given to the reader hold this, so they work only while the object stays where
// it was made.
SheetImport::SheetImport(text::CodePage page, const SheetHeader& header,
                         const NameCalendar& calendar, int this_year, std::string file, bool rows)
    : page_(page),
      header_(header),
      calendar_(calendar),
      this_year_(this_year),
      file_(std::move(file)),
      rows_(rows),
      records_(
          header.separator,
          // Only the first column of each kind is read, and nothing of the rest is held.
          [this](size_t index) {
            // Without rows no field is kept and Row is not called: the pass only follows the
            // quotes.
            if (!rows_ || index >= header_.columns.size()) return false;
            const SheetColumn kind = header_.columns[index];
            if (kind == SheetColumn::kOther) return false;
            for (size_t before = 0; before < index; ++before) {
              // Row sorts the kept fields by this same rule, so the two have to change together.
              if (header_.columns[before] == kind) return false;
            }
            return true;
          },
          [this](std::vector<SheetField>& fields, size_t line, bool blank) {
            if (rows_) Row(fields, line, blank);
          }) {}

void SheetImport::Decoded(std::u32string_view text) {
  // The last character waits for the next piece, whose first may be an accent it takes.
  for (const char32_t c : text) {
    // Joins accents across pieces: "e" waits in characters_, and a U+0301 at the start of the next
    // piece turns it into "é".
    if (c >= 0x0300 && c <= 0x036F && !characters_.empty() && page_ == text::CodePage::kUtf8) {
      const std::u32string joined = text::ComposeAccents(std::u32string{characters_.back(), c});
      if (joined.size() == 1) {
        characters_.back() = joined[0];
        continue;
      }
    }
    characters_ += c;
  }
  if (characters_.size() > 1) {
    records_.Add(std::u32string_view(characters_).substr(0, characters_.size() - 1));
    characters_.erase(0, characters_.size() - 1);
  }
}

void SheetImport::Add(std::string_view bytes, MadeLines& into) {
  into_ = &into;
  if (!started_) {
    if (!PastBom(started_, held_, bytes)) return;
    // Other bytes stay in held_ and are put before the piece below.
    if (held_ == kBom) held_.clear();
  }
  std::string data;
  data.swap(held_);
  data.append(bytes);
  std::u32string text;
  if (page_ != text::CodePage::kUtf8) {
    // page_ has to be the set SheetCharset found for the whole text; a piece that does not decode
    // would give nothing.
    text = text::DecodeCodePage(page_, data).value_or(std::u32string());
  } else {
    size_t at = 0;
    while (at < data.size()) {
      const text::Decoded next = text::DecodeUtf8At(data, at);
      if (next.length == 0) break;  // a sequence cut at the piece's end: SheetCharset saw it whole
      text += next.code;
      at += next.length;
    }
    held_.assign(data, at, std::string::npos);
  }
  Decoded(text);
}

bool SheetImport::Finish(MadeLines& into) {
  into_ = &into;
  if (!started_) {
    // The whole text was shorter than a BOM.
    started_ = true;
    // Swapped out first, as Add puts held_ before the bytes it gets and would read them twice.
    std::string rest;
    rest.swap(held_);
    Add(rest, into);
  }
  // The last character, which Decoded keeps waiting for an accent.
  records_.Add(characters_);
  characters_.clear();
  if (!records_.Finish()) {
    into.refusals.push_back(file_ + ":" + std::to_string(records_.quote_line()) + ":" +
                            std::to_string(records_.quote_column()) + ": " +
                            text::Tr("a quoted field that no quote ends"));
    return false;
  }
  return true;
}

void SheetImport::Row(std::vector<SheetField>& fields, size_t line, bool blank) {
  MadeLines& result = *into_;
  if (!past_header_) {
    past_header_ = line >= header_.line;
    return;
  }
  if (blank) return;
  // Indexed by SheetColumn, whose values have to stay below 6; a new kind needs longer arrays and
  // a longer loop below.
  const SheetField* cells[6] = {};
  std::u32string values[6];
  {
    // The fields kept are the first of each kind, in the order of the columns.
    size_t next = 0;
    // With the header Jméno;Poznámka;Narození two fields come: the first goes to the name, the
    // kOther column is passed over and the second goes to the birthday. A short row leaves the
    // later cells null.
    for (size_t i = 0; i < header_.columns.size() && next < fields.size(); ++i) {
      const auto kind = static_cast<size_t>(header_.columns[i]);
      if (header_.columns[i] == SheetColumn::kOther || cells[kind] != nullptr) continue;
      cells[kind] = &fields[next++];
    }
  }
  const std::string row = file_ + ":" + std::to_string(line) + ": ";
  for (const SheetField* cell : cells) {
    if (cell == nullptr || cell->length <= kMaxCellCharacters) continue;
    // Held only in part: no name or date is that long, and the row is read no further.
    ++result.skipped;
    result.notes.push_back(Place(file_, *cell) +
                           text::Fill(text::Tr("a cell of {1} characters; no name or date is "
                                               "that long, the row is left out"),
                                      {std::to_string(cell->length)}));
    return;
  }
  for (size_t kind = 0; kind < 6; ++kind) {
    if (cells[kind] != nullptr) values[kind] = Trimmed(cells[kind]->text);
  }
  const std::u32string& given = values[static_cast<size_t>(SheetColumn::kGivenName)];
  const std::u32string& family = values[static_cast<size_t>(SheetColumn::kFamilyName)];
  std::u32string name = values[static_cast<size_t>(SheetColumn::kName)];
  // Trimmed drops the blank where only one of the two is there.
  if (name.empty()) name = Trimmed(given + U" " + family);
  const SheetField* birth_cell = cells[static_cast<size_t>(SheetColumn::kBirthday)];
  const std::u32string& birth_text = values[static_cast<size_t>(SheetColumn::kBirthday)];
  if (birth_text.empty()) {
    ++result.skipped;
    ++result.without_birthday;
    return;
  }
  const std::optional<TextDate> birth = CellDate(birth_text);
  const std::string birth_problem =
      birth ? DateProblem(*birth, true, this_year_) : text::Tr("it is no date");
  // A wrong date is a refusal and not a skipped row, so it is not counted.
  if (!birth_problem.empty()) {
    result.refusals.push_back(
        Place(file_, *birth_cell) +
        WithDateForms(text::Fill(text::Tr("date of birth {1}: {2}"),
                                 {Quoted(text::Printable(birth_text)), birth_problem})));
    return;
  }
  Person person;
  person.place = row;
  person.name = name;
  person.given = given;
  person.family = family;
  person.this_year = this_year_;
  person.birthday = {FullYear(*birth, this_year_), birth->month, birth->day};
  const SheetField* day_cell = cells[static_cast<size_t>(SheetColumn::kNameDay)];
  const std::u32string& day_text = values[static_cast<size_t>(SheetColumn::kNameDay)];
  if (!day_text.empty()) {
    std::optional<TextDate> day = CellDate(day_text);
    // A spreadsheet's date has a year whatever it shows; a name day's is no part of it.
    if (day) day->year_digits = 0;
    const std::string day_problem =
        day ? DateProblem(*day, false, this_year_) : text::Tr("it is no date");
    if (!day_problem.empty()) {
      result.refusals.push_back(
          Place(file_, *day_cell) +
          WithDateForms(text::Fill(text::Tr("name day {1}: {2}"),
                                   {Quoted(text::Printable(day_text)), day_problem})));
      return;
    }
    person.name_day = PersonDate{0, day->month, day->day};
  }
  // Tested after the dates, so a wrong date is refused even in a row without a name.
  if (name.empty()) {
    ++result.skipped;
    result.notes.push_back(row + text::Tr("a row with a birthday but no name; it is left out"));
    return;
  }
  const std::string note = YearNote(*birth, this_year_);
  if (!note.empty()) result.notes.push_back(row + text::Printable(birth_text) + ": " + note);
  AddPerson(person, calendar_, result);
}

MadeLines ImportSpreadsheet(std::string_view bytes, const NameCalendar& calendar, int this_year,
                            const std::string& file) {
  MadeLines result;
  SheetCharset charset;
  charset.Add(bytes);
  const std::optional<text::CodePage> page = charset.Finish();
  const std::optional<SheetHeader> header = page ? HeaderOf(bytes, *page) : std::nullopt;
  if (!header) {
    result.refusals.push_back(file + ": " + text::Tr("no spreadsheet with a header row"));
    return result;
  }
  // Every quoted field is known to end before any row is made.
  SheetImport quotes(*page, *header, calendar, this_year, file, false);
  quotes.Add(bytes, result);
  if (!quotes.Finish(result)) return result;
  SheetImport rows(*page, *header, calendar, this_year, file, true);
  rows.Add(bytes, result);
  // The same bytes have been through the first pass, so no quote can be left open here.
  rows.Finish(result);
  return result;
}

}  // namespace lists
