#include "tests/program.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "tests/fixture_dir.h"

const char* FaketimeLibraryFile() {
  static const char* const kPlaces[] = {
      "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1",
      "/usr/lib/aarch64-linux-gnu/faketime/libfaketime.so.1",
      "/usr/lib/faketime/libfaketime.so.1",
  };
  for (const char* place : kPlaces) {
    if (access(place, R_OK) == 0) return place;
  }
  return nullptr;
}

namespace {

[[noreturn]] void StartChild(const Launch& launch, const std::string& binary, int out_write,
                             int err_write, int terminal_master, int terminal_slave) {
  setsid();
  if (terminal_master >= 0) close(terminal_master);
  if (terminal_slave >= 0) {
    // As in a login session: the terminal is stdin and stderr too, so it stays open throughout.
    ioctl(terminal_slave, TIOCSCTTY, 0);
    dup2(terminal_slave, STDIN_FILENO);
    dup2(terminal_slave, STDERR_FILENO);
    if (launch.out == Launch::Out::kTerminal) dup2(terminal_slave, STDOUT_FILENO);
    close(terminal_slave);
  } else {
    dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
    dup2(err_write, STDERR_FILENO);
  }
  switch (launch.out) {
    case Launch::Out::kPipe:
      dup2(out_write, STDOUT_FILENO);
      break;
    case Launch::Out::kClosed:
      close(STDOUT_FILENO);
      break;
    case Launch::Out::kFull:
      dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
      break;
    case Launch::Out::kTerminal:
      break;  // set with the terminal
    case Launch::Out::kFile:
      dup2(open(launch.out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
      break;
  }
  if (launch.file_size_limit >= 0) {
    const rlimit limit = {static_cast<rlim_t>(launch.file_size_limit),
                          static_cast<rlim_t>(launch.file_size_limit)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
    signal(SIGXFSZ, SIG_DFL);  // as a shell leaves it: whatever the program does, it does itself
  }
  if (!launch.cwd.empty() && chdir(launch.cwd.c_str()) != 0) _exit(125);
  if (launch.unprivileged && geteuid() == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(125);
  }
  setenv("LC_ALL", launch.locale.c_str(), 1);
  if (!launch.locpath.empty()) setenv("LOCPATH", launch.locpath.c_str(), 1);
  setenv("TZ", "UTC", 1);
  if (!launch.date.empty()) {
    // The library alone, not its wrapper command, which keeps a file of its own open.
    setenv("LD_PRELOAD", FaketimeLibraryFile(), 1);
    setenv("FAKETIME", ("@" + launch.date + " 12:00:00").c_str(), 1);
    unsetenv("FAKETIME_SHARED");  // a stray one would tie the run to a stale shared clock
  }
  std::vector<std::string> words{binary};
  if (!launch.shell.empty()) {
    setenv("PRIPOMEN", binary.c_str(), 1);
    words = {"/bin/sh", "-c", launch.shell, "sh"};
  }
  words.insert(words.end(), launch.args.begin(), launch.args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

}  // namespace

bool HaveFaketime() { return FaketimeLibraryFile() != nullptr; }

Outcome RunProgram(const Launch& launch) {
  Outcome outcome;
  if (!launch.shell.empty() && !launch.date.empty()) {
    ADD_FAILURE() << "a shell command takes no date: libfaketime would be preloaded into it";
    return outcome;
  }
  int out_pipe[2];
  int err_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe";
    return outcome;
  }
  int master = -1;
  int slave = -1;
  if (launch.terminal) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = launch.columns;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
      ADD_FAILURE() << "openpty";
      return outcome;
    }
  }
  const bool drop_root = launch.unprivileged && geteuid() == 0;
  const std::string binary =
      drop_root ? CopyForAnyUser(PRIPOMEN_BINARY) : std::string(PRIPOMEN_BINARY);
  const pid_t child = fork();
  if (child == 0) StartChild(launch, binary, out_pipe[1], err_pipe[1], master, slave);
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (slave >= 0) close(slave);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool out_open = true;
  bool err_open = true;
  while (out_open || err_open || master >= 0) {
    pollfd fds[3] = {{out_open ? out_pipe[0] : -1, POLLIN, 0},
                     {err_open ? err_pipe[0] : -1, POLLIN, 0},
                     {master, POLLIN, 0}};
    if (poll(fds, 3, 100) < 0 && errno != EINTR) break;
    char bytes[4096];
    if (out_open && (fds[0].revents & (POLLIN | POLLHUP)) != 0) {
      const ssize_t count = read(out_pipe[0], bytes, sizeof bytes);
      if (count > 0) outcome.out.append(bytes, static_cast<size_t>(count));
      if (count <= 0) out_open = false;
    }
    if (err_open && (fds[1].revents & (POLLIN | POLLHUP)) != 0) {
      const ssize_t count = read(err_pipe[0], bytes, sizeof bytes);
      if (count > 0) outcome.err.append(bytes, static_cast<size_t>(count));
      if (count <= 0) err_open = false;
    }
    if (master >= 0 && (fds[2].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      const ssize_t count = read(master, bytes, sizeof bytes);
      if (count > 0) outcome.screen.append(bytes, static_cast<size_t>(count));
      // A hang-up once something is on the screen; otherwise the end of the terminal.
      if (count <= 0 || launch.hang_up) {
        close(master);
        master = -1;
      }
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      ADD_FAILURE() << "the program did not end";
      break;
    }
  }
  close(out_pipe[0]);
  close(err_pipe[0]);
  if (master >= 0) close(master);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  if (!launch.date.empty()) {
    // libfaketime leaves its clock and semaphore behind, named after the process: gone with it.
    const std::string pid = std::to_string(child);
    unlink(("/dev/shm/faketime_shm_" + pid).c_str());
    unlink(("/dev/shm/sem.faketime_sem_" + pid).c_str());
  }
  outcome.max_rss_kib = usage.ru_maxrss;
  outcome.exited = WIFEXITED(status);
  outcome.status = outcome.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  return outcome;
}

std::string CopyForAnyUser(const std::string& binary) {
  static const FixtureDir copies;
  const std::string name = binary.substr(binary.rfind('/') + 1);
  const std::string to = copies.At(name);
  if (access(to.c_str(), X_OK) != 0) {
    copies.Write(name, ReadFileBytes(binary));
    chmod(to.c_str(), 0755);
  }
  return to;
}
