// The Windows build under Wine, driven from Linux: its unit tests; the program on the cases
// every build shares and byte for byte against the Linux build; in a console; its zip and its
// installer. One Wine prefix serves the whole run and is removed with everything in it.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/end_to_end_cases.h"
#include "tests/fixture_dir.h"
#include "tests/lists.h"
#include "tests/program.h"

namespace fs = std::filesystem;

namespace {

const std::string kWindowsBuild = PRIPOMEN_WINDOWS_BUILD;
const std::string kSourceDir = PRIPOMEN_SOURCE_DIR;
const char kWine[] = "/usr/lib/wine/wine64";
const char kWineServer[] = "/usr/lib/wine/wineserver";
const char kObjdump[] = "x86_64-w64-mingw32-objdump";

// The faketime library itself, not its wrapper command.
std::string FaketimeLibrary() {
  for (const char* place : {"/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1",
                            "/usr/lib/faketime/libfaketime.so.1"}) {
    if (access(place, R_OK) == 0) return place;
  }
  return "";
}

// --- Running programs --------------------------------------------------------------------

struct Command {
  std::vector<std::string> argv;  // argv[0] is a path, or a name looked up in PATH
  std::vector<std::string> env;   // the whole environment; empty: this process's own
  std::string cwd;                // "" for this process's own
  std::string date;               // "YYYY-MM-DD": libfaketime in the program, at noon
  bool terminal = false;          // a pseudo-terminal as controlling terminal and input
  // Standard output: a pipe read here, closed, a full device, or a pipe nobody reads.
  enum class Out { kPipe, kClosed, kFull, kNoReader } out = Out::kPipe;
  int timeout_seconds = 120;
};

// A command of these words, in env (empty: this process's own).
Command Words(std::vector<std::string> argv, std::vector<std::string> env = {}) {
  Command command;
  command.argv = std::move(argv);
  command.env = std::move(env);
  return command;
}

struct Result {
  bool exited = false;
  int status = -1;
  std::string out;
  std::string err;
};

// Files libfaketime leaves in /dev/shm, one pair a process, named after its number.
std::set<std::string> FaketimeFiles() {
  std::set<std::string> names;
  if (DIR* shm = opendir("/dev/shm")) {
    while (const dirent* entry = readdir(shm)) {
      const std::string name = entry->d_name;
      if (name.rfind("faketime_shm_", 0) == 0 || name.rfind("sem.faketime_sem_", 0) == 0) {
        names.insert(name);
      }
    }
    closedir(shm);
  }
  return names;
}

// Removes the files of processes that have ended, ours (Wine starts a few with the program) and
// any other run's: a stale one whose number a new process gets makes libfaketime fail there.
// Those of processes still running stay.
void RemoveFaketimeLeftovers() {
  for (const std::string& name : FaketimeFiles()) {
    const pid_t pid = static_cast<pid_t>(std::atol(name.c_str() + name.find_last_of('_') + 1));
    if (pid > 0 && kill(pid, 0) != 0 && errno == ESRCH) unlink(("/dev/shm/" + name).c_str());
  }
}

[[noreturn]] void StartChild(const Command& command, int out, int err, int slave) {
  setsid();
  if (slave >= 0) {
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, STDIN_FILENO);
    close(slave);
  } else {
    dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
  }
  switch (command.out) {
    case Command::Out::kPipe:
      dup2(out, STDOUT_FILENO);
      break;
    case Command::Out::kClosed:
      close(STDOUT_FILENO);
      break;
    case Command::Out::kFull:
      dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
      break;
    case Command::Out::kNoReader: {
      int unread[2];
      if (pipe(unread) != 0) _exit(125);
      close(unread[0]);
      dup2(unread[1], STDOUT_FILENO);
      close(unread[1]);
      break;
    }
  }
  dup2(err, STDERR_FILENO);
  if (!command.cwd.empty() && chdir(command.cwd.c_str()) != 0) _exit(125);
  if (!command.date.empty()) {
    // A pair left with this process's number by one long gone would make libfaketime fail.
    const std::string pid = std::to_string(getpid());
    unlink(("/dev/shm/faketime_shm_" + pid).c_str());
    unlink(("/dev/shm/sem.faketime_sem_" + pid).c_str());
  }
  std::vector<std::string> env = command.env;
  if (env.empty()) {
    for (char** at = environ; *at != nullptr; ++at) env.push_back(*at);
  }
  if (!command.date.empty()) {
    env.push_back("LD_PRELOAD=" + FaketimeLibrary());
    env.push_back("FAKETIME=@" + command.date + " 12:00:00");
    // Wine compares the prefix's file times to decide whether to rebuild it.
    env.push_back("NO_FAKE_STAT=1");
  }
  std::vector<char*> argv;
  std::vector<std::string> words = command.argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  execvpe(argv[0], argv.data(), envp.data());
  _exit(127);
}

