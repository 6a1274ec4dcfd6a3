#include "lists/reminder_lines.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "text/translate.h"
#include "text/unicode.h"

namespace lists {

namespace {

std::string Bold(const std::string& name) { return "<b>" + Escaped(name) + "</b>"; }

// A line of the body, as plain text and as markup, with how many reminders it tells.
struct BodyLine {
  std::string plain;
  std::string markup;
  size_t reminders = 0;
};

// The UTF-16 units of UTF-8 text: a unit a character, two beyond U+FFFF.
size_t Utf16Units(const std::string& utf8) {
  size_t units = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    units += (byte & 0xC0) != 0x80;
    units += byte >= 0xF0;
  }
  return units;
}

}  // namespace

std::string FirstName(const std::string& name) { return name.substr(0, name.find(' ')); }

std::vector<std::string> CalendarNames(const std::string& names) {
  std::vector<std::string> each;
  for (size_t start = 0; start <= names.size();) {
    size_t end = names.find(" a ", start);
    if (end == std::string::npos) end = names.size();
    each.push_back(names.substr(start, end - start));
    start = end + 3;
  }
  return each;
}

void CalendarNamesHeld::Add(const Told& calendar_name) {
  for (std::string& each : CalendarNames(calendar_name.name)) {
    by_name_.emplace(std::move(each), names_.size());
  }
  names_.push_back(calendar_name);
  said_.push_back(false);
}

void CalendarNamesHeld::Mark(const Told& person) {
  if (person.calendar || person.subject != reminder::Subject::kNameDay) return;
  const auto [from, to] = by_name_.equal_range(FirstName(person.name));
  for (auto at = from; at != to; ++at) {
    if (SameNameDay(names_[at->second], person)) said_[at->second] = true;
  }
}

void CalendarNamesHeld::clear() {
  names_.clear();
  said_.clear();
  by_name_.clear();
}

