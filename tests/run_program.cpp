/*
 * Runs a program as a child process under chosen conditions and gathers what it wrote, showed and
 * returned. RunChild makes the pipes and, if asked, a terminal, then forks. In the child, Start
 * puts the streams, limits, user, directory and environment in place before it becomes the
 * program. Meanwhile the parent feeds input and collects output in one poll loop until the run
 * ends or its time is up. Runs with a set date leave files in /dev/shm named by process number,
 * which are removed before and after the run.
 */
#include "tests/run_program.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "tests/fixture_dir.h"

namespace {

void Unlink(const std::string& pid) {
  unlink(("/dev/shm/faketime_shm_" + pid).c_str());
  unlink(("/dev/shm/sem.faketime_sem_" + pid).c_str());
}

// Makes fd the standard stream to, from the path opened with flags; false when it cannot.
bool OpenAs(const char* path, int flags, int to) {
  const int fd = open(path, flags, 0644);
  if (fd < 0 || dup2(fd, to) < 0) return false;
  // When the target stream was closed, open may return that very number; closing it then would
  // undo the redirection.
  if (fd != to) close(fd);
  return true;
}

// Standard output or error (to) as out asks; pipe is the write end read by the test.
bool Direct(Child::Out out, int to, int pipe_write, int slave, const std::string& file) {
  switch (out) {
    case Child::Out::kPipe:
      return dup2(pipe_write, to) >= 0;
    case Child::Out::kClosed:
      close(to);
      return true;
    case Child::Out::kFull:
      return OpenAs("/dev/full", O_WRONLY, to);
    case Child::Out::kNoReader: {
      int unread[2];
      if (pipe(unread) != 0) return false;
      // With its only read end closed, the pipe raises SIGPIPE or EPIPE on the program's first
      // write.
      close(unread[0]);
      dup2(unread[1], to);
      close(unread[1]);
      return true;
    }
    case Child::Out::kTerminal:
      return slave >= 0 && dup2(slave, to) >= 0;
    case Child::Out::kFile:
      return OpenAs(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, to);
    case Child::Out::kInherit:
      return true;
  }
  return false;
}

// Runs only in the forked child and never returns. Status 125 means that the set-up failed, 127
// that the program could not be executed.
[[noreturn]] void Start(const Child& child, int in_read, int out_write, int err_write, int master,
                        int slave) {
  // A new session makes this process the leader of a group numbered by its own pid, which
  // RunChild's kill(-pid) relies on. Only a session leader can take the terminal with TIOCSCTTY.
  setsid();
  if (master >= 0) close(master);
  if (slave >= 0) ioctl(slave, TIOCSCTTY, 0);
  bool ready = true;
  switch (child.in) {
    case Child::In::kClosed:
      close(STDIN_FILENO);
      break;
    case Child::In::kNull:
      ready = OpenAs("/dev/null", O_RDONLY, STDIN_FILENO);
      break;
    case Child::In::kBytes:
      ready = dup2(in_read, STDIN_FILENO) >= 0;
      break;
    case Child::In::kFile:
      ready = OpenAs(child.input.c_str(), O_RDONLY, STDIN_FILENO);
      break;
    case Child::In::kTerminal:
      ready = slave >= 0 && dup2(slave, STDIN_FILENO) >= 0;
      break;
  }
  ready = ready && Direct(child.out, STDOUT_FILENO, out_write, slave, child.out_file) &&
          Direct(child.err, STDERR_FILENO, err_write, slave, child.out_file);
  if (!ready) _exit(125);
  if (slave > STDERR_FILENO) close(slave);
  // A negative limit leaves the inherited one alone, while 0 is a real limit.
  if (child.file_size_limit >= 0) {
    const rlimit limit{static_cast<rlim_t>(child.file_size_limit),
                       static_cast<rlim_t>(child.file_size_limit)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
  }
  if (child.open_files_limit >= 0) {
    const rlimit limit{static_cast<rlim_t>(child.open_files_limit),
                       static_cast<rlim_t>(child.open_files_limit)};
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(125);
  }
  // As a shell leaves them: whatever the program does with them, it does itself.
  signal(SIGXFSZ, SIG_DFL);
  // Ignored signals stay ignored across fork and exec, and RunChild ignores SIGPIPE in the test
  // process, so later children would inherit that.
  signal(SIGPIPE, SIG_DFL);
  if (!child.cwd.empty() && chdir(child.cwd.c_str()) != 0) _exit(125);
  // The user goes last, since after setuid the process may no longer change its groups. When the
  // test is not run by root, the step is skipped.
  if (child.as_nobody && geteuid() == 0 &&
      (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
    _exit(125);
  }
  // The order decides conflicts: a name in both unset and set ends up set, and the date's
  // variables below override both.
  if (child.clear_env) clearenv();
  for (const std::string& name : child.unset) unsetenv(name.c_str());
  for (const auto& [name, value] : child.set) setenv(name.c_str(), value.c_str(), 1);
  if (!child.date.empty()) {
    // A pair left with this process's number by one long gone would make libfaketime fail.
    Unlink(std::to_string(getpid()));
    setenv("LD_PRELOAD", FaketimeLibrary().c_str(), 1);
    // A date of 2024-01-31 gives "@2024-01-31 12:00:00"; the @ makes the clock start at noon and
    // run on from there.
    setenv("FAKETIME", ("@" + child.date + " 12:00:00").c_str(), 1);
    unsetenv("FAKETIME_SHARED");  // a stray one would tie the run to a stale shared clock
    // Wine compares the prefix's file times to decide whether to rebuild it.
    if (child.wine) setenv("NO_FAKE_STAT", "1", 1);
  }
  std::vector<std::string> words = child.argv;
  if (child.wine) words.insert(words.begin(), kWine);
  // These pointers lead into the strings of words, which must not change from here to execvp.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

// Appends what fd holds now to into; false once it has ended.
bool ReadSome(int fd, std::string& into) {
  // Needs a non-blocking descriptor, or the loop would hang once the data ran out. Errors other
  // than EAGAIN and EINTR count as the end, as does EIO from a terminal nobody holds open.
  char bytes[4096];
  for (;;) {
    const ssize_t count = read(fd, bytes, sizeof bytes);
    if (count > 0) {
      into.append(bytes, static_cast<size_t>(count));
      continue;
    }
    return count < 0 && (errno == EAGAIN || errno == EINTR);
  }
}

void NonBlocking(int fd) {
  if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

}  // namespace

std::string FaketimeLibrary() {
  for (const char* place : {"/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1",
                            "/usr/lib/aarch64-linux-gnu/faketime/libfaketime.so.1",
                            "/usr/lib/faketime/libfaketime.so.1"}) {
    if (access(place, R_OK) == 0) return place;
  }
  return "";
}

void RemoveEndedFaketimeFiles() {
  DIR* shm = opendir("/dev/shm");
  if (shm == nullptr) return;
  std::vector<std::string> names;
  while (const dirent* entry = readdir(shm)) {
    const std::string name = entry->d_name;
    if (name.rfind("faketime_shm_", 0) == 0 || name.rfind("sem.faketime_sem_", 0) == 0) {
      names.push_back(name);
    }
  }
  closedir(shm);
  for (const std::string& name : names) {
    // The number follows the last underscore: faketime_shm_4321 gives 4321. A name without digits
    // there gives 0 and is skipped.
    const pid_t pid = static_cast<pid_t>(std::atol(name.c_str() + name.find_last_of('_') + 1));
    // Signal 0 only asks whether the process exists. EPERM means that it lives under another user,
    // so only ESRCH lets the file go.
    if (pid > 0 && kill(pid, 0) != 0 && errno == ESRCH) unlink(("/dev/shm/" + name).c_str());
  }
}

Ended RunChild(const Child& child) {
  Ended ended;
  if (child.argv.empty()) {
    ADD_FAILURE() << "nothing to run";
    return ended;
  }
  if (!child.date.empty() && FaketimeLibrary().empty()) {
    ADD_FAILURE() << "libfaketime is not installed (Debian package faketime)";
    return ended;
  }
  int in[2];
  int out[2];
  int err[2];
  // Close-on-exec keeps the spare ends out of the program. If it held the write end of its own
  // input, it would never see that input end.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe";
    return ended;
  }
  int master = -1;
  int slave = -1;
  if (child.terminal) {
    winsize size{};
    size.ws_row = child.rows;
    size.ws_col = child.columns;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
      ADD_FAILURE() << "openpty";
      return ended;
    }
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
  }
  const pid_t pid = fork();
  if (pid == 0) Start(child, in[0], out[1], err[1], master, slave);
  // While the parent held a write end, its reads would never reach the end of the output.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  if (slave >= 0) close(slave);

  // The test must not die where the program stops reading its input.
  signal(SIGPIPE, SIG_IGN);
  int input = in[1];
  size_t input_done = 0;
  if (child.in != Child::In::kBytes || child.input.empty()) {
    close(input);
    input = -1;
  }
  bool typed = child.typed.empty();
  // Types at most once, when type_when has appeared. The whole screen is searched, so a prompt
  // split between two reads is still found.
  const auto type = [&] {
    if (typed || master < 0) return;
    if (!child.type_when.empty() && ended.screen.find(child.type_when) == std::string::npos) {
      return;
    }
    typed = true;
    if (write(master, child.typed.data(), child.typed.size()) < 0) {
      ADD_FAILURE() << "cannot type at the terminal";
    }
  };
  type();
  int out_fd = child.out == Child::Out::kPipe ? out[0] : (close(out[0]), -1);
  int err_fd = child.err == Child::Out::kPipe ? err[0] : (close(err[0]), -1);
  NonBlocking(out_fd);
  NonBlocking(err_fd);
  NonBlocking(master);
  NonBlocking(input);
  // The master reads as ended while no process holds the terminal open, which it may open
  // again (/dev/tty): it is read until the program has ended.
  bool master_idle = false;
  bool done = false;
  int status = 0;
  rusage usage{};
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(child.timeout_seconds);
  for (;;) {
    // poll skips negative descriptors. An idle master would report a hang-up at once and make the
    // loop spin, so it is left out here but still read below.
    pollfd fds[4] = {{out_fd, POLLIN, 0},
                     {err_fd, POLLIN, 0},
                     {master_idle ? -1 : master, POLLIN, 0},
                     {input, POLLOUT, 0}};
    if (poll(fds, 4, 20) < 0 && errno != EINTR) break;
    if (out_fd >= 0 && !ReadSome(out_fd, ended.out)) {
      close(out_fd);
      out_fd = -1;
    }
    if (err_fd >= 0 && !ReadSome(err_fd, ended.err)) {
      close(err_fd);
      err_fd = -1;
    }
    if (master >= 0) {
      const size_t before = ended.screen.size();
      master_idle = !ReadSome(master, ended.screen);
      type();
      if (child.hang_up && ended.screen.size() > before) {
        close(master);
        master = -1;
      }
    }
    if (input >= 0 && (fds[3].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      const ssize_t count =
          write(input, child.input.data() + input_done, child.input.size() - input_done);
      // A write may take only part: if 65536 of 100000 bytes go, the next starts at offset 65536.
      // Closing after the last byte gives the program its end of input.
      if (count > 0) input_done += static_cast<size_t>(count);
      if ((count < 0 && errno != EAGAIN) || input_done == child.input.size()) {
        close(input);
        input = -1;
      }
    }
    if (!done) done = wait4(pid, &status, WNOHANG, &usage) == pid;
    // Unless until_exit is set, the run also lasts until both pipes end, so output from
    // descendants that outlive the program is collected too.
    if (done && (child.until_exit || (out_fd < 0 && err_fd < 0))) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(-pid, SIGKILL);
      if (!done) wait4(pid, &status, 0, &usage);
      done = true;
      ADD_FAILURE() << child.argv[0] << " did not end";
      break;
    }
  }
  if (!done) wait4(pid, &status, 0, &usage);
  // What the pipes and the terminal still hold.
  const std::pair<int, std::string*> rest[] = {
      {out_fd, &ended.out}, {err_fd, &ended.err}, {master, &ended.screen}, {input, nullptr}};
  for (const auto& [fd, into] : rest) {
    if (fd < 0) continue;
    if (into != nullptr) ReadSome(fd, *into);
    close(fd);
  }
  if (!child.date.empty()) {
    // libfaketime leaves its clock and semaphore behind, named after the process: gone with it;
    // Wine starts a few processes more with the program.
    Unlink(std::to_string(pid));
    if (child.wine) RemoveEndedFaketimeFiles();
  }
  ended.max_rss_kib = usage.ru_maxrss;
  ended.exited = WIFEXITED(status);
  // An exit with code 3 gives exited true and status 3; death by SIGKILL gives exited false and
  // status 9.
  ended.status = ended.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  return ended;
}

std::string CopyForAnyUser(const std::string& binary) {
  static const FixtureDir copies;
  const std::string name = binary.substr(binary.rfind('/') + 1);
  const std::string to = copies.At(name);
  // The directory is shared by all calls, so a copy already there under this name is reused.
  if (access(to.c_str(), X_OK) != 0) {
    copies.Write(name, ReadFileBytes(binary));
    chmod(to.c_str(), 0755);
  }
  return to;
}