Result Execute(const Command& command) {
  Result result;
  int out[2];
  int err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe";
    return result;
  }
  int master = -1;
  int slave = -1;
  if (command.terminal) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
      ADD_FAILURE() << "openpty";
      return result;
    }
  }
  const pid_t child = fork();
  if (child == 0) {
    if (master >= 0) close(master);
    StartChild(command, out[1], err[1], slave);
  }
  close(out[1]);
  close(err[1]);
  if (slave >= 0) close(slave);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(command.timeout_seconds);
  // What the program started (Wine's own processes) may hold the pipes long after it ended:
  // its end is what counts, and then what it left in them.
  int fds[3] = {out[0], err[0], master};
  std::string* into[3] = {&result.out, &result.err, nullptr};  // the terminal's is dropped
  for (int fd : fds) {
    if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  auto Drain = [&] {
    for (int i = 0; i < 3; ++i) {
      char bytes[4096];
      ssize_t count;
      while (fds[i] >= 0 && (count = read(fds[i], bytes, sizeof bytes)) > 0) {
        if (into[i] != nullptr) into[i]->append(bytes, static_cast<size_t>(count));
      }
    }
  };
  int status = 0;
  for (;;) {
    pollfd wait_for[3];
    for (int i = 0; i < 3; ++i) wait_for[i] = {fds[i], POLLIN, 0};
    poll(wait_for, 3, 20);
    Drain();
    if (waitpid(child, &status, WNOHANG) == child) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(-child, SIGKILL);
      waitpid(child, &status, 0);
      ADD_FAILURE() << command.argv[0] << " did not end";
      break;
    }
  }
  Drain();
  for (int fd : fds) {
    if (fd >= 0) close(fd);
  }
  result.exited = WIFEXITED(status);
  result.status = result.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  if (!command.date.empty()) RemoveFaketimeLeftovers();
  return result;
}

// --- The Wine prefix ---------------------------------------------------------------------

std::string Scratch;  // holds the prefix, a home and the tests' files; set up once

std::string Prefix() { return Scratch + "/prefix"; }

std::vector<std::string> WineEnvironment() {
  const std::string home = Scratch + "/home";
  return {"PATH=/usr/bin:/bin",
          "HOME=" + home,  // Wine links the user's folders to it and writes menus below it
          "TMPDIR=" + Scratch + "/tmp",  // where the Wine server keeps its socket's folder
          "XDG_CONFIG_HOME=" + home + "/.config",
          "XDG_DATA_HOME=" + home + "/.local/share",
          "XDG_CACHE_HOME=" + home + "/.cache",
          "WINEPREFIX=" + Prefix(),
          "WINEDEBUG=-all",
          "WINEDLLOVERRIDES=winemenubuilder.exe=d",
          "LC_ALL=C.UTF-8",
          "TZ=UTC",
          "TERM=xterm"};
}

class WinePrefix : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/pripomen-wine-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    Scratch = pattern;
    ASSERT_EQ(0, mkdir((Scratch + "/home").c_str(), 0700));
    ASSERT_EQ(0, mkdir(Prefix().c_str(), 0700));
    ASSERT_EQ(0, mkdir((Scratch + "/tmp").c_str(), 0700));
    ASSERT_EQ(0, access(kWine, X_OK)) << kWine << ": install Debian's wine64";
    ASSERT_EQ(0, access((kWindowsBuild + "/pripomen.exe").c_str(), R_OK))
        << "no Windows build in " << kWindowsBuild;
    ASSERT_NE("", FaketimeLibrary()) << "libfaketime is not installed (Debian package faketime)";
    // One server for the whole run, kept for a minute past its last program, so the system's
    // own processes stay up between tests and are never started under libfaketime.
    const Result started = Execute(Words({kWineServer, "-p60"}, WineEnvironment()));
    ASSERT_EQ(0, started.status) << started.err;
    const Result booted = Execute(Words({kWine, "wineboot", "--init"}, WineEnvironment()));
    ASSERT_EQ(0, booted.status) << booted.err;
  }

  void TearDown() override {
    if (Scratch.empty()) return;
    Execute(Words({kWineServer, "-k"}, WineEnvironment()));
    Execute(Words({kWineServer, "-w"}, WineEnvironment()));
    RemoveFaketimeLeftovers();
    std::error_code ignored;
    fs::remove_all(Scratch, ignored);
  }
};

