#include "lists/name_calendar.h"

#include "generated/embedded/ShippedCalendarBytes.h"
#include "lists/list_text.h"
#include "lists/trouble.h"
#include "lists/unicode.h"
#include "reminder/check_entry.h"
#include "reminder/list_file.h"
#include "reminder/run_state.h"
#include "textcal/helpers.h"

namespace lists {

namespace {

constexpr int kNameColumns = 23;

bool IsRealDate(int day, int month) {
  // 29 February is a name day every four years (2000 was a leap year).
  return month >= 1 && month <= 12 && day >= 1 &&
         day <= textcal::MonthLength(static_cast<uint16_t>(month), 2000);
}

// Stored names and looked-up names both pass through here, so they meet on one spelling. Composing
// comes first, so that folding sees an accented letter as one character however it was typed.
std::u32string Key(std::u32string_view name) { return FoldCase(ComposeAccents(name)); }

std::u32string Glyphs(const std::string& bytes) {
  std::u32string glyphs;
  for (const char byte : bytes) glyphs += ExportGlyph(static_cast<uint8_t>(byte));
  return glyphs;
}

// The entry of the line in reminder::CurrentLine, if it gives one.
void TakeEntry(std::vector<NameDayEntry>& entries) {
  reminder::ReadDateGroup(reminder::kCalendarNameDay);
  if (!IsRealDate(reminder::EntryDay, reminder::EntryMonth)) return;
  const textcal::ShortText name =
      textcal::TrimTrailingBlanks(textcal::SubText(reminder::CurrentLine, 1, kNameColumns));
  if (name.length == 0) return;
  entries.push_back({std::string(reinterpret_cast<const char*>(name.chars), name.length),
                     reminder::EntryDay, reminder::EntryMonth});
}

// A calendar that gives nothing, or only its first line, would leave every contact without a
// name day, and say so only contact by contact. only_line: the bytes of its one line when that
// line has no end, else empty.
void CheckEntries(const std::string& name, const std::vector<NameDayEntry>& entries,
                  std::string_view only_line) {
  static const char kFormat[] =
      " (a calendar is in svatky.txt's format: lines ended by CR LF, each date from column 25)";
  if (entries.empty()) throw Trouble(name + ": no name day in it" + kFormat);
  const size_t lf = only_line.find('\n');
  if (lf != std::string_view::npos && lf + 1 < only_line.size()) {
    throw Trouble(name + ": its lines end in LF alone, not CR LF, so it reads as one line" +
                  kFormat);
  }
}

}  // namespace

std::vector<NameDayEntry> ReadCalendar(const std::string& path) {
  std::vector<NameDayEntry> entries;
  const ListText text =
      ReadListText(path, [&](size_t, const ListLine&) { TakeEntry(entries); });
  const bool one_unended = text.lines.size() == 1 && text.lines[0].end == LineEnd::kNone;
  CheckEntries(path, entries, one_unended ? text.lines[0].bytes : std::string());
  return entries;
}

std::vector<NameDayEntry> CalendarFromBytes(std::string_view bytes) {
  // Lines as the run's reader makes them: each ends at a CR, an LF right after it goes with it,
  // a Ctrl-Z ends the text, and a line keeps its first 255 bytes.
  bytes = bytes.substr(0, bytes.find('\x1a'));
  std::vector<NameDayEntry> entries;
  std::string_view only_line;
  for (size_t at = 0, lines = 1; at < bytes.size(); ++lines) {
    const size_t cr = bytes.find('\r', at);
    const std::string_view line = bytes.substr(at, cr == std::string_view::npos ? cr : cr - at);
    reminder::CurrentLine = textcal::ShortText(line.data(), line.size());
    TakeEntry(entries);
    if (cr == std::string_view::npos) {
      if (lines == 1) only_line = line;
      break;
    }
    at = cr + 1;
    if (at < bytes.size() && bytes[at] == '\n') ++at;
  }
  CheckEntries("the built-in calendar", entries, only_line);
  return entries;
}

const std::vector<NameDayEntry>& BuiltInCalendar() {
  // Read on the first call and kept for the whole run, so the reference stays valid.
  static const std::vector<NameDayEntry> kEntries = CalendarFromBytes(ShippedCalendarBytes());
  return kEntries;
}

NameCalendar::NameCalendar(const std::vector<NameDayEntry>& entries) {
  static const std::u32string kAnd = U" a ";
  for (const NameDayEntry& entry : entries) {
    const std::u32string name = Glyphs(entry.name);
    by_name_.emplace(Key(name), entry);
    // "Adam a Eva": two names of one day.
    for (size_t start = 0;;) {
      const size_t end = name.find(kAnd, start);
      by_name_.emplace(Key(name.substr(start, end - start)), entry);
      if (end == std::u32string::npos) break;
      start = end + kAnd.size();
    }
  }
}

std::optional<NameDayEntry> NameCalendar::Find(std::u32string_view given_name) const {
  const auto found = by_name_.find(Key(given_name));
  if (found == by_name_.end()) return std::nullopt;
  return found->second;
}

}  // namespace lists
