// Writing a whole buffer to a Windows handle, for the screen and the report alike.
#pragma once

#include <windows.h>

#include <cstddef>

namespace platform {

// Writes all count bytes to file; returns 0, or the GetLastError code of the write that failed.
DWORD WriteFully(HANDLE file, const char* bytes, size_t count);

}  // namespace platform
