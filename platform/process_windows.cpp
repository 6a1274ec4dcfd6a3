/*
 * Passes the bytes to WriteFully with the standard handle, looked up anew for each call, and takes
 * a result of 0 as success.
 */
#include <windows.h>

#include "platform/process.h"
#include "platform/windows_write.h"

namespace platform {

bool WriteStandardOutput(const char* bytes, size_t count) {
  return WriteFully(GetStdHandle(STD_OUTPUT_HANDLE), bytes, count) == 0;
}

bool WriteStandardError(const char* bytes, size_t count) {
  return WriteFully(GetStdHandle(STD_ERROR_HANDLE), bytes, count) == 0;
}

void EndProcess(uint16_t status) { ExitProcess(status); }

}  // namespace platform
