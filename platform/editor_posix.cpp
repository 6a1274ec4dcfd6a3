/*
 * Picks the user's editor from the environment and runs it through /bin/sh while the tool waits.
 * RunEditor ignores SIGINT and SIGQUIT in the tool, holds SIGHUP and SIGTERM over the fork, and
 * keeps the child's number in editor_child, where signal handlers find it through EditorChild. The
 * old handling of SIGINT and SIGQUIT is back before it returns.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/edit_signals.h"
#include "platform/editor.h"
#include "platform/editor_child.h"
#include "platform/file_size_signal.h"

namespace platform {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool OnPath(const std::string& program) {
  const std::string path = Environment("PATH");
  // With <=, an empty PATH or one ending in ":" still yields its empty last entry, which means the
  // current folder.
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const std::string dir = path.substr(start, end - start);
    if (access((std::filesystem::path(dir.empty() ? "." : dir) / program).c_str(), X_OK) == 0)
      return true;
    start = end + 1;
  }
  return false;
}

// The editor while it runs, for the handlers of EditSignals.
volatile pid_t editor_child = 0;

}  // namespace

std::string EditorCommand() {
  for (const char* name : {"VISUAL", "EDITOR"}) {
    const std::string value = Environment(name);
    if (!value.empty()) return value;
  }
  return OnPath("editor") ? "editor" : "vi";
}

EditorRun RunEditor(const std::string& command, const std::string& path) {
  EditorRun run;
  // The path reaches the editor as "$1": a positional parameter, which the shell never parses.
  // A plain command replaces the shell, so that a signal passed on reaches the editor itself.
  const bool plain = command.find_first_of(";&|()<>`\n") == std::string::npos &&
                     command.substr(0, command.find(' ')).find('=') == std::string::npos;
  // "code --wait" becomes exec code --wait "$@"; "a; b" gets no exec, which would replace the
  // shell before b ran.
  const std::string script = (plain ? "exec " : "") + command + " \"$@\"";
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction old_interrupt {};
  struct sigaction old_quit {};
  sigaction(SIGINT, &ignore, &old_interrupt);
  sigaction(SIGQUIT, &ignore, &old_quit);
  // A hang-up between the fork and knowing the child would reach no editor: held until then.
  sigset_t ending;
  sigset_t before;
  sigemptyset(&ending);
  sigaddset(&ending, SIGHUP);
  sigaddset(&ending, SIGTERM);
  sigprocmask(SIG_BLOCK, &ending, &before);
  const pid_t child = fork();
  if (child == 0) {
    // Ignored signals stay ignored through exec, so the editor would otherwise be deaf to Ctrl-C.
    sigaction(SIGINT, &old_interrupt, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    // Reset before unblocking: a signal held since the fork then ends the child instead of running
    // the tool's handler in it.
    sigaction(SIGHUP, &standard, nullptr);
    sigaction(SIGTERM, &standard, nullptr);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    RestoreFileSizeSignal();
    // command fills $0, so path is $1 and the whole of "$@".
    execl("/bin/sh", "sh", "-c", script.c_str(), command.c_str(), path.c_str(),
          static_cast<char*>(nullptr));
    // Reached only if exec fails; _exit leaves the stdio buffers and exit handlers copied from the
    // tool alone.
    _exit(127);
  }
  if (child > 0) editor_child = child;
  sigprocmask(SIG_SETMASK, &before, nullptr);
  if (child > 0) {
    run.started = true;
    int status = 0;
    // A caught signal interrupts the wait, but the editor still has to be reaped.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    editor_child = 0;
    run.exited = WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  }
  run.caught = EditSignals::Caught();
  sigaction(SIGINT, &old_interrupt, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
  return run;
}

std::string EditCopyName(const std::string& list_name) { return list_name; }

pid_t EditorChild() { return editor_child; }

EditorTextForm EditorForm() { return {"", "\n"}; }

std::optional<text::CodePage> EditorCodePage() { return std::nullopt; }

}  // namespace platform