// A service that takes markup in a body reads "&", "<" and ">" as its own: they are written as
// the entities it reads back as the characters.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '&') {
      escaped += "&amp;";
    } else if (c == '<') {
      escaped += "&lt;";
    } else if (c == '>') {
      escaped += "&gt;";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string WhenText(int offset) {
  switch (offset) {
    case 0:
      return text::Tr("today");
    case 1:
      return text::Tr("tomorrow");
    case 2:
      // Short, for the width of a notification; Czech has a word of its own.
      return text::Tr("in 2 days");
    default:
      return text::Fill(text::TrN("in {1} day", "in {1} days", offset), {std::to_string(offset)});
  }
}

std::string SubjectText(reminder::Subject subject, uint16_t age) {
  if (subject == reminder::Subject::kNameDay) return text::Tr("name day");
  if (age == 0) return text::Tr("birthday");
  return text::Fill(text::Tr("turns {1}"), {std::to_string(age)});
}

std::string WeekdayText(int weekday) {
  switch (weekday) {
    case 0:
      return text::Tr("Monday");
    case 1:
      return text::Tr("Tuesday");
    case 2:
      return text::Tr("Wednesday");
    case 3:
      return text::Tr("Thursday");
    case 4:
      return text::Tr("Friday");
    case 5:
      return text::Tr("Saturday");
    default:
      return text::Tr("Sunday");
  }
}

bool SameNameDay(const Told& calendar_name, const Told& person) {
  if (!calendar_name.calendar || person.calendar || person.subject != reminder::Subject::kNameDay ||
      calendar_name.offset != person.offset) {
    return false;
  }
  const std::string first = FirstName(person.name);
  if (first.empty()) return false;
  const std::vector<std::string> names = CalendarNames(calendar_name.name);
  return std::find(names.begin(), names.end(), first) != names.end();
}

void NotificationReminders::AddCalendarName(const Told& calendar_name) {
  ++count_;
  today_ += calendar_name.offset == 0 ? 1 : 0;
  if (calendar_name.offset < 0 || calendar_name.offset > reminder::kCalendarNameDay.window_days) {
    return;  // on no day a line is made for
  }
  if (calendar_.size() < kHeldNames) {
    calendar_.Add(calendar_name);
  } else {
    ++not_kept_;
  }
}

void NotificationReminders::AddPerson(const Told& person) {
  ++count_;
  today_ += person.offset == 0 ? 1 : 0;
  calendar_.Mark(person);
  // After those of its day that came before it: the order the run found them in.
  const auto at = std::upper_bound(people_.begin(), people_.end(), person.offset,
                                   [](int offset, const Told& one) { return offset < one.offset; });
  if (people_.size() < kept_people_) {
    people_.insert(at, person);
  } else if (at != people_.end()) {
    people_.insert(at, person);
    people_.pop_back();
    ++not_kept_;
  } else {
    ++not_kept_;
  }
}

NotificationText NotificationOf(const std::vector<Told>& told, const std::string& ahead_command,
                                NotificationRoom room) {
  NotificationReminders reminders(room.lines);
  for (const Told& one : told) {
    if (one.calendar) reminders.AddCalendarName(one);
  }
  for (const Told& one : told) {
    if (!one.calendar) reminders.AddPerson(one);
  }
  return NotificationOf(reminders, ahead_command, room);
}

NotificationText NotificationOf(const NotificationReminders& reminders,
                                const std::string& ahead_command, NotificationRoom room) {
  NotificationText text;
  text.summary = text::Fill(text::Tr("Reminders: {1}, {2} today"),
                            {std::to_string(reminders.count()), std::to_string(reminders.today())});

  std::vector<BodyLine> lines;
  for (const Told& person : reminders.people()) {
    const std::string rest =
        " · " + WhenText(person.offset) + " · " + SubjectText(person.subject, person.age);
    lines.push_back({person.name + rest, Bold(person.name) + Escaped(rest), 1});
  }
  // The calendar's names a day at a time, nearest first, less those a person's row says.
  const CalendarNamesHeld& calendar = reminders.calendar();
  std::vector<BodyLine> days;
  for (int offset = 0; offset <= reminder::kCalendarNameDay.window_days; ++offset) {
    BodyLine day;
    for (size_t i = 0; i < calendar.size(); ++i) {
      const Told& name = calendar.name(i);
      if (name.offset != offset || calendar.said(i)) continue;
      const char* separator = day.reminders == 0 ? " " : ", ";
      day.plain += separator + name.name;
      day.markup += separator + Bold(name.name);
      ++day.reminders;
    }
    if (day.reminders == 0) continue;
    const std::string when = WhenText(offset);
    days.push_back({when + day.plain, Escaped(when) + day.markup, day.reminders});
  }
  if (!days.empty()) {
    const std::string heading = text::Tr("In the calendar:");
    lines.push_back({heading, Escaped(heading), 0});
    lines.insert(lines.end(), days.begin(), days.end());
  }

  // What the body holds of the lines, in UTF-16 units as a balloon counts them.
  const auto fits = [&](const std::vector<BodyLine>& body) {
    size_t count = 0;
    size_t units = 0;
    for (const BodyLine& line : body) {
      count += 1 + static_cast<size_t>(std::count(line.plain.begin(), line.plain.end(), '\n'));
      units += (units == 0 ? 0 : 1) + Utf16Units(line.plain);
    }
    return count <= room.lines && (room.characters == 0 || units <= room.characters);
  };
  // Reminders not held are told by the count, and so are the lines that do not fit.
  if (reminders.not_kept() > 0 || !fits(lines)) {
    // The last lines that fit give way to one that tells the rest, or two where the command
    // would not fit beside the count; where the notification opens every line, the count alone.
    // No more lines than the room's stay, the line of the rest among them.
    const size_t first = lines.size() - (reminders.not_kept() == 0 && !lines.empty() ? 1 : 0);
    for (size_t kept = std::min(first, room.lines > 0 ? room.lines - 1 : 0);; --kept) {
      // A heading with none of its lines under it says nothing.
      if (kept > 0 && lines[kept - 1].reminders == 0) --kept;
      size_t rest = reminders.not_kept();
      for (size_t i = kept; i < lines.size(); ++i) rest += lines[i].reminders;
      const std::string count = std::to_string(rest);
      std::string more;
      if (room.opens_all) {
        more = text::Fill(text::TrN("and {1} more", "and {1} more", rest), {count});
      } else {
        more = text::Fill(text::TrN("and {1} more: {2}", "and {1} more: {2}", rest),
                          {count, ahead_command});
        if (text::Characters(more) > kNotificationWidth) {
          more = text::Fill(text::TrN("and {1} more:", "and {1} more:", rest), {count}) + "\n" +
                 ahead_command;
        }
      }
      std::vector<BodyLine> shown(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(kept));
      shown.push_back({more, Escaped(more), 0});
      if (kept == 0 || fits(shown)) {
        lines = std::move(shown);
        break;
      }
    }
  }
  for (const BodyLine& line : lines) {
    const char* separator = text.body.empty() ? "" : "\n";
    text.body += separator + line.plain;
    text.markup += separator + line.markup;
  }
  return text;
}

}  // namespace lists
