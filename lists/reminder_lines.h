// A reminder as pripomen-list tells it in the user's language: its words (when, what, the
// weekday) and the one line a reminder of a notification, the same for every system's
// notification.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "reminder/list_format.h"

namespace lists {

// One date group the run announces.
struct Told {
  std::string name;  // the name area less its trailing blanks, UTF-8
  int offset = 0;    // days ahead, 0 today
  reminder::Subject subject = reminder::Subject::kBirthday;
  uint16_t age = 0;       // the age reached; 0 where none is known
  bool calendar = false;  // a name of the name-day calendar, not one of the person's list
};

// "today", "tomorrow", "in 3 days"; in Czech the run's own words ("zítra", "za 3 dny").
std::string WhenText(int offset);
// "turns 34", "birthday", "name day"; in Czech "34. narozeniny", "narozeniny", "svátek".
std::string SubjectText(reminder::Subject subject, uint16_t age);
// Monday is 0.
std::string WeekdayText(int weekday);

// Whether the calendar's name is the person's own name day: the calendar says it that day and
// the person's first name is the calendar's name or one of its names ("Adam a Eva").
bool SameNameDay(const Told& calendar_name, const Told& person);

// Text as body markup shows it: "&", "<" and ">", which markup reads as its own, as entities.
std::string Escaped(const std::string& text);

// What dunst shows at its default size (300 pixels, Monospace 8 at 96 dots an inch): lines of
// the body, and characters a line.
constexpr size_t kNotificationLines = 20;
constexpr size_t kNotificationWidth = 44;

struct NotificationText {
  std::string summary;  // "Reminders: 19, 3 today"
  std::string body;     // the lines, LF between them
  std::string markup;   // the same as body markup: the names in bold, & < > as entities
};

// What a notification holds besides kNotificationLines: characters in all, as UTF-16 units (0:
// no bound; a balloon of Windows' tray holds 255), and whether it opens every line when clicked,
// so that the line of the rest needs no command.
struct NotificationRoom {
  size_t lines = kNotificationLines;  // SIZE_MAX: every line
  size_t characters = 0;
  bool opens_all = false;
};

// The notification of the reminders, in the order the run found them: the person's list
// first, nearest first, a line each ("Jan Novák · tomorrow · turns 34"); then under a heading
// the calendar's names, a line a day ("tomorrow Leoš"), less those said with a person. Where
// more lines are due than fit the room, the last ones give way to "and N more: COMMAND",
// COMMAND being what lists them all (ahead_command), or to "and N more" where the notification
// opens them all.
NotificationText NotificationOf(const std::vector<Told>& told, const std::string& ahead_command,
                                NotificationRoom room = {});

}  // namespace lists
