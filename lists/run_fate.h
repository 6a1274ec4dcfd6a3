// What a run does with a date group: on which days it shows the group, and as which date.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>

namespace lists {

// Found by asking the run's window test about every day of a common and a leap year.
struct Fate {
  bool shown = false;
  bool on_the_day = false;                // shown as "má dnes" at least once
  std::set<std::pair<int, int>> targets;  // (month, day) of the dates it is shown for
};

// The day and month fields of a group as the run reads them: what is no number reads as 0.
struct FieldsRead {
  int day = 0;
  int month = 0;
};

// The fields of the group at month_column of the line under test (reminder::CurrentLine).
FieldsRead ReadFields(uint8_t month_column);

// The year of birth the run takes from the group at month_column of the line under test, 0 when
// it reads it as left out.
uint16_t ReadBirthYearOf(uint8_t month_column);

// The fates of the groups of a list. What the run makes of a group depends on its day and month
// as read and its window alone: a long list with the same bad date on many lines tests it once.
class RunFates {
 public:
  // The fate of the group at month_column of the line under test.
  const Fate& Of(uint8_t month_column, uint8_t window_days);

 private:
  std::map<std::tuple<int, int, int>, Fate> known_;
};

// "never shown", "read as 7 May", "shown as 28 or 29 February", "shown as 1 June, never on the
// day itself"; meant is the (month, day) written, when it is a real date.
std::string FateText(const Fate& fate, std::optional<std::pair<int, int>> meant);

}  // namespace lists
