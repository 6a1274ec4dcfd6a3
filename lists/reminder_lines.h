// A reminder as pripomen-list tells it in the user's language: its words (when, what, the
// weekday) and the one line a reminder of a notification, the same for every system's
// notification.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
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

// The first word of a person's name: the first name a name day goes by.
std::string FirstName(const std::string& name);
// The names of a calendar's entry: "Adam a Eva" is two names of one day.
std::vector<std::string> CalendarNames(const std::string& names);

// Whether the calendar's name is the person's own name day: the calendar says it that day and
// the person's first name is the calendar's name or one of its names ("Adam a Eva").
bool SameNameDay(const Told& calendar_name, const Told& person);

// Calendar names held, so that each person's name day can be looked up among them by its first
// name: a name is said with a person where SameNameDay holds for any person marked. Linear in
// names and persons, as no person is compared with every name.
class CalendarNamesHeld {
 public:
  void Add(const Told& calendar_name);
  // A person's reminder: any held name it is the name day of is said with it.
  void Mark(const Told& person);
  size_t size() const { return names_.size(); }
  const Told& name(size_t index) const { return names_[index]; }
  bool said(size_t index) const { return said_[index]; }
  void clear();

 private:
  std::vector<Told> names_;
  std::vector<bool> said_;
  std::unordered_multimap<std::string, size_t> by_name_;  // each of a name's names
};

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
  size_t lines = kNotificationLines;  // SIZE_MAX: every line held
  size_t characters = 0;
  bool opens_all = false;
};

// What a notification is made of, taken a reminder at a time and kept only as far as it shows:
// the people's first lines, nearest first (up to kept_people: the lines that show, or
// kHeldNames for a window of every line), and the calendar's names of the days it shows (up to
// kHeldNames), then counts of the rest. The calendar's names come first, so that each person's
// name day is looked up among them as it comes.
class NotificationReminders {
 public:
  static constexpr size_t kHeldNames = 4096;

  explicit NotificationReminders(size_t kept_people = kNotificationLines)
      : kept_people_(kept_people) {}

  void AddCalendarName(const Told& calendar_name);
  void AddPerson(const Told& person);

  size_t count() const { return count_; }
  size_t today() const { return today_; }
  // The people nearest first, in the order they came on a day; at most kept_people.
  const std::vector<Told>& people() const { return people_; }
  const CalendarNamesHeld& calendar() const { return calendar_; }
  // Reminders neither kept nor shown: people past those kept, calendar names past kHeldNames.
  size_t not_kept() const { return not_kept_; }

 private:
  size_t kept_people_;
  size_t count_ = 0;
  size_t today_ = 0;
  std::vector<Told> people_;
  CalendarNamesHeld calendar_;
  size_t not_kept_ = 0;
};

// The notification of the reminders (below), of those held.
NotificationText NotificationOf(const NotificationReminders& reminders,
                                const std::string& ahead_command, NotificationRoom room = {});

// The notification of the reminders, in the order the run found them: the person's list
// first, nearest first, a line each ("Jan Novák · tomorrow · turns 34"); then under a heading
// the calendar's names, a line a day ("tomorrow Leoš"), less those said with a person. Where
// more lines are due than fit the room, the last ones give way to "and N more: COMMAND",
// COMMAND being what lists them all (ahead_command), or to "and N more" where the notification
// opens them all.
NotificationText NotificationOf(const std::vector<Told>& told, const std::string& ahead_command,
                                NotificationRoom room = {});

}  // namespace lists
