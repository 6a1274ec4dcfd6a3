#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/process.h"
#include "platform/write_posix.h"

namespace platform {

namespace {

// Whether standard output is a file that its size limit (ulimit -f) lets grow by count bytes.
bool RoomUnderSizeLimit(size_t count) {
  rlimit limit{};
  struct stat status {};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
  if (fstat(STDOUT_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) return true;
  const int flags = fcntl(STDOUT_FILENO, F_GETFL);
  const off_t at = flags >= 0 && (flags & O_APPEND) != 0 ? status.st_size
                                                         : lseek(STDOUT_FILENO, 0, SEEK_CUR);
  return at < 0 || static_cast<rlim_t>(at) + count <= limit.rlim_cur;
}

}  // namespace

bool WriteStandardOutput(const char* bytes, size_t count) {
  // A report that cannot go whole is not begun, so that no cut one is left in the file.
  if (!RoomUnderSizeLimit(count)) return false;
  return WriteFully(STDOUT_FILENO, bytes, count) == 0;
}

bool WriteStandardError(const char* bytes, size_t count) {
  return WriteFully(STDERR_FILENO, bytes, count) == 0;
}

void EndProcess(uint16_t status) { _exit(status); }

const char* ManualLine() { return "Podrobnosti: man pripomen"; }

}  // namespace platform
