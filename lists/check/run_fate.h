// What a run does with a date group: on which days it shows the group, and as which date.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "reminder/date_window.h"
#include "reminder/list_format.h"

namespace lists {

// Found by asking the run's window test about every day of a common and a leap year.
struct Fate {
  bool shown = false;
  bool on_the_day = false;                // shown as "má dnes" at least once
  std::set<std::pair<int, int>> targets;  // (month, day) of the dates it is shown for
};

// The group's fields as the run reads them from kept, a line's kept bytes.
reminder::DateGroup ReadFields(std::string_view kept, reminder::Group group);

// The year of birth the run takes from the group of kept, 0 when it reads it as left out.
uint16_t ReadBirthYearOf(std::string_view kept, reminder::Group group);

// What the run makes of a group with these fields, shown up to window_days ahead.
Fate RunFate(reminder::DateGroup entry, uint8_t window_days);

// The fates of the groups of a list. What the run makes of a group depends on its day and month
// as read and its window alone: a long list with the same bad date on many lines tests it once.
class RunFates {
 public:
  const Fate& Of(reminder::DateGroup entry, uint8_t window_days);

 private:
  std::map<std::tuple<int, int, int>, Fate> known_;
};

// "never shown", "read as 7 May", "shown as 28 or 29 February", "shown as 1 June, never on the
// day itself"; meant is the (month, day) written, when it is a real date.
std::string FateText(const Fate& fate, std::optional<std::pair<int, int>> meant);

}  // namespace lists
