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

class NameCalendar {
 public:
  explicit NameCalendar(const std::vector<NameDayEntry>& entries);

  // The entry of a given name. The match is exact but for case, and an accent may be written as
  // its own combining character; an entry "Adam a Eva" holds both names. For a name in two
  // entries, the one Prefer chose, else the first.
  std::optional<NameDayEntry> Find(std::u32string_view given_name) const;

  // Every entry of a given name, matched as Find matches it, Find's first.
  std::vector<NameDayEntry> FindAll(std::u32string_view given_name) const;

  // Makes the entry of the name on that day the one Find gives; false when the calendar has no
  // entry of the name on that day.
  bool Prefer(std::u32string_view given_name, uint8_t day, uint8_t month);

  // True when Prefer chose the name's entry.
  bool IsPreferred(std::u32string_view given_name) const;

 private:
  std::map<std::u32string, std::vector<NameDayEntry>> by_name_;
  std::set<std::u32string> preferred_;
};

}  // namespace lists
