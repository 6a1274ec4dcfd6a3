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

// The first word of a name: a person's first name.
std::string FirstWord(const std::string& name) { return name.substr(0, name.find(' ')); }

}  // namespace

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
  const std::string first = FirstWord(person.name);
  if (first.empty()) return false;
  // "Adam a Eva": two names of one day.
  const std::string& names = calendar_name.name;
  for (size_t start = 0; start <= names.size();) {
    size_t end = names.find(" a ", start);
    if (end == std::string::npos) end = names.size();
    if (names.compare(start, end - start, first) == 0) return true;
    start = end + 3;
  }
  return false;
}

NotificationText NotificationOf(const std::vector<Told>& told, const std::string& ahead_command,
                                NotificationRoom room) {
  NotificationText text;
  const size_t today = static_cast<size_t>(
      std::count_if(told.begin(), told.end(), [](const Told& one) { return one.offset == 0; }));
  text.summary = text::Fill(text::Tr("Reminders: {1}, {2} today"),
                      {std::to_string(told.size()), std::to_string(today)});

  std::vector<const Told*> people;
  std::vector<const Told*> calendar;
  for (const Told& one : told) (one.calendar ? calendar : people).push_back(&one);
  std::stable_sort(people.begin(), people.end(),
                   [](const Told* a, const Told* b) { return a->offset < b->offset; });
  std::vector<BodyLine> lines;
  for (const Told* person : people) {
    const std::string rest = " · " + WhenText(person->offset) + " · " +
                             SubjectText(person->subject, person->age);
    lines.push_back({person->name + rest, Bold(person->name) + Escaped(rest), 1});
  }
  // The calendar's names a day at a time, nearest first, less those a person's row says.
  std::vector<BodyLine> days;
  for (int offset = 0; offset <= reminder::kCalendarNameDay.window_days; ++offset) {
    BodyLine day;
    for (const Told* name : calendar) {
      if (name->offset != offset) continue;
      if (std::any_of(people.begin(), people.end(),
                      [&](const Told* person) { return SameNameDay(*name, *person); })) {
        continue;
      }
      const char* separator = day.reminders == 0 ? " " : ", ";
      day.plain += separator + name->name;
      day.markup += separator + Bold(name->name);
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
  if (!fits(lines)) {
    // The last lines that fit give way to one that tells the rest, or two where the command
    // would not fit beside the count; where the notification opens every line, the count alone.
    for (size_t kept = lines.size() - 1;; --kept) {
      // A heading with none of its lines under it says nothing.
      if (kept > 0 && lines[kept - 1].reminders == 0) --kept;
      size_t rest = 0;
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
