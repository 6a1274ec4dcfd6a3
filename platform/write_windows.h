// Writing a whole buffer to a Windows handle, for the screen and the report alike.
#pragma once

#include <windows.h>

#include <cstddef>

namespace platform {

// Hands units out to write in chunks of at most chunk until all are taken; write(units, count,
// &written) is WriteFile's or WriteConsoleW's call. Returns 0, or the GetLastError code of the
// write that failed.
template <typename Unit, typename Write>
DWORD WriteInChunks(const Unit* units, size_t count, DWORD chunk, Write write) {
  while (count > 0) {
    const DWORD part = count < chunk ? static_cast<DWORD>(count) : chunk;
    DWORD written = 0;
    if (!write(units, part, &written)) return GetLastError();
    // A write that takes nothing would never end.
    if (written == 0) return ERROR_WRITE_FAULT;
    units += written;
    count -= written;
  }
  return 0;
}

// Writes all count bytes to file; returns 0, or the GetLastError code of the write that failed.
DWORD WriteFully(HANDLE file, const char* bytes, size_t count);

}  // namespace platform
