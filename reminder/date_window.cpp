#include "reminder/date_window.h"

#include "textcal/helpers.h"

namespace reminder {

namespace {

// True when the line has a decimal digit at column.
bool DigitAt(LineView line, int column) {
  return static_cast<size_t>(column) <= line.length && line.bytes[column - 1] >= '0' &&
         line.bytes[column - 1] <= '9';
}

}  // namespace

uint8_t FieldAsText(LineView line, int column) {
  const textcal::ShortText text(reinterpret_cast<const char*>(line.bytes), line.length);
  return static_cast<uint8_t>(textcal::TextNumber(textcal::SubText(text, column, kFieldWidth)));
}

void GateStart(MonthGate& gate, Today today) {
  gate.today = today;
  gate.month_length = textcal::MonthLength(today.TodayMonth, today.TodayYear);
  // Every field in a list form, of digits and blanks ("07", " 7", "  " for none), read as a
  // field out of a line is. No other entry is ever written, so the rest stay 0 from the start:
  // only the few pages of the table these fall in are touched.
  const uint8_t kForm[] = {' ', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
  for (const uint8_t tens : kForm) {
    for (const uint8_t ones : kForm) {
      const uint8_t field[2] = {tens, ones};
      // Read as a field out of a line is: as a month here, and as a day below.
      const uint8_t month = FieldAsText({field, sizeof field}, 1);
      uint8_t entry = kAwayShort | kAwayLong;
      if (MonthInReach(month, today)) {
        // Today's month is in every window; any other month in reach comes after today's, so
        // only a window that reaches past today's month's end may see it.
        entry = month == today.TodayMonth ? month : static_cast<uint8_t>(month | kAwayShort);
      }
      gate.by_pair[FieldPair(field, 1)] = entry;
      // The same field as a day: how far it lies in today's month and in the next, as
      // InWindowInReach counts it.
      const uint8_t day = month;
      const uint8_t next_month = today.TodayMonth == 12 ? 1 : static_cast<uint8_t>(today.TodayMonth + 1);
      const int offsets[2] = {
          DayInYear(day, static_cast<uint8_t>(today.TodayMonth), today.TodayYear) - today.TodayDay,
          DayInYear(day, next_month, today.TodayYear) + gate.month_length - today.TodayDay};
      for (int which = 0; which < 2; ++which) {
        const int offset = offsets[which];
        gate.by_day_pair[which][FieldPair(field, 1)] =
            offset >= 0 && offset <= 127 ? static_cast<uint8_t>(offset + 1) : kDayAway;
      }
    }
  }
}

uint8_t ReadMonth(LineView line, Group group) { return ReadField(line, group.month_column); }

DateGroup ReadGroup(LineView line, Group group) {
  return {ReadField(line, DayColumn(group)), ReadField(line, group.month_column),
          ReadField(line, YearColumn(group))};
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
    return static_cast<uint16_t>(1900 + ReadField(line, column));
  }
  return 0;  // the year is not known
}

std::optional<Hit> InWindow(DateGroup entry, Today today, uint8_t window_days) {
  if (!MonthInReach(entry.EntryMonth, today)) return std::nullopt;
  return InWindowInReach(entry.EntryDay, entry.EntryMonth, today,
                         textcal::MonthLength(today.TodayMonth, today.TodayYear), window_days);
}

uint16_t AgeOnHit(uint16_t birth_year, Today today, Hit hit) {
  // The hit's year: a January hit seen in December is next year's.
  const int year = today.TodayYear + hit.YearCarry;
  if (birth_year == 0 || birth_year >= year) return 0;
  return static_cast<uint16_t>(year - birth_year);
}

}  // namespace reminder