// "Z:\..." for a Linux path: Wine's drive Z is the root.
std::string WindowsPath(const std::string& path) {
  std::string windows = "Z:" + path;
  for (char& c : windows) {
    if (c == '/') c = '\\';
  }
  return windows;
}

// What a Windows program writes where Linux writes LF: CR LF; CR LF stays as it is.
std::string CrLf(const std::string& text) {
  std::string converted;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) converted += '\r';
    converted += text[i];
  }
  return converted;
}

Result RunWindows(const std::string& exe, std::vector<std::string> args, const std::string& date,
                  const std::string& cwd = "") {
  Command command = Words({kWine, exe}, WineEnvironment());
  command.cwd = cwd;
  command.date = date;
  command.argv.insert(command.argv.end(), args.begin(), args.end());
  return Execute(command);
}

const std::string kExe = kWindowsBuild + "/pripomen.exe";

// --- The unit tests ----------------------------------------------------------------------

TEST(WindowsUnitTests, PassUnderWine) {
  // In a terminal, so that Wine gives them a console to test the console output on.
  Command command = Words({kWine, kWindowsBuild + "/pripomen_unit_tests.exe"}, WineEnvironment());
  command.terminal = true;
  command.cwd = Scratch;
  const Result result = Execute(command);
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(0, result.status) << result.out << result.err;
  EXPECT_NE(std::string::npos, result.out.find("[  PASSED  ]")) << result.out;
  EXPECT_EQ(std::string::npos, result.out.find("[  SKIPPED ]")) << result.out;
}

// --- The cases every build shares --------------------------------------------------------

struct Where {
  std::vector<std::string> args;
  std::string cwd;
  const char* why;
};

// Every way Windows users name the folder of a shared case.
std::vector<Where> WindowsSpellings(CaseFolder form, const std::string& folder) {
  const std::string windows = WindowsPath(folder);
  std::string slashes = windows;
  for (char& c : slashes) {
    if (c == '\\') c = '/';
  }
  switch (form) {
    case CaseFolder::kPlain:
      return {{{windows}, "", "Z:\\...\\DATA"}, {{slashes}, "", "Z:/.../DATA"}};
    case CaseFolder::kNamedInCzech:
      return {{{windows}, "", "Z:\\...\\Dvořákovi"}};
    case CaseFolder::kTrailing:
      return {{{windows + "\\"}, "", "Z:\\...\\DATA\\"}, {{windows + "/"}, "", "Z:\\...\\DATA/"}};
    case CaseFolder::kCurrent:
      return {{{}, folder, "no argument"}};
    case CaseFolder::kMissing:
      return {{{windows + "\\nowhere"}, "", "Z:\\...\\nowhere"}};
    case CaseFolder::kTooLong:
      return {{{windows + "\\" + TooLongName()}, "", "Z:\\...\\ddd..."}};
  }
  return {};
}

TEST(WindowsProgram, PassesTheCasesEveryBuildShares) {
  for (const EndToEndCase& c : SharedEndToEndCases()) {
    SCOPED_TRACE(c.why);
    FixtureDir dir;
    const std::string folder = PlaceCaseLists(dir, c);
    for (const Where& where : WindowsSpellings(c.folder, folder)) {
      SCOPED_TRACE(where.why);
      const Result result = RunWindows(kExe, where.args, c.date, where.cwd);
      EXPECT_TRUE(result.exited);
      EXPECT_EQ(c.status, result.status) << result.err;
      EXPECT_EQ(CrLf(c.out), result.out);
    }
  }
}

