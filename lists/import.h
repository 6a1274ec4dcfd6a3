// The import command: text in the list's columns, or vCard, made into a list.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lists {

struct ImportOptions {
  std::optional<std::string> output;    // the list to write safely; none: standard output
  bool cut = false;                     // cut names over 23 characters instead of refusing them
  std::optional<std::string> calendar;  // a name-day list to use instead of the built-in one
  std::vector<std::string> files;       // none: standard input; "-" is standard input too
};

// Reads every input, each told apart by its content (vCard or text), and writes one list of
// their lines in order. Refusals go to standard error and nothing is written (kFindings);
// trouble with a file gives kTrouble.
int ImportCommand(const ImportOptions& options);

}  // namespace lists
