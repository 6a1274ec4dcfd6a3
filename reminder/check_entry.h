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

// In the header, so that the tests of a group are made in the run's own loop, and only a hit
// calls out of it.
inline std::optional<Hit> CheckEntry(LineView line, Group group, const MonthGate& gate) {
  // Nearly every group lies in another month: its day and year are not read.
  if (GateMarks(gate, line, group) == 0) return std::nullopt;
  const int month = GateMonth(gate, line, group);
  if (month < 0) return std::nullopt;
  // The year plays no part in the window: only a hit reads it.
  const std::optional<Hit> hit =
      InWindowInReach(ReadDay(line, group), static_cast<uint8_t>(month), gate.today,
                      gate.month_length, group.window_days);
  if (hit) ShowHit(line, group, gate.today, *hit);
  return hit;
}

}  // namespace reminder
