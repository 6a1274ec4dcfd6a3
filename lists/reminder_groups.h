// The date groups the run tests on each line of its two lists, with what a hit announces, for the
// commands that ask the run's window test on days of their own.
#pragma once

#include <cstdint>

#include "reminder/check_entry.h"

namespace lists {

enum class Subject : uint8_t { kBirthday, kNameDay };

struct ReminderGroup {
  uint8_t month_column;
  uint8_t window_days;
  Subject subject;
};

struct ReminderList {
  const char* file_name;
  uint8_t group_count;
  ReminderGroup groups[2];
};

constexpr ReminderList kAnniversaryGroups{
    "vyroci.txt",
    2,
    {{reminder::kBirthDate, reminder::kAnniversaryWindow, Subject::kBirthday},
     {reminder::kNameDay, reminder::kAnniversaryWindow, Subject::kNameDay}}};
constexpr ReminderList kNameDayGroups{
    "svatky.txt", 1, {{reminder::kCalendarNameDay, reminder::kNameDayWindow, Subject::kNameDay}, {}}};
// In the order the run reads them.
constexpr ReminderList kReminderLists[] = {kAnniversaryGroups, kNameDayGroups};

// Each field of a date group is two columns wide; the day stands 3 columns before the month.
constexpr uint8_t kGroupFieldWidth = 2;
constexpr uint8_t kGroupDayBeforeMonth = 3;
// The name area: the first 23 columns of a line.
constexpr uint8_t kNameAreaLength = 23;

}  // namespace lists
