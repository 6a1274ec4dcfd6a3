// The run's test of one date group of a line: the window test, and on a hit its reminder line.
#pragma once

#include "reminder/date_window.h"
#include "reminder/line_reader.h"
#include "reminder/list_format.h"

namespace reminder {

// Writes the reminder line for the group when it falls in its window (InWindow) on the gate's
// today, and returns the hit. The month is looked at first: day and year are read only when the
// month can hit.
inline std::optional<Hit> CheckEntry(LineView line, Group group, const MonthGate& gate);

// Writes the reminder line of the group's hit on today.
void ShowHit(LineView line, Group group, Today today, Hit hit);

// What a group's test needs of the gate, copied out of it: held in registers through the run's
// loop, where the gate's own fields would be read again after every store of the loop.
struct GateFacts {
  const uint8_t* by_pair;  // MonthGate::by_pair
  const uint8_t (*by_day_pair)[1 << 16];  // MonthGate::by_day_pair
  Today today;
  uint8_t month_length;
};

inline GateFacts FactsOf(const MonthGate& gate) {
  return {gate.by_pair, gate.by_day_pair, gate.today, gate.month_length};
}

// The window test of a group whose month the gate let through, and on a hit its reminder line.
[[gnu::always_inline]] inline std::optional<Hit> CheckInReach(LineView line, Group group,
                                                              GateFacts facts, uint8_t month) {
  // The year plays no part in the window: only a hit reads it.
  const std::optional<Hit> hit = InWindowInReach(ReadDay(line, group), month, facts.today,
                                                 facts.month_length, group.window_days);
  if (hit) ShowHit(line, group, facts.today, *hit);
  return hit;
}

// In the header, so that the tests of a group are made in the run's own loop, and only a hit
// calls out of it.
inline std::optional<Hit> CheckEntry(LineView line, Group group, const MonthGate& gate) {
  // Nearly every group lies in another month: its day and year are not read.
  if (GateMarks(gate, line, group) == 0) return std::nullopt;
  const int month = GateMonth(gate, line, group);
  if (month < 0) return std::nullopt;
  return CheckInReach(line, group, FactsOf(gate), static_cast<uint8_t>(month));
}

// CheckEntry for a group whose month field lies whole in the line, given the gate's entry for
// the field (MonthGate::by_pair) and the group's GateAway bit: the run's way, which reads the
// field once for all its tests.
[[gnu::always_inline]] inline void CheckGated(LineView line, Group group, GateFacts facts,
                                              unsigned entry, unsigned away) {
  if ((entry & away) != 0) return;
  auto month = static_cast<uint8_t>(entry & kGateMonth);
  if (month == 0) {  // a field in no list form
    month = ReadMonth(line, group);
    if (!MonthInReach(month, facts.today)) return;
  } else {
    // A day field in a list form says at once how far the day lies; most lie outside the
    // window, and a hit needs no reading of it as a number.
    const bool later = month != facts.today.TodayMonth;
    const uint8_t place =
        facts.by_day_pair[later ? 1 : 0][FieldPair(line.bytes, DayColumn(group))];
    if (place != 0) {
      if (place - 1 > group.window_days) return;
      const bool next_year = later && month != facts.today.TodayMonth + 1;
      ShowHit(line, group, facts.today,
              Hit{static_cast<int8_t>(place - 1), static_cast<uint8_t>(next_year ? 1 : 0)});
      return;
    }
  }
  CheckInReach(line, group, facts, month);
}

// CheckEntry with the group's GateAway bit, for a line of any length.
[[gnu::always_inline]] inline void CheckGroup(LineView line, Group group, const MonthGate& gate,
                                              GateFacts facts, unsigned away) {
  if (group.month_column < line.length) {
    CheckGated(line, group, facts, facts.by_pair[FieldPair(line.bytes, group.month_column)], away);
  } else {
    CheckEntry(line, group, gate);  // a field cut by the line's end, or past it
  }
}

}  // namespace reminder
