#include "platform/windows_write.h"

namespace platform {

DWORD WriteFully(HANDLE file, const char* bytes, size_t count) {
  while (count > 0) {
    const DWORD chunk = count < (1u << 30) ? static_cast<DWORD>(count) : (1u << 30);
    DWORD written = 0;
    if (!WriteFile(file, bytes, chunk, &written, nullptr)) return GetLastError();
    // A write that takes nothing would never end.
    if (written == 0) return ERROR_WRITE_FAULT;
    bytes += written;
    count -= written;
  }
  return 0;
}

}  // namespace platform
