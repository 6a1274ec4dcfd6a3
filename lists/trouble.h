// The one kind of failure the tool reports as trouble (exit status 2): a file that cannot be
// read or written, a command line that makes no sense.
#pragma once

#include <stdexcept>
#include <string>

namespace lists {

// What went wrong, as the user reads it: "PATH: reason".
class Trouble : public std::runtime_error {
 public:
  explicit Trouble(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace lists
