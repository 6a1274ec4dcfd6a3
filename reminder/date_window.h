// Reading a date group out of a line, and whether it falls in its window: plain values in and
// out, for the run and for any other program that wants to know what the run would do.
#pragma once

#include <cstdint>
#include <optional>

#include "reminder/line_reader.h"
#include "reminder/list_format.h"

namespace reminder {

struct Today {
  uint16_t TodayYear;
  uint16_t TodayMonth;  // 1-12
  uint16_t TodayDay;    // 1-31
};

// The fields as the run reads them: the low 8 bits of TextNumber of each two-column field; junk
// and a field cut by the line's end included (what is no number reads as 0).
struct DateGroup {
  uint8_t EntryDay;
  uint8_t EntryMonth;
  uint8_t EntryYear;
};

struct Hit {
  int8_t DayOffset;   // days from today to the hit, 0..window
  uint8_t YearCarry;  // 1 when the hit is in January of next year
};

// The month field of the group, read as ReadGroup reads it.
uint8_t ReadMonth(LineView line, Group group);

// True when a group with this month can hit at all: today's month, the next, or January when
// today is in December. Nearly every group fails here, so its day and year need no reading.
constexpr bool MonthInReach(uint8_t entry_month, Today today) {
  return entry_month == today.TodayMonth || entry_month == today.TodayMonth + 1 ||
         (entry_month == 1 && today.TodayMonth == 12);
}

// The day, month and year fields at the group's columns.
DateGroup ReadGroup(LineView line, Group group);

// The year of birth in full, 0 when left out: four decimal digits from the year field's first
// column on are the year itself; a field without a decimal digit (blanks, or cut off by the
// line's end) leaves the year out; any other field counts EntryYear from 1900.
uint16_t ReadBirthYear(LineView line, Group group);

// A hit when the group's day and month fall on today or one of the next window_days days (at
// most 127), in this month, the next, or January when today is in December. The year plays no
// part, a past day is never reported, and a day is never compared with its month's length.
std::optional<Hit> InWindow(DateGroup entry, Today today, uint8_t window_days);

// The age reached on the hit, 0 when there is none to show (no year, born in the hit's year or
// later).
uint16_t AgeOnHit(uint16_t birth_year, Today today, Hit hit);

}  // namespace reminder
