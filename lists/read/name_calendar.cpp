#include "lists/read/name_calendar.h"

#include <algorithm>
#include <cstddef>

#include "generated/embedded/ShippedCalendarBytes.h"
#include "lists/read/list_text.h"
#include "reminder/date_window.h"
#include "reminder/list_format.h"
#include "text/translate.h"
#include "text/trouble.h"
#include "text/unicode.h"
#include "textcal/helpers.h"

namespace lists {

namespace {

bool IsRealDate(int day, int month) {
  // 29 February is a name day every four years (2000 was a leap year).
  return month >= 1 && month <= 12 && day >= 1 &&
         day <= textcal::MonthLength(static_cast<uint16_t>(month), 2000);
}

std::u32string Key(std::u32string_view name) { return text::FoldCase(text::ComposeAccents(name)); }

std::u32string Glyphs(const std::string& bytes) {
  std::u32string glyphs;
  for (const char byte : bytes) glyphs += text::ExportGlyph(static_cast<uint8_t>(byte));
  return glyphs;
}

// The entry the line gives, if it gives one: its name area and its date group.
void TakeEntry(reminder::LineView kept, std::vector<NameDayEntry>& entries) {
  const reminder::DateGroup date = reminder::ReadGroup(kept, reminder::kCalendarNameDay);
  if (!IsRealDate(date.EntryDay, date.EntryMonth)) return;
  const std::string_view name = reminder::LineName(reminder::Text(kept));
  if (name.empty()) return;
  entries.push_back({std::string(name), date.EntryDay, date.EntryMonth});
}

// A calendar that gives nothing, or only its first line, would leave every contact without a
// name day, and say so only contact by contact.
void CheckEntries(const std::string& name, const std::vector<NameDayEntry>& entries,
                  const ListText& text) {
  if (entries.empty()) {
    throw text::Trouble(
        text::Fill(text::Tr("{1}: no name day in it (a calendar is in svatky.txt's format: lines "
                            "ended by CR LF, each date from column 25)"),
                   {name}));
  }
  if (text.lines.size() == 1 && text.lines[0].end == LineBreak::kNone) {
    const std::string& bytes = text.lines[0].bytes;
    const size_t lf = bytes.find('\n');
    if (lf != std::string::npos && lf + 1 < bytes.size()) {
      throw text::Trouble(text::Fill(
          text::Tr("{1}: its lines end in LF alone, not CR LF, so it reads as one line (a "
                   "calendar is in svatky.txt's format: lines ended by CR LF, each date "
                   "from column 25)"),
          {name}));
    }
  }
}

std::vector<NameDayEntry> EntriesOf(const std::string& name, const ListText& text) {
  std::vector<NameDayEntry> entries;
  for (const ListLine& line : text.lines) TakeEntry(KeptBytes(line), entries);
  CheckEntries(name, entries, text);
  return entries;
}

}  // namespace

std::vector<NameDayEntry> ReadCalendar(const std::string& path) {
  return EntriesOf(path, ReadListText(path));
}

std::vector<NameDayEntry> CalendarFromBytes(std::string_view bytes) {
  return EntriesOf(text::Tr("the built-in calendar"), ListTextOfBytes(bytes));
}

const std::vector<NameDayEntry>& BuiltInCalendar() {
  static const std::vector<NameDayEntry> kEntries = CalendarFromBytes(ShippedCalendarBytes());
  return kEntries;
}

NameCalendar::NameCalendar(const std::vector<NameDayEntry>& entries) {
  static const std::u32string kAnd = U" a ";
  for (const NameDayEntry& entry : entries) {
    const std::u32string name = Glyphs(entry.name);
    auto add = [&](const std::u32string& key) {
      std::vector<NameDayEntry>& days = by_name_[key];
      for (const NameDayEntry& day : days) {
        if (day.day == entry.day && day.month == entry.month) return;
      }
      days.push_back(entry);
    };
    add(Key(name));
    // "Adam a Eva": two names of one day.
    for (size_t start = 0;;) {
      const size_t end = name.find(kAnd, start);
      add(Key(name.substr(start, end - start)));
      if (end == std::u32string::npos) break;
      start = end + kAnd.size();
    }
  }
}

std::optional<NameDayEntry> NameCalendar::Find(std::u32string_view given_name) const {
  const auto found = by_name_.find(Key(given_name));
  if (found == by_name_.end()) return std::nullopt;
  return found->second.front();
}

std::vector<NameDayEntry> NameCalendar::FindAll(std::u32string_view given_name) const {
  const auto found = by_name_.find(Key(given_name));
  if (found == by_name_.end()) return {};
  return found->second;
}

bool NameCalendar::Prefer(std::u32string_view given_name, uint8_t day, uint8_t month) {
  const auto found = by_name_.find(Key(given_name));
  if (found == by_name_.end()) return false;
  std::vector<NameDayEntry>& days = found->second;
  for (size_t i = 0; i < days.size(); ++i) {
    if (days[i].day == day && days[i].month == month) {
      std::rotate(days.begin(), days.begin() + static_cast<std::ptrdiff_t>(i),
                  days.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      preferred_.insert(found->first);
      return true;
    }
  }
  return false;
}

bool NameCalendar::IsPreferred(std::u32string_view given_name) const {
  return preferred_.count(Key(given_name)) != 0;
}

}  // namespace lists
