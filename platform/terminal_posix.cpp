#include <fcntl.h>
#include <signal.h>
#include <sys/select.h>
#include <unistd.h>

#include <cerrno>

#include "platform/edit_signals.h"
#include "platform/terminal.h"
#include "platform/terminal_text.h"
#include "platform/write_posix.h"

namespace platform {

bool OutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

std::optional<std::string> AskOnTerminal(const std::string& text) {
  // The terminal itself, not standard input: that may be anything.
  const int terminal = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (terminal < 0) return std::nullopt;
  if (terminal >= FD_SETSIZE) {
    close(terminal);
    return std::nullopt;
  }
  const std::string question = TerminalText(text);
  if (WriteFully(terminal, question.data(), question.size()) != 0) {
    close(terminal);
    return std::nullopt;
  }
  // The signals an edit catches are held off but while waiting for a key, and let in only then
  // (pselect), so that one that comes just before the wait cannot leave the question waiting
  // for an answer that never comes.
  sigset_t caught_ones;
  sigset_t before;
  sigemptyset(&caught_ones);
  for (const int signal : {SIGINT, SIGHUP, SIGTERM}) sigaddset(&caught_ones, signal);
  sigprocmask(SIG_BLOCK, &caught_ones, &before);
  std::string answer;
  bool answered = true;
  for (;;) {
    char c = 0;
    ssize_t count = -1;
    errno = EINTR;
    if (EditSignals::Caught() == 0) {
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(terminal, &readable);
      if (pselect(terminal + 1, &readable, nullptr, nullptr, nullptr, &before) < 0) {
        if (errno == EINTR && EditSignals::Caught() == 0) continue;
      } else {
        count = read(terminal, &c, 1);
      }
    }
    if (count <= 0) {
      // The end of input (Ctrl-D), or a signal the edit catches (Ctrl-C, a hang-up), ends the
      // question with no answer, and leaves the cursor after it: what follows starts a line of
      // its own.
      if (count == 0 || errno == EINTR) {
        [[maybe_unused]] const ssize_t ended = write(terminal, "\n", 1);
      }
      answered = false;
      break;  // the end of input, or a terminal that went away
    }
    if (c == '\n') break;
    if (c != '\r') answer += c;
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  close(terminal);
  if (!answered) return std::nullopt;
  return answer;
}

}  // namespace platform
