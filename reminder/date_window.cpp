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
  for (auto& by_tens : gate.code) {
    for (uint8_t& code : by_tens) code = 0;
  }
  for (unsigned value = 0; value <= 99; ++value) {
    const auto code = static_cast<uint8_t>(
        MonthInReach(static_cast<uint8_t>(value), today) ? value + 1 : kOutOfReach);
    gate.code[value % 10]['0' + value / 10] = code;
    if (value < 10) gate.code[value][static_cast<uint8_t>(' ')] = code;
  }
  // A tens byte's mark: one for a blank, '0' and '1' each, the tens of every month; one for
  // '2' to '9'; and one for a byte of no list form, which every ones byte has.
  constexpr uint8_t kOtherTens = 0x80;
  const auto tens_mark = [](unsigned tens) -> uint8_t {
    if (tens == ' ') return 1;
    if (tens == '0' || tens == '1') return tens == '0' ? 2 : 4;
    return tens >= '2' && tens <= '9' ? 8 : kOtherTens;
  };
  for (unsigned byte = 0; byte < 256; ++byte) {
    gate.tens_marks[byte] = tens_mark(byte);
    // A ones byte that is no digit: every tens byte meets it.
    gate.ones_marks[byte] = 0xFF;
  }
  for (unsigned ones = 0; ones <= 9; ++ones) {
    uint8_t marks = kOtherTens;
    for (unsigned value = ones; value <= 99; value += 10) {
      if (!MonthInReach(static_cast<uint8_t>(value), today)) continue;
      marks = static_cast<uint8_t>(marks | tens_mark('0' + value / 10));
      if (value < 10) marks = static_cast<uint8_t>(marks | tens_mark(' '));
    }
    gate.ones_marks['0' + ones] = marks;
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
