#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/streams.h"
#include "platform/terminal_text.h"
#include "text/translate.h"
#include "text/trouble.h"

namespace platform {

namespace {

[[noreturn]] void OutputFailed(int error) { throw text::Trouble::Output(text::SystemError(error)); }

// What goes to a terminal is shown in its character set; files and pipes get the UTF-8 itself.
std::string ForStream(std::string_view text, int fd) {
  static const bool terminal[] = {false, isatty(STDOUT_FILENO) == 1, isatty(STDERR_FILENO) == 1};
  return terminal[fd] ? TerminalText(text) : std::string(text);
}

}  // namespace

void WriteOut(std::string_view bytes) {
  if (bytes.empty()) return;
  const std::string shown = ForStream(bytes, STDOUT_FILENO);
  errno = 0;
  if (std::fwrite(shown.data(), 1, shown.size(), stdout) != shown.size()) {
    OutputFailed(errno != 0 ? errno : EIO);
  }
}

void WriteText(std::string_view text) { WriteOut(text); }

void FlushOut() { std::fflush(stdout); }

void FinishOut() {
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) OutputFailed(errno != 0 ? errno : EIO);
}

void WriteError(std::string_view text) {
  const std::string shown = ForStream(text, STDERR_FILENO);
  std::fwrite(shown.data(), 1, shown.size(), stderr);
  std::fflush(stderr);
}

std::FILE* StandardInput() { return stdin; }

std::FILE* OpenForReading(const std::string& path) {
  // Non-blocking only while opening, so that a FIFO without a writer cannot hold the tool: read,
  // it then simply ends.
  const int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    const int error = errno;
    close(fd);
    errno = error;
  }
  return file;
}

}  // namespace platform
