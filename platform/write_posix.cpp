#include "platform/write_posix.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int WriteFully(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t written = write(fd, bytes, count);
    if (written > 0) {
      bytes += written;
      count -= static_cast<size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && errno == EAGAIN) {
      // A descriptor left non-blocking by whoever started us: wait until it takes more.
      pollfd wait_for = {fd, POLLOUT, 0};
      poll(&wait_for, 1, -1);
    } else {
      return written < 0 ? errno : EIO;
    }
  }
  return 0;
}

}  // namespace platform