// The Linux build and the Windows build, without terminal or console, on the same lists in
// folder at date: the same bytes, but for the line ends, and the same status.
void ExpectSameAsLinux(const std::string& folder, const std::string& date) {
  SCOPED_TRACE(date);
  Launch linux_run;
  linux_run.date = date;
  linux_run.args = {folder};
  const Outcome linux_outcome = RunProgram(linux_run);
  const Result windows = RunWindows(kExe, {WindowsPath(folder)}, date);
  EXPECT_TRUE(linux_outcome.exited);
  EXPECT_TRUE(windows.exited);
  EXPECT_EQ(linux_outcome.status, windows.status) << windows.err;
  EXPECT_EQ(CrLf(linux_outcome.out), windows.out);
}

TEST(WindowsProgram, WritesWhatTheLinuxBuildWrites) {
  // The shipped lists on days that show every phrase, a name day of two names, the year's end
  // and a leap day.
  for (const char* date : {"2026-06-18", "2026-12-24", "2026-12-31", "2028-02-28"}) {
    ExpectSameAsLinux(kSourceDir + "/examples", date);
  }

  // Every byte in a name, so that both builds show each as the same glyph.
  FixtureDir every_byte;
  std::string anniversaries;
  std::string name_days;
  for (int byte = 0; byte < 256; ++byte) {
    std::string name(8, static_cast<char>(byte));
    if (byte == '\r' || byte == 0x1A) name = "cr or ctrl-z";  // these end a line or the list
    anniversaries += Anniversary(name, "01.05.60", "30.04.00") + "\r\n";
    name_days += NameDay(name, "01.05.00") + "\r\n";
  }
  every_byte.WriteLists(anniversaries, name_days);
  ExpectSameAsLinux(every_byte.path(), "1999-04-30");

  // Lines of every length around the 255-byte cut and the read buffer's 64 KiB, line ends of
  // every kind, and noise.
  FixtureDir shapes;
  std::mt19937 random(20261222);
  std::string lines;
  while (lines.size() < 3 * 64 * 1024) {
    std::string line = Anniversary("Jan", "01.05.60", "02.05.00");
    line.resize(line.size() + random() % 300, static_cast<char>('a' + random() % 26));
    static const char* const kEnds[] = {"\r\n", "\r", "\n", "\r\r\n", "\n\r"};
    lines += line + kEnds[random() % 5];
  }
  std::string noise(256 * 1024, '\0');
  for (char& byte : noise) byte = static_cast<char>(random());
  shapes.WriteLists(lines, noise);
  ExpectSameAsLinux(shapes.path(), "1999-04-30");
}

TEST(WindowsProgram, AnswersHelpAndVersionAsTheLinuxBuildDoes) {
  const std::vector<std::vector<std::string>> kArgs = {
      {"--help"}, {"--version"}, {"--help", "Z:\\nowhere"}, {"--version", "--help"}};
  for (const std::vector<std::string>& args : kArgs) {
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
    Launch linux_run;
    linux_run.args = args;
    const Outcome linux_outcome = RunProgram(linux_run);
    const Result windows = RunWindows(kExe, args, "");
    EXPECT_EQ(0, windows.status) << windows.err;
    EXPECT_NE("", windows.out);
    EXPECT_EQ(CrLf(linux_outcome.out), windows.out);
  }
}

