/*
 * Finds out what the run does with a date group by putting the run's own CheckEntry through every
 * day of two years, then words the result. RunFates::Of reads the group's fields, looks them up
 * among the known fates and simulates only on a miss. The reminder globals are shared state: the
 * line under test must be set beforehand, and a simulation overwrites today's date.
 */
#include "lists/run_fate.h"

#include <iterator>

#include "lists/finding_words.h"
#include "platform/console.h"
#include "platform/runtime.h"
#include "reminder/check_entry.h"
#include "reminder/list_file.h"
#include "reminder/run_state.h"
#include "textcal/helpers.h"

namespace lists {

namespace {

Fate Simulate(uint8_t month_column, uint8_t window_days) {
  // The rows the test writes go to memory and are thrown away; only Found and DayOffset count.
  static char screen[16 * 1024];
  platform::ConsoleToMemory(screen, sizeof screen, 80, "UTF-8");
  Fate fate;
  for (uint16_t year = 2027; year <= 2028; ++year) {
    for (uint16_t month = 1; month <= 12; ++month) {
      const uint8_t length = textcal::MonthLength(month, year);
      for (uint16_t day = 1; day <= length; ++day) {
        reminder::TodayYear = year;
        reminder::TodayMonth = month;
        reminder::TodayDay = day;
        reminder::CheckEntry(month_column, window_days);
        if (!reminder::Found) continue;
        fate.shown = true;
        fate.on_the_day = fate.on_the_day || reminder::DayOffset == 0;
        int target_day = day + reminder::DayOffset;
        int target_month = month;
        // Past the month's end the date moves into the next month: 30 January with offset 3 gives
        // 33, so 2 February. One subtraction is enough only while the offset ends within that next
        // month.
        if (target_day > length) {
          target_day -= length;
          target_month = month == 12 ? 1 : month + 1;
        }
        fate.targets.insert({target_month, target_day});
      }
    }
  }
  platform::ConsoleFlush();
  platform::IoResult();
  return fate;
}

}  // namespace

FieldsRead ReadFields(uint8_t month_column) {
  reminder::ReadDateGroup(month_column);
  return {reminder::EntryDay, reminder::EntryMonth};
}

uint16_t ReadBirthYearOf(uint8_t month_column) {
  reminder::ReadDateGroup(month_column);
  reminder::ReadBirthYear(month_column);
  return reminder::BirthYear;
}

const Fate& RunFates::Of(uint8_t month_column, uint8_t window_days) {
  const FieldsRead read = ReadFields(month_column);
  const auto key = std::make_tuple(read.day, read.month, int{window_days});
  auto known = known_.find(key);
  // Later insertions into a std::map leave its elements where they are, so the returned reference
  // holds as long as this RunFates does.
  if (known == known_.end()) known = known_.emplace(key, Simulate(month_column, window_days)).first;
  return known->second;
}

std::string FateText(const Fate& fate, std::optional<std::pair<int, int>> meant) {
  if (!fate.shown) return "never shown";
  // A single target that differs from the written date, or is missed on the day itself, falls
  // through to "shown as".
  if (meant && fate.on_the_day && fate.targets.size() == 1 && *fate.targets.begin() == *meant) {
    return "read as " + DayAndMonth(meant->second, meant->first);
  }
  // "28 or 29 February", "31 January or 1 March".
  std::string dates;
  for (auto it = fate.targets.begin(); it != fate.targets.end(); ++it) {
    // The set is sorted by month, then day, so the month is named only at its last day: (2, 28),
    // (2, 29) gives "28", then "29 February".
    const bool last_of_month =
        std::next(it) == fate.targets.end() || std::next(it)->first != it->first;
    if (!dates.empty()) dates += " or ";
    dates += last_of_month ? DayAndMonth(it->second, it->first) : std::to_string(it->second);
  }
  return "shown as " + dates + (fate.on_the_day ? "" : ", never on the day itself");
}

}  // namespace lists
