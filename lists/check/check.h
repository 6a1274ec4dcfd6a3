// What pripomen would miss or misread in a list: findings one a line, in the form compilers use.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "reminder/list_format.h"
#include "text/notice.h"

namespace lists {

// The kind of list a path names: svatky.txt is the name-day list, any other name an anniversary
// list.
const reminder::ListKind& KindOfList(const std::string& path);

struct Finding {
  Finding(size_t line_number = 0, std::string text = {}, bool is_note = false,
          std::string name_day = {})
      : line(line_number), message(std::move(text)), note(is_note), fill(std::move(name_day)) {}

  size_t line = 0;      // from 1
  std::string message;  // English, one line; list bytes in it are shown as their glyphs
  bool note = false;    // nothing pripomen misses or misreads: check's status stays as it is
  std::string fill;     // a note's name day for the line's blank name-day columns ("24.06."),
                        // which edit offers to write; "" for none
};

// Takes each finding, in the order of their lines.
using FindingTaker = std::function<void(const Finding& finding)>;

// Reads the list at path as pripomen does and says, line by line, what pripomen would miss or
// misread: each finding goes to take, none held, so a list of any length is checked in the same
// memory; none goes before the list has been read through. shown is the list's name in the
// findings and in the commands they suggest. A year of birth in two digits that makes someone
// 100 or more in this_year (today's, unless given) is a finding. Throws Trouble when the list
// cannot be read.
void CheckList(const std::string& path, const reminder::ListKind& kind, const std::string& shown,
               const FindingTaker& take, std::optional<int> this_year = std::nullopt);

// The findings, held.
std::vector<Finding> CheckList(const std::string& path, const reminder::ListKind& kind,
                               const std::string& shown);
std::vector<Finding> CheckList(const std::string& path, const reminder::ListKind& kind,
                               const std::string& shown, int this_year);

// The finding as the reporter tells it: at "shown:LINE".
text::Notice FindingNotice(const std::string& shown, const Finding& finding);
// "shown:LINE: message"; a note's as "shown:LINE: note: message", as it is shown.
std::string FormatFinding(const std::string& shown, const Finding& finding);

// The word quoted for the system's shell where it needs it, so that a suggested command can be
// pasted: a POSIX shell's single quotes; on Windows, cmd's double quotes.
std::string ShellWord(const std::string& word);

// A path as ShellWord quotes it, made one that no command takes for an option: a relative path
// that starts with "-" gets "./" before it (".\" on Windows).
std::string PathWord(const std::string& path);

}  // namespace lists