TEST(WindowsProgram, ReportsAStandardOutputThatCannotBeWritten) {
  // Without a console the rows go to standard output; its first write, the leading empty line,
  // fails, and the report goes to standard error instead. The date plays no part, so
  // libfaketime, which would take a closed standard output's place, stays out.
  FixtureDir dir;
  dir.WriteLists(DosText({Anniversary("Jan", "01.05.60", "24.06.00")}), "");
  struct Case { Command::Out out; int status; const char* why; };
  const Case kCases[] = {
      {Command::Out::kClosed, 6, "closed: an invalid handle"},
      {Command::Out::kFull, 39, "a full device: the disk is full"},
      {Command::Out::kNoReader, 29, "a pipe nobody reads: a write fault"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    Command command = Words({kWine, kExe, WindowsPath(dir.path())}, WineEnvironment());
    command.out = c.out;
    const Result result = Execute(command);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(c.status, result.status) << result.err;
    EXPECT_EQ("Runtime error 0" + std::to_string(c.status / 10) + std::to_string(c.status % 10) +
                  " at 0000:0005.\r\n",
              result.err);
  }
}

TEST(WindowsProgram, ReadsListsInFoldersLongerThanMaxPath) {
  FixtureDir dir;
  std::string folder = dir.path();
  while (folder.size() < 400) {
    folder += "/" + std::string(60, 'n');
    ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
  }
  const std::string jan = Anniversary("Jan Nov\xA0k", "01.05.60", "24.06.00");
  std::ofstream(folder + "/vyroci.txt", std::ios::binary) << DosText({jan});
  std::ofstream(folder + "/svatky.txt", std::ios::binary) << "";
  const std::string want = "\r\nJan Novák          má zítra       39. narozeniny\r\n\r\n";
  for (const std::string& arg : {WindowsPath(folder), WindowsPath(folder) + "\\"}) {
    const Result result = RunWindows(kExe, {arg}, "1999-04-30");
    EXPECT_EQ(0, result.status) << arg;
    EXPECT_EQ(want, result.out) << arg;
  }
}

TEST(WindowsProgram, TakesArgumentsAsTyped) {
  FixtureDir dir;
  dir.WriteLists("", "");
  // A wildcard would be expanded by some start-up code into the names it matches.
  const Result wildcard = RunWindows(kExe, {WindowsPath(dir.path()).substr(0, 10) + "*"}, "");
  EXPECT_EQ(3, wildcard.status) << "a folder named with a * is no folder";
  EXPECT_EQ("\r\nRuntime error 003 at 0001:0001.\r\n", wildcard.out);
  // Further arguments are ignored.
  const Result more = RunWindows(kExe, {WindowsPath(dir.path()), "second", "third"}, "");
  EXPECT_EQ(0, more.status);
  EXPECT_EQ("\r\n\r\n", more.out);
}

TEST(WindowsProgram, ImportsOnlyWindowsOwnLibraries) {
  const Result dump = Execute(Words({kObjdump, "-p", kExe}));
  ASSERT_EQ(0, dump.status) << dump.err;
  std::istringstream lines(dump.out);
  std::vector<std::string> imports;
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find("DLL Name: ");
    if (at != std::string::npos) imports.push_back(line.substr(at + 10));
  }
  EXPECT_FALSE(imports.empty()) << dump.out;
  // The C library that every Windows has, and the system's own; nothing of the compiler's.
  const std::set<std::string> kSystem = {"KERNEL32.dll", "msvcrt.dll", "ADVAPI32.dll",
                                         "USER32.dll", "SHELL32.dll"};
  for (const std::string& name : imports) EXPECT_EQ(1u, kSystem.count(name)) << name;
}

// --- In a console ------------------------------------------------------------------------

struct ConsoleRun {
  std::vector<std::string> rows;  // the console's rows as tmux shows them, trailing blanks cut
  std::string out;                // what reached standard output, redirected to a file
  int status = -1;
};

