#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/editor.h"
#include "platform/file_size_signal.h"
#include "platform/posix_write.h"
#include "platform/trouble.h"

namespace platform {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool OnPath(const std::string& program) {
  const std::string path = Environment("PATH");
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
  const std::string script = command + " \"$@\"";
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction old_interrupt {};
  struct sigaction old_quit {};
  sigaction(SIGINT, &ignore, &old_interrupt);
  sigaction(SIGQUIT, &ignore, &old_quit);
  const pid_t child = fork();
  if (child == 0) {
    sigaction(SIGINT, &old_interrupt, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    RestoreFileSizeSignal();
    execl("/bin/sh", "sh", "-c", script.c_str(), command.c_str(), path.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  if (child > 0) {
    run.started = true;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.exited = WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  }
  sigaction(SIGINT, &old_interrupt, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
  return run;
}

std::string MakePrivateFile(const std::string& name, const std::string& bytes) {
  const std::filesystem::path list(name);
  const std::string suffix = list.extension().string();
  std::string directory = Environment("TMPDIR");
  if (directory.empty()) directory = "/tmp";
  std::string pattern =
      (std::filesystem::path(directory) / ("pripomen-" + list.stem().string() + "-XXXXXX" + suffix))
          .string();
  const int fd = mkstemps(pattern.data(), static_cast<int>(suffix.size()));
  if (fd < 0) throw Trouble("cannot make a file to edit in", directory, SystemError(errno));
  int error = fchmod(fd, 0600) == 0 ? 0 : errno;
  if (error == 0) error = WriteFully(fd, bytes.data(), bytes.size());
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    unlink(pattern.c_str());
    throw Trouble("", pattern, SystemError(error));
  }
  return pattern;
}

}  // namespace platform
