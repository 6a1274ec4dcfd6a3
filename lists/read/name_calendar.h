// The name-day calendar that import looks given names up in: svatky.txt's lines, read as the run
// reads them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lists {

struct NameDayEntry {
  std::string name;  // the name area less its trailing blanks: Kamenický bytes
  uint8_t day = 0;
  uint8_t month = 0;
};

// The entries of a list in svatky.txt's format, read with the run's reading routines: each
// line's name and its date group; a line without a real date is left out. Throws Trouble, also
// for a list that gives no entry, or whose lines end in LF alone: read as one line, it would
// give its first line's at most.
std::vector<NameDayEntry> ReadCalendar(const std::string& path);

// The entries of a calendar's bytes, read as ReadCalendar reads a file's; Trouble names it "the
// built-in calendar".
std::vector<NameDayEntry> CalendarFromBytes(std::string_view bytes);

// The Czech civil calendar that ships with pripomen (examples/svatky.txt), built in.
const std::vector<NameDayEntry>& BuiltInCalendar();

// How a given name as written was found in the calendar.
enum class NameMatch {
  kNone,
  kCalendar,        // as the calendar writes it, but for case and combining accents
  kWithoutAccents,  // its accents left out or others written: "Jiri" for Jiří; where the bare
                    // form is that of several names or nicknames ("Laďa": Lada, Láďa), all
  kNickname,        // a short form or nickname (data/nicknames.tsv): "Honza" for Jan
};

// A name of the calendar and its days, the one --name-day chose first.
struct CalendarName {
  std::u32string name;  // as the calendar writes it: "Jiří"
  std::vector<NameDayEntry> days;
};

struct NameLookup {
  NameMatch match = NameMatch::kNone;
  std::u32string form;              // the name as the calendar or the nickname table writes it
  std::vector<CalendarName> names;  // one; several for a nickname of several names (Míša)
  bool chosen = false;              // --name-day chose the first day of the first name

  // The day to take: the one chosen, else the first of the one name; none for a nickname of
  // several names that --name-day has not chosen between, nor for a name not found.
  std::optional<NameDayEntry> Day() const;
  // Every day of every name, in order.
  std::vector<NameDayEntry> AllDays() const;
};

class NameCalendar {
 public:
  explicit NameCalendar(const std::vector<NameDayEntry>& entries);

  // The calendar's names for a given name as people write it. In this order: the calendar's
  // name (the match exact but for case, an accent written as its own combining character, or
  // letters outside Kamenický written as their nearest); a nickname of the table; the name
  // without its accents: the one calendar name or nickname whose bare form that is, or all of
  // them where there are several. An entry "Adam a Eva" holds both names. A nickname's names
  // that this calendar lacks are left out.
  NameLookup Look(std::u32string_view given_name) const;

  // Makes the day the one Look gives for the given name (any form Look takes, and every form
  // that finds the same name or nickname); false when none of its names has that day.
  bool Prefer(std::u32string_view given_name, uint8_t day, uint8_t month);

 private:
  struct Nickname {
    std::u32string form;
    std::vector<std::u32string> keys;  // of its names in by_name_
  };
  // The key and the lookup before any choice.
  NameLookup Found(std::u32string_view given_name, std::u32string& key) const;

  std::map<std::u32string, std::vector<NameDayEntry>> by_name_;
  std::map<std::u32string, std::u32string> written_;         // each key's name as written
  std::map<std::u32string, std::set<std::u32string>> bare_;  // keys by their bare form
  std::map<std::u32string, Nickname> nicknames_;
  std::map<std::u32string, std::u32string> bare_nicknames_;  // nickname keys by bare form
  std::map<std::u32string, NameDayEntry> preferred_;         // by name or nickname key
};

}  // namespace lists
