// The date-window test of one date group of CurrentLine.
#pragma once

#include <cstdint>

namespace reminder {

// Month columns of the date groups, and how many days ahead each list is announced.
constexpr uint8_t kBirthDate = 27;       // anniversary list: date of birth
constexpr uint8_t kNameDay = 38;         // anniversary list: name day
constexpr uint8_t kCalendarNameDay = 28; // name-day list
constexpr uint8_t kAnniversaryWindow = 7;
constexpr uint8_t kNameDayWindow = 2;

// Writes the reminder line for the group at month_column when its day and month fall on today
// or one of the next window_days days (at most 127), in this month, the next, or January when
// today is in December. The year plays no part, a past day is never reported, and a day is
// never compared with its month's length. Sets Found, YearCarry and, on a hit, DayOffset. The
// month is read first: day and year are read only when the month can hit.
void CheckEntry(uint8_t month_column, uint8_t window_days);

}  // namespace reminder
