#include "tests/list_tool.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <cstdlib>

#include "tests/fixture_dir.h"
#include "tests/program.h"

ToolOutcome RunTool(const ToolLaunch& launch) {
  ToolOutcome outcome;
  int in[2];
  int out[2];
  int err[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe";
    return outcome;
  }
  int master = -1;
  int slave = -1;
  if (launch.terminal || launch.output_to_terminal) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
      ADD_FAILURE() << "openpty";
      return outcome;
    }
  }
  const bool drop_root = launch.unprivileged && geteuid() == 0;
  const std::string binary = !launch.binary.empty() ? launch.binary
                             : drop_root            ? CopyForAnyUser(PRIPOMEN_LIST_BINARY)
                                                    : std::string(PRIPOMEN_LIST_BINARY);
  // Texts an edit keeps go to a state folder of the run's own unless the test names one: never
  // the user's.
  const char* temporary = std::getenv("TMPDIR");
  std::string state = std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") +
                      "/pripomen-state-XXXXXX";
  if (mkdtemp(state.data()) == nullptr) {
    ADD_FAILURE() << "mkdtemp";
    return outcome;
  }
  chmod(state.c_str(), 0777);  // a tool run as nobody keeps its texts there too
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    if (slave >= 0) {
      close(master);
      ioctl(slave, TIOCSCTTY, 0);
    }
    dup2(in[0], STDIN_FILENO);
    dup2(launch.output_to_terminal ? slave : out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    if (slave > STDERR_FILENO) close(slave);
    if (!launch.cwd.empty() && chdir(launch.cwd.c_str()) != 0) _exit(125);
    if (drop_root && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
      _exit(125);
    }
    // The tool finds SIGXFSZ as a shell would leave it, whatever this process does with it.
    signal(SIGXFSZ, SIG_DFL);
    if (launch.file_size_limit >= 0) {
      const rlimit limit{static_cast<rlim_t>(launch.file_size_limit),
                         static_cast<rlim_t>(launch.file_size_limit)};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
    }
    unsetenv("VISUAL");
    unsetenv("EDITOR");
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    for (const auto& [name, value] : launch.env) setenv(name.c_str(), value.c_str(), 1);
    std::vector<std::string> words{binary};
    words.insert(words.end(), launch.args.begin(), launch.args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  if (slave >= 0) close(slave);
  bool typed = launch.typed.empty();
  const auto type = [&] {
    if (typed || master < 0) return;
    if (!launch.type_when.empty() && outcome.screen.find(launch.type_when) == std::string::npos) {
      return;
    }
    typed = true;
    if (write(master, launch.typed.data(), launch.typed.size()) < 0) {
      ADD_FAILURE() << "cannot type at the terminal";
    }
  };
  type();
  // Standard input is written as the tool reads it; a tool that stops reading closes it.
  signal(SIGPIPE, SIG_IGN);
  size_t input_done = 0;
  int input = in[1];
  if (launch.input.empty()) {
    close(input);
    input = -1;
  }

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool out_open = true;
  bool err_open = true;
  while (out_open || err_open) {
    pollfd fds[4] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {master, POLLIN, 0},
                     {input, POLLOUT, 0}};
    if (poll(fds, 4, 100) < 0 && errno != EINTR) break;
    char bytes[4096];
    for (int i = 0; i < 2; ++i) {
      bool& open = i == 0 ? out_open : err_open;
      std::string& to = i == 0 ? outcome.out : outcome.err;
      if (open && (fds[i].revents & (POLLIN | POLLHUP)) != 0) {
        const ssize_t count = read(fds[i].fd, bytes, sizeof bytes);
        if (count > 0) to.append(bytes, static_cast<size_t>(count));
        if (count <= 0) open = false;
      }
    }
    if (master >= 0 && (fds[2].revents & POLLIN) != 0) {
      const ssize_t count = read(master, bytes, sizeof bytes);
      if (count > 0) outcome.screen.append(bytes, static_cast<size_t>(count));
      type();
    }
    if (input >= 0 && (fds[3].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      const ssize_t count = write(input, launch.input.data() + input_done,
                                  launch.input.size() - input_done);
      if (count > 0) input_done += static_cast<size_t>(count);
      if (count <= 0 || input_done == launch.input.size()) {
        close(input);
        input = -1;
      }
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      ADD_FAILURE() << "pripomen-list did not end";
      break;
    }
  }
  if (input >= 0) close(input);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(child, &status, 0);
  std::error_code removed;
  std::filesystem::remove_all(state, removed);
  if (master >= 0) {
    // What the terminal still holds.
    fcntl(master, F_SETFL, O_NONBLOCK);
    char bytes[4096];
    ssize_t count = 0;
    while ((count = read(master, bytes, sizeof bytes)) > 0) {
      outcome.screen.append(bytes, static_cast<size_t>(count));
    }
    close(master);
  }
  outcome.exited = WIFEXITED(status);
  outcome.status = outcome.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  return outcome;
}
