// Reading a date group out of a line, and whether it falls in its window: plain values in and
// out, for the run and for any other program that wants to know what the run would do.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>

#include "reminder/line_reader.h"
#include "reminder/list_format.h"
#include "textcal/helpers.h"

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

// The month fields in a list's own forms ("07", " 7") read once for today: one look at a group's
// month field turns nearly every group away, or gives the month of one that may hit, before
// anything is read as a number. Large, and it must start zeroed: keep it static (or value-
// initialized), as a program's one gate is.
struct MonthGate {
  Today today;
  uint8_t month_length;  // days in today's month
  // By the month field's two bytes (FieldPair): for a field in a list form, its month when it is
  // in reach (MonthInReach), and kAwayShort and kAwayLong as below; for a field in any other
  // form, 0 (read in full).
  uint8_t by_pair[1 << 16];
  // By the day field's two bytes, for a group whose month is today's ([0]) or comes after it
  // ([1]): for a field in a list form, 1 + the days from today to that day when they are 0 to
  // 127 (DayInYear counted in), else kDayAway; for a field in any other form, 0 (read in full).
  uint8_t by_day_pair[2][1 << 16];
};

// A day of a list form that no window of up to 127 days reaches from today.
constexpr uint8_t kDayAway = 0xFF;

// A list form's month cannot hit in a window that ends in today's month (kAwayShort), or in one
// that reaches into the next (kAwayLong). The low bits hold the month.
constexpr uint8_t kAwayShort = 0x40;
constexpr uint8_t kAwayLong = 0x80;
constexpr uint8_t kGateMonth = 0x0F;

// Sets the gate up for today; again and again, for any day, if need be.
void GateStart(MonthGate& gate, Today today);

// The bit of MonthGate::by_pair that turns the group away: whether its window, from today on,
// reaches into the next month.
inline uint8_t GateAway(const MonthGate& gate, Group group) {
  return gate.today.TodayDay + group.window_days >= gate.month_length ? kAwayLong : kAwayShort;
}

// The two bytes of the field at column (from 1) as one number, as MonthGate::by_pair is indexed;
// both must lie in the line.
inline uint16_t FieldPair(const uint8_t* line, size_t column) {
  uint16_t pair;
  std::memcpy(&pair, line + column - 1, sizeof pair);
  return pair;
}

// 0 when the group surely cannot hit today: its month field is in a list form and cannot fall
// in the group's window, or lies wholly past the line's end (it reads as 0). Otherwise, for
// nearly every group that may hit and for a field in any other form or cut by the line's end,
// not 0: GateMonth then says.
inline unsigned GateMarks(const MonthGate& gate, LineView line, Group group) {
  const size_t column = group.month_column;
  if (column >= line.length) return column == line.length ? 1 : 0;
  return (gate.by_pair[FieldPair(line.bytes, column)] & GateAway(gate, group)) == 0 ? 1 : 0;
}

// The group's month when it can hit today (MonthInReach), else -1. A field in any other form, or
// cut by the line's end, is read in full.
inline int GateMonth(const MonthGate& gate, LineView line, Group group) {
  const size_t column = group.month_column;
  if (column < line.length) {
    const uint8_t entry = gate.by_pair[FieldPair(line.bytes, column)];
    if ((entry & kAwayShort) != 0 && (entry & kAwayLong) != 0) return -1;
    if ((entry & kGateMonth) != 0) return entry & kGateMonth;
  }
  const uint8_t month = ReadMonth(line, group);
  return MonthInReach(month, gate.today) ? month : -1;
}

// The two-column field at column (from 1) as TextNumber reads it when it is in no list form
// ("07", " 7") or cut by the line's end, cut to 8 bits. Rare: kept out of the run's loop.
[[gnu::noinline]] uint8_t FieldAsText(LineView line, int column);

// The two-column field at column (from 1) as TextNumber reads it, cut to 8 bits. The forms a
// list holds are read in place, without copies.
[[gnu::always_inline]] inline uint8_t ReadField(LineView line, int column) {
  if (static_cast<size_t>(column) < line.length) {
    const uint8_t tens = line.bytes[column - 1];
    const auto ones = static_cast<uint8_t>(line.bytes[column] - '0');
    if (ones <= 9) {
      if (tens == ' ') return ones;
      const auto tens_value = static_cast<uint8_t>(tens - '0');
      if (tens_value <= 9) return static_cast<uint8_t>(tens_value * 10 + ones);
    }
  }
  return FieldAsText(line, column);
}

// The day field of the group, read as ReadGroup reads it.
inline uint8_t ReadDay(LineView line, Group group) { return ReadField(line, DayColumn(group)); }

// The day, month and year fields at the group's columns.
DateGroup ReadGroup(LineView line, Group group);

// The year of birth in full, 0 when left out: four decimal digits from the year field's first
// column on are the year itself; a field without a decimal digit (blanks, or cut off by the
// line's end) leaves the year out; any other field counts EntryYear from 1900.
uint16_t ReadBirthYear(LineView line, Group group);

// A hit when the group's day and month fall on today or one of the next window_days days (at
// most 127), in this month, the next, or January when today is in December. The year plays no
// part but for 29 February, which is the 28th in a common year (DayInYear); a past day is never
// reported, and no other day is compared with its month's length.
std::optional<Hit> InWindow(DateGroup entry, Today today, uint8_t window_days);

// The day a date comes on in year: 29 February is the 28th in a common year, as Czech law counts
// a period that ends on a day its month lacks (and as most people born that day keep it); every
// other day stays as written.
inline uint8_t DayInYear(uint8_t day, uint8_t month, uint16_t year) {
  return day == 29 && month == 2 && textcal::MonthLength(2, year) == 28 ? 28 : day;
}

// InWindow for a month that MonthInReach lets through, with month_length the days of today's
// month. The arithmetic is signed, so a day smaller than the offset does not wrap; a month other
// than today's and the next can only be January seen in December, next year's.
inline std::optional<Hit> InWindowInReach(uint8_t day, uint8_t month, Today today,
                                          uint8_t month_length, uint8_t window_days) {
  // A February in reach is this year's: seen from January or from February itself.
  day = DayInYear(day, month, today.TodayYear);
  const int days_before = month == today.TodayMonth ? 0 : month_length;
  const int offset = day + days_before - today.TodayDay;
  if (offset < 0 || offset > window_days) return std::nullopt;
  const bool next_year = month != today.TodayMonth && month != today.TodayMonth + 1;
  return Hit{static_cast<int8_t>(offset), static_cast<uint8_t>(next_year ? 1 : 0)};
}

// The age reached on the hit, 0 when there is none to show (no year, born in the hit's year or
// later).
uint16_t AgeOnHit(uint16_t birth_year, Today today, Hit hit);

}  // namespace reminder
