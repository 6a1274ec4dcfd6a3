// The import itself: inputs of every kind read a piece at a time into one list, with what was
// refused, noted and counted. Nothing of an input is held whole but a spreadsheet, nothing of
// the list, and no more than the refusals that are shown.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lists/read/name_calendar.h"
#include "lists/read/person_line.h"
#include "lists/write/spool.h"
#include "text/code_pages.h"
#include "text/notice.h"

namespace lists {

// An input: its name in messages, and its bytes from the start, a piece at a time, as often as
// telling its kind takes. read throws Trouble when the input cannot be read.
struct ImportSource {
  std::string name;
  std::function<void(const PieceTaker& take)> read;
};

// Bytes the caller holds; they must outlive the source.
ImportSource SourceOfBytes(std::string name, std::string_view bytes);

// A file the caller holds open (and closes after the source's last use), read from its start
// at each pass: a regular file, which can be.
ImportSource SourceOfOpenFile(std::string name, std::FILE* file);

// The file at path, opened now to be sure it can be, and again for each pass. Standard input
// ("-") and any file that is no regular file (a pipe, a device) can be read only once: what it
// gives is first copied into a Spool. Throws Trouble.
ImportSource SourceOfFile(const std::string& path);

// Refusals shown before the rest are only counted: a file that is no text at all would give one
// for every line.
constexpr size_t kShownRefusals = 50;

class Importer {
 public:
  // list takes the list's bytes as they are made, every line ended by CR LF, until anything is
  // refused; then the list must not be written. this_year reads two-digit years (FullYear).
  Importer(const NameCalendar& calendar, int this_year,
           std::function<void(std::string_view bytes)> list);

  // Reads an input told apart by its content: vCard (ReadsAsVcards), a spreadsheet
  // (ReadsAsSpreadsheet), or text, each line of it in the list's columns or, where
  // IsNaturalLine, written the natural way. UTF-16, with its BOM or without, is read as such,
  // and each part of an input in its own encoding, with a note. Throws Trouble for a
  // workbook (OfficeFileOf), which is no text.
  void Add(const ImportSource& source);

  // Reads an input as text whatever it holds: the text of an edited list is never an address
  // book. With page, all of it is single-byte text in that set (FormJudge told it so).
  void AddText(const ImportSource& source, std::optional<text::CodePage> page = std::nullopt);

  // After the last input: the summaries; address books and spreadsheets that gave no line at
  // all are refused, as the list would be empty.
  void Finish();

  bool refused() const { return refusal_count_ > 0; }
  // The first kShownRefusals refusals, "FILE:LINE[:COLUMN]: why", and how many there were.
  const std::vector<std::string>& refusals() const { return refusals_; }
  size_t refusal_count() const { return refusal_count_; }
  // People left out or changed, names without a name day or with two, two-digit years: each
  // note in turn.
  void ReadNotes(const std::function<void(const std::string& note)>& take) const;
  // How many contacts, rows and natural lines were taken and skipped, a sentence a line; "" for
  // column text alone.
  const std::string& summary() const { return summary_; }
  bool had_contacts() const { return had_contacts_; }
  bool had_rows() const { return had_rows_; }
  size_t natural_lines() const { return natural_lines_; }
  // How many lines of text were the column hint, left out of the list (TextLines::left_out).
  size_t left_out_lines() const { return left_out_lines_; }

  // Hands tell the refusals shown and how many more there were.
  void TellRefusals(const text::NoticeTaker& tell) const;
  // Hands tell the refusals and "nothing written", or the notes and the summary's sentences;
  // false when refused.
  bool Tell(const text::NoticeTaker& tell) const;

 private:
  // Whether an input, whose start (in UTF-8) is start, is in a format: vCard, a spreadsheet,
  // text (any input). Add tries them in this order, and reads it by the first that says yes.
  // Each reads the source's parts in their own encodings.
  bool ReadsAsCards(std::string_view start, const ImportSource& source);
  bool ReadsAsSheet(std::string_view start, const ImportSource& source);
  bool ReadsAsText(std::string_view start, const ImportSource& source);
  void Contacts(const ImportSource& source);
  void Sheet(const ImportSource& source);
  void Text(const ImportSource& source);
  // Text, of an edited list's text where edited: a line too long to hold is refused, not left
  // out. With page, all of it is single-byte text in that set.
  void TextOf(const ImportSource& source, bool edited,
              std::optional<text::CodePage> page = std::nullopt);
  // Passes on made's list, holds its notes, keeps its refusals and adds its counts to counts.
  void Take(MadeLines& made, MadeLines& counts);
  void Refuse(std::string refusal);
  void Note(const std::string& note);
  void List(std::string_view bytes);

  const NameCalendar& calendar_;
  int this_year_;
  std::function<void(std::string_view)> list_;
  bool listed_ = false;  // a line was made
  std::vector<std::string> refusals_;
  size_t refusal_count_ = 0;
  Spool notes_;         // a record a note
  MadeLines contacts_;  // counts only
  MadeLines rows_;
  MadeLines natural_;
  size_t natural_lines_ = 0;
  size_t left_out_lines_ = 0;
  bool had_contacts_ = false;
  bool had_rows_ = false;
  std::string summary_;
};

}  // namespace lists
