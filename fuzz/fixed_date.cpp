// The fuzz build's date: the one the input chose, in place of the system's.
#include "fuzz/fuzz_state.h"

namespace fuzz {

platform::Date Today = {2000, 1, 1};

}  // namespace fuzz

namespace platform {

Date ReadDate() { return fuzz::Today; }

}  // namespace platform
