// What is wrong with a line's date groups, and what the run makes of a bad one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lists/check/run_fate.h"
#include "lists/read/line_columns.h"
#include "lists/read/written_dates.h"

namespace lists {

// Checks one date group of the line, given the written date it is to hold; adds what it finds
// to messages. A two-digit birth year read as 100 or more years before this_year is a finding.
// True when the group holds a date, good or bad.
bool CheckDateGroup(const LineColumns& line, const CheckedGroup& group,
                    const std::optional<WrittenDate>& written, RunFates& fates, int this_year,
                    std::vector<std::string>& messages);

}  // namespace lists
