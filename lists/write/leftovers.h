// Temporary files that a writer of a list, killed while writing, left beside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lists {

struct LeftoverFile {
  std::string path;
  uint64_t maker = 0;  // the process that made it, which has ended
};

// The temporary files beside the list file at target (a path with its links followed) whose
// maker has ended, in the order of their names. A folder that cannot be read has none.
std::vector<LeftoverFile> LeftoversOf(const std::string& target);

// Removes the leftovers of the list file at target; what cannot be removed stays, for check to
// name.
void RemoveLeftovers(const std::string& target);

}  // namespace lists