std::string ShellQuoted(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs pripomen.exe in Wine's console inside a tmux window of the given size, standard output
// redirected to a file, and reads the window once the program has ended. The window's shell
// then waits, so that tmux adds nothing to what it shows.
ConsoleRun RunInConsole(const std::vector<std::string>& args, const std::string& date,
                        int columns, bool redirect = true) {
  ConsoleRun run;
  FixtureDir dir;
  std::ofstream(dir.At("tmux.conf")) << "set -g status off\n";
  // The program takes the inner shell's number, whose stale libfaketime pair goes first.
  std::string program = "rm -f /dev/shm/faketime_shm_$$ /dev/shm/sem.faketime_sem_$$; LD_PRELOAD=" +
                        ShellQuoted(FaketimeLibrary()) +
                        " FAKETIME=" + ShellQuoted("@" + date + " 12:00:00") +
                        " NO_FAKE_STAT=1 exec " + kWine + " " + ShellQuoted(kExe);
  for (const std::string& arg : args) program += " " + ShellQuoted(arg);
  if (redirect) program += " > " + ShellQuoted(dir.At("out"));
  const std::string command = "sh -c " + ShellQuoted(program) + "; echo $? > " +
                              ShellQuoted(dir.At("status")) + "; exec sleep 600";
  const std::vector<std::string> tmux = {"tmux", "-u", "-S", dir.At("tmux.socket"),
                                         "-f", dir.At("tmux.conf")};
  auto Tmux = [&](std::vector<std::string> words) {
    Command call = Words(tmux, WineEnvironment());
    call.argv.insert(call.argv.end(), words.begin(), words.end());
    return Execute(call);
  };
  const Result started = Tmux({"new-session", "-d", "-s", "run", "-x", std::to_string(columns),
                               "-y", "25", command});
  if (started.status != 0) {
    ADD_FAILURE() << "tmux: " << started.err;
    return run;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  std::string status;
  while ((status = fs::exists(dir.At("status")) ? ReadFileBytes(dir.At("status")) : "").empty()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the program did not end in its console";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!status.empty()) run.status = std::atoi(status.c_str());
  std::istringstream screen(Tmux({"capture-pane", "-p", "-t", "run"}).out);
  for (std::string row; std::getline(screen, row);) run.rows.push_back(row);
  Tmux({"kill-server"});
  RemoveFaketimeLeftovers();
  if (redirect) run.out = ReadFileBytes(dir.At("out"));
  return run;
}

// The console's rows up to the last that is not empty, each ended by LF.
std::string Shown(const ConsoleRun& run) {
  size_t count = run.rows.size();
  while (count > 0 && run.rows[count - 1].empty()) --count;
  std::string text;
  for (size_t i = 0; i < count; ++i) text += run.rows[i] + "\n";
  return text;
}

class WindowsConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string jan = Anniversary("Jan Nov\xA0k", "01.05.60", "24.06.00");
    lists_.WriteLists(DosText({jan}), DosText({NameDay("Ji\xA9\xA1", "01.05.00")}));
    folder_ = WindowsPath(lists_.path());
  }
  FixtureDir lists_;
  std::string folder_;
};

TEST_F(WindowsConsole, ShowsTheRowsThereAndNothingOnStandardOutput) {
  const ConsoleRun run = RunInConsole({folder_}, "1999-04-30", 80);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("", run.out);
  EXPECT_EQ(
      "\n"
      "Jan Novák          má zítra       39. narozeniny\n"
      "\n"
      "Jiří               má zítra       svátek\n",
      Shown(run));
}

TEST_F(WindowsConsole, SendsOnlyTheReportToStandardOutput) {
  unlink(lists_.At("svatky.txt").c_str());
  const ConsoleRun run = RunInConsole({folder_}, "1999-04-30", 80);
  EXPECT_EQ(2, run.status);
  EXPECT_EQ("Runtime error 002 at 0002:0001.\r\n", run.out);
  EXPECT_EQ("\nJan Novák          má zítra       39. narozeniny\n", Shown(run));
}

TEST_F(WindowsConsole, ShowsControlBytesAsGlyphs) {
  lists_.WriteLists(DosText({Anniversary("\x1B[31mX\x07\x1B]0;t\x07", "01.05.60", "")}), "");
  const ConsoleRun run = RunInConsole({folder_}, "1999-04-30", 80);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("\n←[31mX•←]0;t•      má zítra       39. narozeniny\n", Shown(run));
}

TEST_F(WindowsConsole, WrapsInANarrowWindowAsTheScreenDoes) {
  const ConsoleRun run = RunInConsole({folder_}, "1999-04-30", 30);
  EXPECT_EQ(0, run.status);
  // Column 35 lies outside the window: the subject follows the phrase, and a full row goes on
  // in the next without an empty row between.
  EXPECT_EQ(
      "\n"
      "Jan Novák          má zítra39.\n"
      " narozeniny\n"
      "\n"
      "Jiří               má zítrasvá\n"
      "tek\n",
      Shown(run));
}

TEST_F(WindowsConsole, AnswersHelpOnStandardOutputAndShowsItInTheConsole) {
  Launch linux_run;
  linux_run.args = {"--help"};
  const std::string usage = RunProgram(linux_run).out;
  ASSERT_NE(std::string::npos, usage.find("ADRESÁŘ")) << usage;
  // Redirected, the answer goes to the file, as asked, and the console stays empty.
  const ConsoleRun redirected = RunInConsole({"--help"}, "1999-04-30", 80);
  EXPECT_EQ(0, redirected.status);
  EXPECT_EQ(CrLf(usage), redirected.out);
  EXPECT_EQ("", Shown(redirected));
  // Where standard output is the console, it shows the Czech letters as the console's own.
  const ConsoleRun shown = RunInConsole({"--help"}, "1999-04-30", 80, false);
  EXPECT_EQ(0, shown.status);
  EXPECT_EQ(usage, Shown(shown));
}

// --- The zip -----------------------------------------------------------------------------

// Makes the Windows build's package of kind ("ZIP" or "NSIS") in a folder of its own.
std::string MakePackage(const char* kind, const FixtureDir& into, const std::string& ending) {
  const Result made = Execute(Words({"cpack", "--config", kWindowsBuild + "/CPackConfig.cmake",
                                    "-G", kind, "-B", into.path()}));
  EXPECT_EQ(0, made.status) << made.out << made.err;
  const std::string package = into.At("pripomen-" PRIPOMEN_VERSION "-win64" + ending);
  EXPECT_EQ(0, access(package.c_str(), R_OK)) << made.out;
  return package;
}

TEST(WindowsZip, HoldsTheProgramTheListsAndAReadme) {
  FixtureDir dir;
  const std::string zip = MakePackage("ZIP", dir, ".zip");
  const std::string top = "pripomen-" PRIPOMEN_VERSION "-win64/";
  const Result listing = Execute(Words({"unzip", "-Z1", zip}));
  ASSERT_EQ(0, listing.status) << listing.err;
  std::set<std::string> names;
  std::istringstream lines(listing.out);
  for (std::string line; std::getline(lines, line);) names.insert(line);
  EXPECT_EQ((std::set<std::string>{top + "README.txt", top + "pripomen.exe", top + "svatky.txt",
                                   top + "vyroci.txt"}),
            names);

  const Result unpacked = Execute(Words({"unzip", "-q", zip, "-d", dir.At("unpacked")}));
  ASSERT_EQ(0, unpacked.status) << unpacked.err;
  const std::string folder = dir.At("unpacked/" + top);
  for (const char* list : {"svatky.txt", "vyroci.txt"}) {
    EXPECT_EQ(ReadFileBytes(kSourceDir + "/examples/" + list), ReadFileBytes(folder + list))
        << list;
  }

  // What Notepad shows right: UTF-8 with a BOM and CR LF, and the way to run it at log-on.
  const std::string readme = ReadFileBytes(folder + "README.txt");
  EXPECT_EQ(0u, readme.rfind("\xEF\xBB\xBF", 0)) << "no BOM";
  EXPECT_EQ(CrLf(readme), readme) << "a line ends in LF alone";
  EXPECT_EQ(std::string::npos, readme.find("\r\r")) << "a line ends in CR alone";
  EXPECT_NE(std::string::npos, readme.find("cmd /k pripomen \"%USERPROFILE%\\pripomen\""));
  EXPECT_NE(std::string::npos, readme.find("pripomen " PRIPOMEN_VERSION " for Windows"));
  EXPECT_EQ(std::string::npos, readme.find('@')) << "a placeholder left in";
  EXPECT_NE(std::string::npos, readme.find("Permission is hereby granted")) << "no licence";

  // The program in the zip is the build's, without its symbols, and runs.
  const Result run = RunWindows(folder + "pripomen.exe", {WindowsPath(folder)}, "2026-06-18");
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(RunWindows(kExe, {WindowsPath(kSourceDir + "/examples")}, "2026-06-18").out, run.out);
  EXPECT_LT(fs::file_size(folder + "pripomen.exe"), fs::file_size(kExe));
}

// --- The installer -----------------------------------------------------------------------

const char kInstalled[] = "C:\\Program Files\\pripomen";

std::string InstalledFolder() { return Prefix() + "/drive_c/Program Files/pripomen"; }

// The user's PATH in the registry, or "(none)".
std::string UserPath() {
  const Result query = RunWindows("reg", {"query", "HKCU\\Environment", "/v", "Path"}, "");
  if (query.status != 0) return "(none)";
  const std::string kType = "REG_EXPAND_SZ    ";
  const size_t at = query.out.find(kType);
  if (at == std::string::npos) return "(not REG_EXPAND_SZ) " + query.out;
  const size_t end = query.out.find_first_of("\r\n", at);
  return query.out.substr(at + kType.size(), end - at - kType.size());
}

void SetUserPath(const std::string& path) {
  const Result set =
      path == "(none)"
          ? RunWindows("reg", {"delete", "HKCU\\Environment", "/v", "Path", "/f"}, "")
          : RunWindows("reg", {"add", "HKCU\\Environment", "/v", "Path", "/t", "REG_EXPAND_SZ",
                               "/d", path, "/f"},
                       "");
  ASSERT_TRUE(set.status == 0 || path == "(none)") << set.err;
}

bool RegistryKeyExists(const std::string& key) {
  return RunWindows("reg", {"query", key}, "").status == 0;
}

// Runs the uninstaller without questions; it carries on from a copy of itself, so the test
// waits for the folder to go.
void Uninstall() {
  const Result run = RunWindows(std::string(kInstalled) + "\\Uninstall.exe", {"/S"}, "");
  EXPECT_EQ(0, run.status) << run.err;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (fs::exists(InstalledFolder()) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

class WindowsInstaller : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Packages = new FixtureDir;
    Installer = new std::string(MakePackage("NSIS", *Packages, ".exe"));
  }
  static void TearDownTestSuite() {
    delete Installer;
    delete Packages;
  }
  void TearDown() override {
    if (fs::exists(InstalledFolder())) Uninstall();
  }

  Result Install() { return RunWindows(*Installer, {"/S"}, ""); }

  static FixtureDir* Packages;
  static std::string* Installer;
};

FixtureDir* WindowsInstaller::Packages = nullptr;
std::string* WindowsInstaller::Installer = nullptr;

TEST_F(WindowsInstaller, InstallsRunsFromThePathAndUninstallsCleanly) {
  SetUserPath("C:\\keep;D:\\tools");
  const Result install = Install();
  ASSERT_EQ(0, install.status) << install.err;

  std::set<std::string> files;
  for (const auto& entry : fs::directory_iterator(InstalledFolder())) {
    files.insert(entry.path().filename().string());
  }
  EXPECT_EQ((std::set<std::string>{"README.txt", "Uninstall.exe", "pripomen.exe", "svatky.txt",
                                   "vyroci.txt"}),
            files);
  for (const char* list : {"svatky.txt", "vyroci.txt"}) {
    EXPECT_EQ(ReadFileBytes(kSourceDir + "/examples/" + list),
              ReadFileBytes(InstalledFolder() + "/" + list))
        << list;
  }
  EXPECT_EQ("C:\\keep;D:\\tools;C:\\Program Files\\pripomen", UserPath());
  EXPECT_TRUE(RegistryKeyExists(
      "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\pripomen"));

  // By its name alone, as a new Command Prompt finds it, on the installed lists.
  const Result run = RunWindows("cmd", {"/c", "pripomen", kInstalled}, "2026-06-18");
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(RunWindows(kExe, {WindowsPath(kSourceDir + "/examples")}, "2026-06-18").out, run.out);

  Uninstall();
  EXPECT_FALSE(fs::exists(InstalledFolder()));
  EXPECT_EQ("C:\\keep;D:\\tools", UserPath());
  EXPECT_FALSE(RegistryKeyExists(
      "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\pripomen"));
}

TEST_F(WindowsInstaller, KeepsThePathWhole) {
  struct Case { std::string before, installed, uninstalled; const char* why; };
  const std::string kOurs = "C:\\Program Files\\pripomen";
  const std::string long_path = "C:\\" + std::string(1500, 'p');
  const Case kCases[] = {
      {"(none)", kOurs, "(none)", "no PATH of the user's own"},
      {"C:\\keep;", "C:\\keep;" + kOurs, "C:\\keep", "a PATH ending in a separator"},
      {kOurs + "\\;C:\\keep", kOurs + "\\;C:\\keep", "C:\\keep",
       "there already: uninstalling takes it out, whoever put it in"},
      {"C:\\a;;C:\\b", "C:\\a;;C:\\b;" + kOurs, "C:\\a;;C:\\b", "an empty entry is kept"},
      {long_path, long_path, long_path, "too long for the installer's strings: left alone"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    SetUserPath(c.before);
    ASSERT_EQ(0, Install().status);
    EXPECT_EQ(c.installed, UserPath());
    // A second install, as an upgrade runs, adds nothing.
    ASSERT_EQ(0, Install().status);
    EXPECT_EQ(c.installed, UserPath());
    Uninstall();
    EXPECT_EQ(c.uninstalled, UserPath());
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new WinePrefix);
  return RUN_ALL_TESTS();
}
