// The import command: text in the list's columns, or vCard, made into a list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lists/name_calendar.h"

namespace lists {

struct ImportOptions {
  std::optional<std::string> output;    // the list to write safely; none: standard output
  bool cut = false;                     // cut names over 23 characters instead of refusing them
  std::optional<std::string> calendar;  // a name-day list to use instead of the built-in one
  std::vector<std::string> files;       // none: standard input; "-" is standard input too
};

struct Input {
  std::string name;   // as the messages name it
  std::string bytes;
};

struct ImportResult {
  std::string list;                   // the lines of every input in order; empty when refused
  std::vector<std::string> refusals;  // "FILE:LINE[:COLUMN]: why"
  std::vector<std::string> notes;     // contacts left out or cut, names without a name day
  std::string summary;                // how many contacts were taken and skipped; "" for text
  bool had_contacts = false;
};

// Makes one list of the inputs, each told apart by its content (ReadsAsVcards): vCard, or text
// in the list's columns; UTF-16 with its BOM is read as such. Address books that give no line at all are refused: the list would be
// empty.
ImportResult ImportInputs(const std::vector<Input>& inputs, const NameCalendar& calendar, bool cut);

// Makes a list of text in the list's columns, whatever it holds: the text of an edited list is
// never an address book.
ImportResult ImportListText(const Input& input);

// Shows the refusals and "nothing written", or the notes and the summary, on standard error;
// false when the input was refused.
bool ShowImportResult(const ImportResult& result);

// Reads every input, makes the list and writes it: safely to the output list, or to standard
// output (never a terminal). Refused input writes nothing (kFindings); trouble with a file
// throws Trouble.
int ImportCommand(const ImportOptions& options);

}  // namespace lists
