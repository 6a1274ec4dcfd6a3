// What pripomen would miss or misread in one line of a list.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "lists/check/check.h"
#include "lists/check/run_fate.h"
#include "lists/read/list_text.h"

namespace lists {

// Checks line number of a list of kind; kept is the line as the run keeps it, this_year the
// year ages are counted to. Its findings go to out.
void CheckLine(const reminder::ListKind& kind, size_t number, const ListLine& line,
               std::string_view kept, RunFates& fates, int this_year, std::vector<Finding>& out);

}  // namespace lists
