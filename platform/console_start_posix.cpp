#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>

#include "platform/charset.h"
#include "platform/console.h"

namespace platform {

namespace {

void Start(bool terminal_first) {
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
    ConsoleToDescriptor(STDOUT_FILENO, kMaxColumns, 0, ScreenCodeset());
    return;
  }
  const int tty = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  const int fd = tty >= 0 ? tty : STDOUT_FILENO;
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) size = winsize{};
  ConsoleToDescriptor(fd, size.ws_col, size.ws_row, ScreenCodeset());
}

}  // namespace

void ConsoleStart() { Start(true); }

void ConsoleToStandardOutput() { Start(false); }

}  // namespace platform
