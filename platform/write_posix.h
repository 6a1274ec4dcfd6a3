// Writing a whole buffer to a descriptor, for the screen and the report alike.
#pragma once

#include <cstddef>

namespace platform {

// Writes all count bytes to fd, going on after interruptions and waiting on a descriptor left
// non-blocking; returns 0, or the errno of the write that failed.
int WriteFully(int fd, const char* bytes, size_t count);

}  // namespace platform
