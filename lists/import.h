// The import command: text in the list's columns, or vCard, made into a list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lists/read/name_calendar.h"

namespace lists {

class Reporter;  // lists/reporter.h

struct ImportOptions {
  std::optional<std::string> output;    // the list to write safely; none: standard output
  bool replace = false;                 // output is made of the inputs alone, not added to
  std::optional<std::string> calendar;  // a name-day list to use instead of the built-in one
  std::vector<std::string> name_days;   // "NAME=DD.MM": the name's day where the calendar has two
  std::vector<std::string> files;       // none: standard input; "-" is standard input too
};

struct Input {
  std::string name;   // as the messages name it
  std::string bytes;
};

struct ImportResult {
  std::string list;                   // the lines of every input in order; empty when refused
  std::vector<std::string> refusals;  // "FILE:LINE[:COLUMN]: why", the first kShownRefusals
  std::vector<std::string> notes;     // people left out or changed, names without a name day
                                      // or with two, two-digit years
  std::string summary;                // how many contacts, rows and natural lines were taken
                                      // and skipped, a sentence a line; "" for column text alone
  bool had_contacts = false;
  bool had_rows = false;              // a spreadsheet was among the inputs
  size_t natural_lines = 0;           // lines of text read as written the natural way
};

// Makes one list of inputs held in memory, as Importer::Add reads each (lists/importer.h).
// Two-digit years of the last two are read by this_year (FullYear).
ImportResult ImportInputs(const std::vector<Input>& inputs, const NameCalendar& calendar,
                          int this_year);

// The year of today's date, for two-digit years.
int ThisYear();

// Makes the calendar give the day of each "NAME=DD.MM" for the name; throws Trouble for a
// choice that is not NAME=DD.MM, or a day the calendar does not give the name.
void ChooseNameDays(const std::vector<std::string>& choices, NameCalendar& calendar);

// Reads every input a piece at a time, standard input and pipes spooled, and makes the list as
// it reads: through a spool to standard output (never a terminal), or safely to the output
// list. An output list that exists is added to: its every byte stays, and the people not yet in
// it (ListPeople) follow its last line; one that is no list pripomen reads, or that is also an
// input, is refused unless options.replace, which makes the list of the inputs alone. Refused
// input writes nothing (kFindings); trouble with a file throws Trouble.
int ImportCommand(const ImportOptions& options, Reporter& reporter);

}  // namespace lists
