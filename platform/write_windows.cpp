/*
 * Leaves the looping to WriteInChunks and supplies the WriteFile call for one part, whose size
 * must fit a DWORD.
 */
#include "platform/write_windows.h"

namespace platform {

DWORD WriteFully(HANDLE file, const char* bytes, size_t count) {
  return WriteInChunks(bytes, count, 1u << 30,
                       [file](const char* from, DWORD part, DWORD* written) {
                         return WriteFile(file, from, part, written, nullptr);
                       });
}

}  // namespace platform
