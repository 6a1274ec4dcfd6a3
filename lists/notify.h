// notify: the reminders of today and the coming days as one notification on the desktop.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "lists/reminder_lines.h"

namespace lists {

class Reporter;  // lists/reporter.h

// Status of notify when no notification service can be reached: the rows went to standard
// output instead.
constexpr int kNoNotificationService = 3;

struct Reminders {
  std::string rows;                   // the rows pripomen shows, UTF-8, each ended by an LF
  size_t count = 0;                   // how many rows
  std::vector<Told> told;             // the rows' reminders, in their order
  std::vector<std::string> troubles;  // "vyroci.txt is missing in ~/.pripomen"
};

// The rows pripomen would show today for the lists in dir, read and tested by its own routines
// and laid out by its own screen, in its order; a list that is missing or cannot be read is a
// trouble, and the other one still read. shown_dir names dir in the troubles.
Reminders RemindersOf(const std::string& dir, const std::string& shown_dir);

// notify [DIR] (the default lists' folder when none is given): the reminders as
// NotificationOf tells them, nothing when there are none; a trouble is the notification's summary. Returns 0 shown or
// nothing to show, 2 a list was missing or unreadable, 3 no notification service (the rows
// then on standard output).
int NotifyCommand(const std::string& dir, Reporter& reporter);

}  // namespace lists
