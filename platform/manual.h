// Where the usage sends its reader for the rest: each system keeps its documentation elsewhere.
#pragma once

namespace platform {

// The usage's last line, in Kamenický bytes like the rest of it.
const char* ManualLine();

}  // namespace platform
