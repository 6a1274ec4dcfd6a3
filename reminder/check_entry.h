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

// The rest of CheckEntry, once the gate lets the group through with its month.
std::optional<Hit> CheckPassedEntry(LineView line, Group group, const MonthGate& gate,
                                    uint8_t month);

// In the header, so that the test nearly every group fails is made in the run's own loop.
inline std::optional<Hit> CheckEntry(LineView line, Group group, const MonthGate& gate) {
  // Nearly every group lies in another month: its day and year are not read.
  const int month = GateMonth(gate, line, group);
  if (month < 0) return std::nullopt;
  return CheckPassedEntry(line, group, gate, static_cast<uint8_t>(month));
}

}  // namespace reminder
