#include "reminder/date_window.h"

#include "textcal/helpers.h"

namespace reminder {

namespace {

// A field in any other form, or cut by the line's end, is read as text.
[[gnu::noinline]] uint8_t FieldAsText(LineView line, int column) {
  const textcal::ShortText text(reinterpret_cast<const char*>(line.bytes), line.length);
  return static_cast<uint8_t>(textcal::TextNumber(textcal::SubText(text, column, kFieldWidth)));
}

// The two-character field at column (from 1) as TextNumber reads it, cut to 8 bits. The forms a
// list holds, "07" and " 7", are read in place, without copies.
[[gnu::always_inline]] inline uint8_t Field(LineView line, int column) {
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

// True when the line has a decimal digit at column.
bool DigitAt(LineView line, int column) {
  return static_cast<size_t>(column) <= line.length && line.bytes[column - 1] >= '0' &&
         line.bytes[column - 1] <= '9';
}

// The hit when day - offset + days_before = TodayDay for an offset from 0 to window_days; the
// arithmetic is signed, so a day smaller than the offset does not wrap.
std::optional<Hit> FindOffset(uint8_t day, int days_before, Today today, uint8_t window_days,
                              uint8_t carry) {
  const int offset = day + days_before - today.TodayDay;
  if (offset < 0 || offset > window_days) return std::nullopt;
  return Hit{static_cast<int8_t>(offset), carry};
}

}  // namespace

uint8_t ReadMonth(LineView line, Group group) { return Field(line, group.month_column); }

DateGroup ReadGroup(LineView line, Group group) {
  return {Field(line, DayColumn(group)), Field(line, group.month_column),
          Field(line, YearColumn(group))};
}

uint16_t ReadBirthYear(LineView line, Group group) {
  const int column = YearColumn(group);
  if (DigitAt(line, column) && DigitAt(line, column + 1) && DigitAt(line, column + 2) &&
      DigitAt(line, column + 3)) {
    uint16_t year = 0;
    for (int at = column; at < column + 4; ++at) {
      year = static_cast<uint16_t>(year * 10 + line.bytes[at - 1] - '0');
    }
    return year;
  }
  if (DigitAt(line, column) || DigitAt(line, column + 1)) {
    return static_cast<uint16_t>(1900 + Field(line, column));
  }
  return 0;  // the year is not known
}

std::optional<Hit> InWindow(DateGroup entry, Today today, uint8_t window_days) {
  if (entry.EntryMonth == today.TodayMonth) {
    return FindOffset(entry.EntryDay, 0, today, window_days, 0);
  }
  if (entry.EntryMonth == today.TodayMonth + 1) {
    return FindOffset(entry.EntryDay, textcal::MonthLength(today.TodayMonth, today.TodayYear),
                      today, window_days, 0);
  }
  if (entry.EntryMonth == 1 && today.TodayMonth == 12) {
    return FindOffset(entry.EntryDay, textcal::MonthLength(today.TodayMonth, today.TodayYear),
                      today, window_days, 1);
  }
  return std::nullopt;
}

uint16_t AgeOnHit(uint16_t birth_year, Today today, Hit hit) {
  // The hit's year: a January hit seen in December is next year's.
  const int year = today.TodayYear + hit.YearCarry;
  if (birth_year == 0 || birth_year >= year) return 0;
  return static_cast<uint16_t>(year - birth_year);
}

}  // namespace reminder
