#include "lists/ics.h"

#include <cstdio>
#include <map>

#include "generated/version.h"
#include "lists/read/list_text.h"
#include "reminder/date_window.h"
#include "reminder/reminder_words.h"
#include "text/content_digest.h"
#include "text/translate.h"
#include "text/unicode.h"
#include "textcal/helpers.h"

namespace lists {

namespace {

// Where a year of birth is not known, the events start in a leap year, so that 29 February has
// its first day too.
constexpr uint16_t kNoYear = 2000;

// TEXT values escape the backslash, the separators and line ends.
std::string EscapeText(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '\\' || c == ';' || c == ',') {
      escaped += '\\';
      escaped += c;
    } else if (c == '\n') {
      escaped += "\\n";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// FNV-1a, 64 bits: a short name for the person and kind that stays the same from run to run
// and from system to system.
std::string Hash(const std::string& bytes) {
  text::ContentDigest digest;
  digest.Add(bytes);
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest.value()));
  return text;
}

std::string Digits(unsigned value, int width) {
  std::string text = std::to_string(value);
  while (static_cast<int>(text.size()) < width) text.insert(text.begin(), '0');
  return text;
}

}  // namespace

std::string FoldIcsLines(const std::string& lines) {
  std::string folded;
  size_t start = 0;
  while (start < lines.size()) {
    size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    size_t at = start;
    size_t room = 75;  // a continuation line's leading blank counts
    while (end - at > room) {
      size_t cut = at + room;
      // Never inside a character: back to the start of the one that would be split.
      while (cut > at && (static_cast<uint8_t>(lines[cut]) & 0xC0) == 0x80) --cut;
      folded.append(lines, at, cut - at);
      folded += "\r\n ";
      at = cut;
      room = 74;
    }
    folded.append(lines, at, end - at);
    folded += "\r\n";
    start = end + 1;
  }
  return folded;
}

std::string AlarmTrigger(uint16_t days) {
  // An all-day event starts at midnight: 9:00 is 9 hours after it on the day, and 15 hours
  // after the start of the day before the days' last.
  if (days == 0) return "PT9H";
  if (days == 1) return "-PT15H";
  return "-P" + std::to_string(days - 1) + "DT15H";
}

IcsResult IcsOfList(const std::string& path, const reminder::ListKind& kind,
                    const std::string& stamp, std::optional<uint16_t> alarm_days) {
  IcsResult result;
  std::string lines =
      "BEGIN:VCALENDAR\n"
      "VERSION:2.0\n"
      "PRODID:-//pripomen//pripomen-list " PRIPOMEN_VERSION
      "//CS\n"
      "CALSCALE:GREGORIAN\n";
  std::map<std::string, unsigned> seen;  // how often a name and kind came so far
  ReadListText(path, [&](size_t number, const ListLine& line) {
    const reminder::LineView kept = KeptBytes(line);
    for (uint8_t i = 0; i < kind.group_count; ++i) {
      const reminder::Group& group = kind.groups[i];
      const reminder::DateGroup entry = reminder::ReadGroup(kept, group);
      const uint8_t day = entry.EntryDay;
      const uint8_t month = entry.EntryMonth;
      if (day == 0 && month == 0) continue;  // left blank: no date given
      const bool birthday = group.subject == reminder::Subject::kBirthday;
      if (month < 1 || month > 12 || day < 1 || day > textcal::MonthLength(month, kNoYear)) {
        const std::string date = Digits(day, 2) + "." + Digits(month, 2);
        result.left_out.push_back(
            {text::Notice::Kind::kLeftOut, path + ":" + std::to_string(number),
             text::Fill(birthday ? text::Tr("birth date {1} is no day; no event for it")
                                 : text::Tr("name day {1} is no day; no event for it"),
                        {date})});
        continue;
      }
      const std::string name_bytes(reminder::LineName(line.bytes));
      if (name_bytes.empty()) {
        result.left_out.push_back({text::Notice::Kind::kLeftOut,
                                   path + ":" + std::to_string(number),
                                   birthday ? text::Tr("no name; no event for its birth date")
                                            : text::Tr("no name; no event for its name day")});
        continue;
      }
      const std::string name = text::ShownText(name_bytes);
      const std::string kind_word = birthday ? "narozeniny" : "svatek";
      const unsigned count = ++seen[kind_word + '\n' + name_bytes];
      std::string uid = Hash(kind_word + '\n' + name_bytes) + "-" + kind_word;
      if (count > 1) uid += "-" + std::to_string(count);
      const uint16_t birth_year = birthday ? reminder::ReadBirthYear(kept, group) : 0;
      // The first event on the day of birth where that day was one.
      const uint16_t year =
          birth_year != 0 && day <= textcal::MonthLength(month, birth_year) ? birth_year : kNoYear;
      lines += "BEGIN:VEVENT\n";
      lines += "UID:" + uid + "@pripomen-list\n";
      lines += "DTSTAMP:" + stamp + "\n";
      lines += "DTSTART;VALUE=DATE:" + Digits(year, 4) + Digits(month, 2) + Digits(day, 2) + "\n";
      if (month == 2 && day == 29) {
        lines += "RRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1\n";
      } else {
        lines += "RRULE:FREQ=YEARLY\n";
      }
      const std::string summary =
          EscapeText(name + " – " + (birthday ? reminder::kBirthdayWord : reminder::kNameDayWord));
      lines += "SUMMARY:" + summary + "\n";
      if (birth_year != 0) {
        lines += "DESCRIPTION:" + EscapeText("Rok narození: " + std::to_string(birth_year)) + "\n";
      }
      lines += "TRANSP:TRANSPARENT\n";
      if (alarm_days) {
        lines += "BEGIN:VALARM\n";
        lines += "ACTION:DISPLAY\n";
        lines += "DESCRIPTION:" + summary + "\n";
        lines += "TRIGGER:" + AlarmTrigger(*alarm_days) + "\n";
        lines += "END:VALARM\n";
      }
      lines += "END:VEVENT\n";
    }
  });
  lines += "END:VCALENDAR\n";
  result.calendar = FoldIcsLines(lines);
  return result;
}

}  // namespace lists
