#include <fcntl.h>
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
  const std::string question = TerminalText(text);
  if (WriteFully(terminal, question.data(), question.size()) != 0) {
    close(terminal);
    return std::nullopt;
  }
  std::string answer;
  for (;;) {
    char c = 0;
    const ssize_t count = read(terminal, &c, 1);
    // A signal the edit catches (Ctrl-C, a hang-up) ends the question: no answer.
    if (count < 0 && errno == EINTR && EditSignals::Caught() == 0) continue;
    if (count <= 0) {
      // The end of input (Ctrl-D) leaves the cursor after the question: what follows starts
      // a line of its own.
      if (count == 0 || errno == EINTR) {
        [[maybe_unused]] const ssize_t ended = write(terminal, "\n", 1);
      }
      close(terminal);
      return std::nullopt;  // the end of input, or a terminal that went away
    }
    if (c == '\n') break;
    if (c != '\r') answer += c;
  }
  close(terminal);
  return answer;
}

}  // namespace platform
