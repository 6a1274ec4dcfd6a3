#include <unistd.h>

#include "platform/posix_write.h"
#include "platform/process.h"

namespace platform {

bool WriteStandardOutput(const char* bytes, size_t count) {
  return WriteFully(STDOUT_FILENO, bytes, count) == 0;
}

bool WriteStandardError(const char* bytes, size_t count) {
  return WriteFully(STDERR_FILENO, bytes, count) == 0;
}

void EndProcess(uint16_t status) { _exit(status); }

}  // namespace platform
