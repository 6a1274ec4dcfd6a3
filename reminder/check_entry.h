// The run's test of one date group of a line: the window test, and on a hit its reminder line.
#pragma once

#include "reminder/date_window.h"
#include "reminder/line_reader.h"
#include "reminder/list_format.h"

namespace reminder {

// Writes the reminder line for the group when it falls in its window (InWindow), and returns
// the hit. The month is read first: day and year are read only when the month can hit.
std::optional<Hit> CheckEntry(LineView line, Group group, Today today);

}  // namespace reminder
