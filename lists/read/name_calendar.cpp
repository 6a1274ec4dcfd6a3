#include "lists/read/name_calendar.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "generated/embedded/ShippedCalendarBytes.h"
#include "lists/read/list_text.h"
#include "reminder/date_window.h"
#include "reminder/list_format.h"
#include "text/nearest_letter.h"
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

// How a calendar's lines are laid out, said where one is refused.
std::string CalendarFormat() {
  return text::Fill(
      text::Tr("a calendar is in {1}'s format: lines ended by CR LF, each date from column {2}"),
      {reminder::kNameDayFileName,
       std::to_string(reminder::DayColumn(reminder::kCalendarNameDay))});
}

// A calendar that gives nothing, or only its first line, would leave every contact without a
// name day, and say so only contact by contact.
void CheckEntries(const std::string& name, const std::vector<NameDayEntry>& entries,
                  const ListText& text) {
  if (entries.empty()) {
    throw text::Trouble(
        text::Fill(text::Tr("{1}: no name day in it ({2})"), {name, CalendarFormat()}));
  }
  if (text.lines.size() == 1 && text.lines[0].end == LineBreak::kNone) {
    const std::string& bytes = text.lines[0].bytes;
    const size_t lf = bytes.find('\n');
    if (lf != std::string::npos && lf + 1 < bytes.size()) {
      throw text::Trouble(text::Fill(
          text::Tr("{1}: its lines end in LF alone, not CR LF, so it reads as one line ({2})"),
          {name, CalendarFormat()}));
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

namespace {

// The short forms and nicknames, made from data/nicknames.tsv by tools/make_nicknames: UTF-8.
struct NicknameRow {
  const char* nickname;
  const char* names[3];  // nullptr fills the rest
};
constexpr NicknameRow kNicknames[] = {
#include "lists/read/nickname_table.inc"
};

std::u32string FromUtf8(const char* text) { return text::DecodeUtf8(text).value_or(U""); }

// A Kamenický letter without its accent, lower case: the bare letters a name is written in
// where accents cannot be typed.
char32_t Bare(char32_t c) {
  static constexpr struct {
    char32_t letter, bare;
  } kBare[] = {{U'á', 'a'}, {U'ä', 'a'}, {U'č', 'c'}, {U'ď', 'd'}, {U'é', 'e'}, {U'ě', 'e'},
               {U'í', 'i'}, {U'ĺ', 'l'}, {U'ľ', 'l'}, {U'ň', 'n'}, {U'ó', 'o'}, {U'ô', 'o'},
               {U'ö', 'o'}, {U'ŕ', 'r'}, {U'ř', 'r'}, {U'š', 's'}, {U'ť', 't'}, {U'ú', 'u'},
               {U'ů', 'u'}, {U'ü', 'u'}, {U'ý', 'y'}, {U'ž', 'z'}};
  for (const auto& pair : kBare) {
    if (pair.letter == c) return pair.bare;
  }
  return c;
}

std::u32string BareKey(std::u32string_view name) {
  std::u32string bare = text::FoldCase(text::InNameCharacters(name));
  for (char32_t& c : bare) c = Bare(c);
  return bare;
}

}  // namespace

std::optional<NameDayEntry> NameLookup::Day() const {
  if (names.empty() || (names.size() > 1 && !chosen)) return std::nullopt;
  return names[0].days.front();
}

std::vector<NameDayEntry> NameLookup::AllDays() const {
  std::vector<NameDayEntry> days;
  for (const CalendarName& name : names)
    days.insert(days.end(), name.days.begin(), name.days.end());
  return days;
}

NameCalendar::NameCalendar(const std::vector<NameDayEntry>& entries) {
  static const std::u32string kAnd = U" a ";
  for (const NameDayEntry& entry : entries) {
    const std::u32string name = Glyphs(entry.name);
    auto add = [&](const std::u32string& written) {
      const std::u32string key = Key(written);
      written_.emplace(key, written);
      bare_[BareKey(written)].insert(key);
      std::vector<NameDayEntry>& days = by_name_[key];
      for (const NameDayEntry& day : days) {
        if (day.day == entry.day && day.month == entry.month) return;
      }
      days.push_back(entry);
    };
    add(name);
    // "Adam a Eva": two names of one day.
    for (size_t start = 0;;) {
      const size_t end = name.find(kAnd, start);
      if (end == std::u32string::npos && start == 0) break;
      add(name.substr(start, end - start));
      if (end == std::u32string::npos) break;
      start = end + kAnd.size();
    }
  }
  for (const NicknameRow& row : kNicknames) {
    Nickname nickname{FromUtf8(row.nickname), {}};
    for (const char* name : row.names) {
      if (name == nullptr) continue;
      const std::u32string key = Key(FromUtf8(name));
      if (by_name_.count(key) != 0) nickname.keys.push_back(key);
    }
    const std::u32string key = Key(nickname.form);
    // A calendar that has the nickname as a name of its own, or none of its names, needs none.
    if (nickname.keys.empty() || by_name_.count(key) != 0) continue;
    bare_nicknames_.emplace(BareKey(nickname.form), key);
    nicknames_.emplace(key, std::move(nickname));
  }
}

NameLookup NameCalendar::Found(std::u32string_view given_name, std::u32string& key) const {
  NameLookup lookup;
  const auto name_of = [&](const std::u32string& name_key) {
    return CalendarName{written_.at(name_key), by_name_.at(name_key)};
  };
  const auto calendar = [&](const std::u32string& name_key, NameMatch match) {
    key = name_key;
    lookup.match = match;
    lookup.names.push_back(name_of(name_key));
    lookup.form = lookup.names[0].name;
    return lookup;
  };
  const auto nickname = [&](const std::u32string& nickname_key) {
    key = nickname_key;
    const Nickname& found = nicknames_.at(nickname_key);
    lookup.match = NameMatch::kNickname;
    lookup.form = found.form;
    for (const std::u32string& name_key : found.keys) lookup.names.push_back(name_of(name_key));
    return lookup;
  };
  // No name of a calendar is that long; a name of megabytes is not copied four times over.
  constexpr size_t kLongestName = 64;
  if (given_name.empty() || given_name.size() > kLongestName) return lookup;
  for (const std::u32string& written : {Key(given_name), Key(text::InNameCharacters(given_name))}) {
    if (by_name_.count(written) != 0) return calendar(written, NameMatch::kCalendar);
    if (nicknames_.count(written) != 0) return nickname(written);
  }
  // Without accents, the calendar's names and the nicknames' of that bare form: one is taken;
  // several are named, and none is taken unless chosen.
  const std::u32string bare = BareKey(given_name);
  std::vector<std::u32string> keys;
  const auto names = bare_.find(bare);
  if (names != bare_.end()) keys.assign(names->second.begin(), names->second.end());
  const auto nicknamed = bare_nicknames_.find(bare);
  if (nicknamed != bare_nicknames_.end()) {
    if (keys.empty()) return nickname(nicknamed->second);
    for (const std::u32string& name_key : nicknames_.at(nicknamed->second).keys) {
      if (std::find(keys.begin(), keys.end(), name_key) == keys.end()) keys.push_back(name_key);
    }
  }
  if (keys.size() == 1) return calendar(keys[0], NameMatch::kWithoutAccents);
  if (!keys.empty()) {
    key = U"\u0001" + bare;  // no name's nor nickname's key
    lookup.match = NameMatch::kWithoutAccents;
    lookup.form = std::u32string(given_name);
    for (const std::u32string& name_key : keys) lookup.names.push_back(name_of(name_key));
  }
  return lookup;
}

NameLookup NameCalendar::Look(std::u32string_view given_name) const {
  std::u32string key;
  NameLookup lookup = Found(given_name, key);
  const auto preferred = preferred_.find(key);
  if (preferred == preferred_.end()) return lookup;
  // The chosen day first, and its name.
  for (size_t i = 0; i < lookup.names.size(); ++i) {
    std::vector<NameDayEntry>& days = lookup.names[i].days;
    for (size_t j = 0; j < days.size(); ++j) {
      if (days[j].day != preferred->second.day || days[j].month != preferred->second.month) {
        continue;
      }
      std::rotate(days.begin(), days.begin() + static_cast<std::ptrdiff_t>(j),
                  days.begin() + static_cast<std::ptrdiff_t>(j) + 1);
      std::rotate(lookup.names.begin(), lookup.names.begin() + static_cast<std::ptrdiff_t>(i),
                  lookup.names.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      lookup.chosen = true;
      return lookup;
    }
  }
  return lookup;
}

bool NameCalendar::Prefer(std::u32string_view given_name, uint8_t day, uint8_t month) {
  std::u32string key;
  const NameLookup lookup = Found(given_name, key);
  for (const NameDayEntry& entry : lookup.AllDays()) {
    if (entry.day == day && entry.month == month) {
      preferred_[key] = entry;
      return true;
    }
  }
  return false;
}

}  // namespace lists
