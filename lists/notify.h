// notify: the reminders of today and the coming days as one notification on the desktop.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "lists/reminder_lines.h"
#include "lists/write/spool.h"
#include "reminder/list_format.h"

namespace lists {

class Reporter;  // lists/reporter.h

// Status of notify when no notification service can be reached: the rows went to standard
// output instead.
constexpr int kNoNotificationService = 3;

struct Reminders {
  // The rows pripomen shows, UTF-8, each ended by an LF: the lists' in their order.
  Spool rows[std::size(reminder::kLists)];
  size_t count = 0;                   // how many rows
  NotificationReminders shown;        // what the notification shows of them
  std::vector<std::string> troubles;  // "vyroci.txt is missing in ~/.pripomen"
};

// The rows pripomen would show today for the lists in dir, read and tested by its own routines
// and laid out by its own screen, in its order; a list that is missing or cannot be read is a
// trouble, and the other one still read. shown_dir names dir in the troubles. Each list is read
// once, the calendar first, and nothing of it is held but what the notification shows.
void RemindersOf(const std::string& dir, const std::string& shown_dir, Reminders& reminders);

// notify [DIR] (the default lists' folder when none is given): the reminders as
// NotificationOf tells them, nothing when there are none; a trouble is the notification's summary. Returns 0 shown or
// nothing to show, 2 a list was missing or unreadable, 3 no notification service (the rows
// then on standard output).
int NotifyCommand(const std::string& dir, Reporter& reporter);

}  // namespace lists
