// Contacts with a birthday made into anniversary-list lines, with their name days.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "lists/name_calendar.h"
#include "lists/vcard.h"

namespace lists {

struct ContactLines {
  std::string list;                   // one CR LF line per contact taken
  std::vector<std::string> refusals;  // "FILE:LINE: why"; any, and the list must not be written
  std::vector<std::string> notes;     // "FILE:LINE: ..." for contacts left out or cut, and the
                                      // names without a name day
  size_t taken = 0;
  size_t skipped = 0;                 // all contacts left out
  size_t without_birthday = 0;        // of those, the ones without BDAY
  size_t without_name_day = 0;        // taken, but their name day left blank
};

// One line per contact that has a birthday: the name (FN, else N) in columns 1-23, the birthday
// from column 24 (the year in two digits for 1900-1999, else four, else left out), the name day
// of the given name (N's, else FN's first word that is no title) from column 35, blank when the
// calendar lacks the name. A name that Kamenický cannot write, or that is over 23 characters
// (unless cut is set: then it is cut and noted), is refused; so is a card the text cuts short.
// file names the input in the messages.
ContactLines MakeContactLines(const std::vector<VcardContact>& contacts,
                              const NameCalendar& calendar, bool cut, const std::string& file);

}  // namespace lists
