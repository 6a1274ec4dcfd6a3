#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>

#include "platform/charset.h"
#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/write_posix.h"

namespace platform {

namespace {

int OutFd = STDOUT_FILENO;

}  // namespace

ScreenPlace FindScreen(bool terminal_first) {
  // A closed standard output stays closed for writing: no list or terminal may take its number.
  if (fcntl(STDOUT_FILENO, F_GETFD) < 0 && errno == EBADF) {
    const int placeholder = open("/dev/null", O_RDONLY);
    if (placeholder > STDOUT_FILENO || placeholder == STDIN_FILENO) {
      dup2(placeholder, STDOUT_FILENO);
      close(placeholder);
    }
  }
  // A vanished reader, or a file grown to its size limit, is then a failed write with its
  // report, not a silent death.
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
  // Only the character set is used: its category alone loads a fraction of the whole locale.
  setlocale(LC_CTYPE, "");
  if (!terminal_first) {
    // Text asked for on standard output is left whole, as wide as a row may be: a terminal
    // folds it itself, and what is piped or copied keeps its words.
    OutFd = STDOUT_FILENO;
    return ScreenPlace{kMaxColumns, 0, ScreenCodeset(), "\n", false};
  }
  const int tty = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  OutFd = tty >= 0 ? tty : STDOUT_FILENO;
  winsize size{};
  if (ioctl(OutFd, TIOCGWINSZ, &size) != 0) size = winsize{};
  return ScreenPlace{size.ws_col, size.ws_row, ScreenCodeset(), "\n", false};
}

uint16_t WriteScreenBytes(const char* bytes, size_t count) {
  const int error = WriteFully(OutFd, bytes, count);
  return error == 0 ? 0 : DosError(error, IoKind::kWrite);
}

// A terminal takes the rows as bytes of its character set.
void ShowConsoleRow(const uint8_t*, uint16_t) {}
void FlushConsoleRows() {}

}  // namespace platform
