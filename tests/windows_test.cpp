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
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/end_to_end_cases.h"
#include "tests/fixture_dir.h"
#include "tests/list_tool.h"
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
  std::string input_file;         // standard input from this file; "" for /dev/null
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
    dup2(open(command.input_file.empty() ? "/dev/null" : command.input_file.c_str(), O_RDONLY),
         STDIN_FILENO);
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

// The Linux build's answer to --help as the Windows build gives it: Windows has no man pages, and
// the usage points at the README.txt that comes with the program instead.
std::string AsOnWindows(std::string answer) {
  const std::string man = "Podrobnosti: man pripomen\n";
  const size_t at = answer.find(man);
  if (at != std::string::npos) {
    answer.replace(at, man.size(), "Podrobnosti: README.txt ve složce programu\n");
  }
  return answer;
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
  for (const char* tests : {"pripomen_unit_tests.exe", "pripomen_list_unit_tests.exe"}) {
    SCOPED_TRACE(tests);
    // In a terminal, so that Wine gives them a console to test the console output on.
    Command command = Words({kWine, kWindowsBuild + "/" + tests}, WineEnvironment());
    command.terminal = true;
    command.cwd = Scratch;
    const Result result = Execute(command);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(0, result.status) << result.out << result.err;
    EXPECT_NE(std::string::npos, result.out.find("[  PASSED  ]")) << result.out;
    EXPECT_EQ(std::string::npos, result.out.find("[  SKIPPED ]")) << result.out;
  }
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
    EXPECT_EQ(CrLf(AsOnWindows(linux_outcome.out)), windows.out);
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

// --- Started by a program that captures the output -----------------------------------------

const std::string kSpawn = kWindowsBuild + "/spawn.exe";
// CreateProcess's flags: a console of its own that is never shown, as .NET's CreateNoWindow,
// Node's windowsHide and scheduled tasks start programs; or no console at all.
const char kNoWindow[] = "08000000";
const char kDetached[] = "00000008";

// exe on args, started by spawn.exe with the flags, standard output and error to pipes; after
// seconds it is killed and the status is 124.
Result RunSpawned(const char* flags, int seconds, const std::string& exe,
                  const std::vector<std::string>& args, const std::string& date,
                  const std::vector<std::string>& env = {}) {
  Command command =
      Words({kWine, kSpawn, flags, std::to_string(seconds), WindowsPath(exe)}, WineEnvironment());
  command.argv.insert(command.argv.end(), args.begin(), args.end());
  command.env.insert(command.env.end(), env.begin(), env.end());
  command.date = date;
  return Execute(command);
}

TEST(WindowsProgram, WritesTheRowsWhereTheyAreCapturedWhateverTheConsole) {
  FixtureDir no_name_days;
  no_name_days.WriteLists(DosText({Anniversary("Jan Nov\xA0k", "01.05.60", "24.06.00")}), "");
  unlink(no_name_days.At("svatky.txt").c_str());
  struct Case { std::string folder; const char* date; const char* why; };
  const Case kCases[] = {
      {kSourceDir + "/examples", "2026-06-18", "the shipped lists"},
      {no_name_days.path(), "1999-04-30", "the rows, then the report of a missing list"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    Launch linux_run;
    linux_run.date = c.date;
    linux_run.args = {c.folder};
    const Outcome linux_outcome = RunProgram(linux_run);
    ASSERT_NE("", linux_outcome.out);
    for (const char* flags : {kNoWindow, kDetached}) {
      SCOPED_TRACE(flags);
      const Result spawned = RunSpawned(flags, 60, kExe, {WindowsPath(c.folder)}, c.date);
      EXPECT_EQ(linux_outcome.status, spawned.status) << spawned.err;
      EXPECT_EQ(CrLf(linux_outcome.out), spawned.out);
      EXPECT_EQ("", spawned.err);
    }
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

TEST(WindowsProgram, TakesAQuotedFolderWithOrWithoutItsBackslashFromCmd) {
  // A folder with a blank in its name is quoted, as README.txt says; a "\" typed before the
  // closing quote is still the folder's, and what follows the quote is the next argument. Both
  // programs, from a batch file as cmd runs it.
  FixtureDir dir;
  ASSERT_EQ(0, mkdir(dir.At("sp ace").c_str(), 0755));
  const std::string jan = "Jan Nov\xA0k              01.05.60   24.06.00";
  dir.Write("sp ace/vyroci.txt", DosText({jan}));
  dir.Write("sp ace/svatky.txt", "");
  dir.Write("sp ace/new list.txt", "Eva                    17.03.2005\n");
  const std::string folder = WindowsPath(dir.At("sp ace"));
  const std::string program = "\"" + WindowsPath(kExe) + "\" ";
  const std::string list_tool = "\"" + WindowsPath(kWindowsBuild + "/pripomen-list.exe") + "\" ";
  struct Case { std::string line; std::string out; std::string err; const char* why; };
  const std::string rows = "\r\nJan Novák          má zítra       39. narozeniny\r\n\r\n";
  const std::string text = "Jan Novák              01.05.60   24.06.00\n";
  const Case kCases[] = {
      {program + "\"" + folder + "\\\"", rows, "", "pripomen, with \\"},
      {program + "\"" + folder + "\"", rows, "", "pripomen, without"},
      {program + "\"" + folder + "\\\" and more", rows, "", "pripomen, with \\, and more words"},
      {list_tool + "check \"" + folder + "\\\"", "", "", "pripomen-list check, with \\"},
      {list_tool + "check \"" + folder + "\"", "", "", "pripomen-list check, without"},
      {list_tool + "export \"" + folder + "\\\"", text, "", "pripomen-list export, with \\"},
      {list_tool + "import -o \"" + folder + "\\\" \"" + folder + "\\new list.txt\"", "", "",
       "pripomen-list import -o, with \\, and a file after it: written below"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    dir.Write("run.cmd", "@echo off\r\n" + c.line + "\r\nexit /b %errorlevel%\r\n");
    const Result run = RunWindows("cmd", {"/c", WindowsPath(dir.At("run.cmd"))}, "1999-04-30");
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ(c.out, run.out);
    EXPECT_EQ(c.err, run.err);
  }
  EXPECT_EQ(DosText({NameArea("Eva") + "17.03.2005"}), ReadFileBytes(dir.At("sp ace/vyroci.txt")));
}

TEST(WindowsProgram, ImportsOnlyWindowsOwnLibraries) {
  // The C library that every Windows has, and the system's own; nothing of the compiler's.
  const std::set<std::string> kSystem = {"KERNEL32.dll", "msvcrt.dll", "ADVAPI32.dll",
                                         "USER32.dll", "SHELL32.dll"};
  for (const std::string& exe : {kExe, kWindowsBuild + "/pripomen-list.exe"}) {
    SCOPED_TRACE(exe);
    const Result dump = Execute(Words({kObjdump, "-p", exe}));
    ASSERT_EQ(0, dump.status) << dump.err;
    std::istringstream lines(dump.out);
    std::vector<std::string> imports;
    for (std::string line; std::getline(lines, line);) {
      const size_t at = line.find("DLL Name: ");
      if (at != std::string::npos) imports.push_back(line.substr(at + 10));
    }
    EXPECT_FALSE(imports.empty()) << dump.out;
    for (const std::string& name : imports) EXPECT_EQ(1u, kSystem.count(name)) << name;
  }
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

// A program run in Wine's console inside a tmux window.
struct ConsoleLaunch {
  std::string exe = kExe;
  std::vector<std::string> args;
  std::string date;               // "" for the real date
  int columns = 80;
  bool redirect = true;           // standard output to a file, else the console
  std::string input;              // standard input from a file holding this, else the console
  std::vector<std::string> env;   // NAME=VALUE for the program
  std::string prompt;             // once the window shows this, typed and Enter are sent
  std::string typed;
};

// Runs the launch's program in a tmux window of its size and reads the window once the
// program has ended. The window's shell then waits, so that tmux adds nothing to what it shows.
ConsoleRun RunInConsole(const ConsoleLaunch& launch) {
  ConsoleRun run;
  FixtureDir dir;
  std::ofstream(dir.At("tmux.conf")) << "set -g status off\n";
  std::string program;
  for (const std::string& entry : launch.env) {
    const size_t equals = entry.find('=');
    program += entry.substr(0, equals + 1) + ShellQuoted(entry.substr(equals + 1)) + " ";
  }
  if (!launch.date.empty()) {
    // The program takes the inner shell's number, whose stale libfaketime pair goes first.
    program = "rm -f /dev/shm/faketime_shm_$$ /dev/shm/sem.faketime_sem_$$; " + program +
              "LD_PRELOAD=" + ShellQuoted(FaketimeLibrary()) + " FAKETIME=" +
              ShellQuoted("@" + launch.date + " 12:00:00") + " NO_FAKE_STAT=1 ";
  }
  program = (launch.env.empty() && launch.date.empty() ? "exec " : program + "exec ") + kWine +
            " " + ShellQuoted(launch.exe);
  for (const std::string& arg : launch.args) program += " " + ShellQuoted(arg);
  if (launch.redirect) program += " > " + ShellQuoted(dir.At("out"));
  if (!launch.input.empty()) {
    dir.Write("in", launch.input);
    program += " < " + ShellQuoted(dir.At("in"));
  }
  const std::string command = "sh -c " + ShellQuoted(program) + "; echo $? > " +
                              ShellQuoted(dir.At("status")) + "; exec sleep 600";
  const std::vector<std::string> tmux = {"tmux", "-u", "-S", dir.At("tmux.socket"),
                                         "-f", dir.At("tmux.conf")};
  auto Tmux = [&](std::vector<std::string> words) {
    Command call = Words(tmux, WineEnvironment());
    call.argv.insert(call.argv.end(), words.begin(), words.end());
    return Execute(call);
  };
  const Result started = Tmux({"new-session", "-d", "-s", "run", "-x",
                               std::to_string(launch.columns), "-y", "25", command});
  if (started.status != 0) {
    ADD_FAILURE() << "tmux: " << started.err;
    return run;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool typed = launch.prompt.empty();
  std::string status;
  while ((status = fs::exists(dir.At("status")) ? ReadFileBytes(dir.At("status")) : "").empty()) {
    if (!typed && Tmux({"capture-pane", "-p", "-t", "run"}).out.find(launch.prompt) !=
                      std::string::npos) {
      Tmux({"send-keys", "-t", "run", "-l", launch.typed});
      Tmux({"send-keys", "-t", "run", "Enter"});
      typed = true;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the program did not end in its console";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(typed) << "never asked: " << launch.prompt;
  if (!status.empty()) run.status = std::atoi(status.c_str());
  std::istringstream screen(Tmux({"capture-pane", "-p", "-t", "run"}).out);
  for (std::string row; std::getline(screen, row);) run.rows.push_back(row);
  Tmux({"kill-server"});
  RemoveFaketimeLeftovers();
  if (launch.redirect) run.out = ReadFileBytes(dir.At("out"));
  return run;
}

// pripomen.exe on args at date in a console columns wide, standard output to a file or not.
ConsoleRun RunInConsole(const std::vector<std::string>& args, const std::string& date,
                        int columns, bool redirect = true) {
  ConsoleLaunch launch;
  launch.args = args;
  launch.date = date;
  launch.columns = columns;
  launch.redirect = redirect;
  return RunInConsole(launch);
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

TEST_F(WindowsConsole, SendsTheRowsToAPipeWhenItsOwnConsoleIsHidden) {
  // Started from a console that is seen, with CREATE_NO_WINDOW and its output to a pipe, the
  // program writes its rows to the pipe, not to the console of its own that nobody sees.
  ConsoleLaunch launch;
  launch.exe = kSpawn;
  launch.args = {kNoWindow, "60", WindowsPath(kExe), folder_};
  launch.date = "1999-04-30";
  const ConsoleRun run = RunInConsole(launch);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("\r\nJan Novák          má zítra       39. narozeniny\r\n"
            "\r\nJiří               má zítra       svátek\r\n",
            run.out);
  EXPECT_EQ("", Shown(run));
}

TEST_F(WindowsConsole, AnswersHelpOnStandardOutputAndShowsItInTheConsole) {
  Launch linux_run;
  linux_run.args = {"--help"};
  const std::string usage = AsOnWindows(RunProgram(linux_run).out);
  ASSERT_NE(std::string::npos, usage.find("ADRESÁŘ")) << usage;
  ASSERT_NE(std::string::npos, usage.find("README.txt")) << usage;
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

// --- pripomen-list -----------------------------------------------------------------------

const std::string kListExe = kWindowsBuild + "/pripomen-list.exe";
const std::string kJanLine = Anniversary("Jan Nov\xA0k", "01.05.60", "24.06.00");

// The names in dir and their bytes; folders as "NAME/".
std::map<std::string, std::string> Contents(const std::string& dir) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::directory_iterator(fs::u8path(dir))) {
    const std::string name = entry.path().filename().u8string();
    if (entry.is_directory()) {
      contents[name + "/"] = "";
    } else {
      contents[name] = ReadFileBytes(entry.path().u8string());
    }
  }
  return contents;
}

// text with every "from" replaced by "to".
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// One run of either build of pripomen-list: arguments where @DIR@ stands for the folder of the
// case's files, standard input, the files to start with.
struct ListCase {
  std::vector<std::string> args;
  std::string input;
  std::map<std::string, std::string> files;  // a name ending in "/" is a folder
  const char* why;
};

struct ListOutcome {
  bool exited = false;
  int status = -1;
  std::string out;
  std::string err;
  std::map<std::string, std::string> left;  // the case's folder afterwards
};

void PlaceFiles(const FixtureDir& dir, const std::map<std::string, std::string>& files) {
  for (const auto& [name, bytes] : files) {
    if (name.back() == '/') {
      fs::create_directory(fs::u8path(dir.At(name.substr(0, name.size() - 1))));
    } else {
      dir.Write(name, bytes);
    }
  }
}

// The Linux build's pripomen-list on the case, its folder's path in what it says as @DIR@.
ListOutcome RunLinuxList(const ListCase& c) {
  FixtureDir dir;
  PlaceFiles(dir, c.files);
  ToolLaunch launch;
  for (const std::string& arg : c.args) launch.args.push_back(Replaced(arg, "@DIR@", dir.path()));
  launch.input = c.input;
  launch.env = {{"TMPDIR", dir.path()}};
  const ToolOutcome outcome = RunTool(launch);
  return {outcome.exited, outcome.status, Replaced(outcome.out, dir.path(), "@DIR@"),
          Replaced(outcome.err, dir.path(), "@DIR@"), Contents(dir.path())};
}

// The Windows build's on the case under Wine: the folder as Z:\..., and in what it says, its
// paths with "\" as the Linux build spells them with "/".
ListOutcome RunWindowsList(const ListCase& c, const std::string& exe = kListExe,
                           std::vector<std::string> env = {}) {
  FixtureDir dir;
  PlaceFiles(dir, c.files);
  FixtureDir input;
  input.Write("input", c.input);
  const std::string folder = WindowsPath(dir.path());
  Command command = Words({kWine, exe}, WineEnvironment());
  for (const std::string& arg : c.args) command.argv.push_back(Replaced(arg, "@DIR@", folder));
  command.env.insert(command.env.end(), env.begin(), env.end());
  command.input_file = input.At("input");
  const Result result = Execute(command);
  auto Linuxish = [&](const std::string& text) {
    return Replaced(Replaced(text, folder + "\\", "@DIR@/"), folder, "@DIR@");
  };
  return {result.exited, result.status, Linuxish(result.out), Linuxish(result.err),
          Contents(dir.path())};
}

// What the Windows build writes on standard output where the Linux build writes out: the text
// meant for reading ends its lines in CR LF, and the usage names paths and the editor as Windows
// does; lists and exported text are the same bytes.
std::string WindowsListOut(const ListCase& c, const std::string& out) {
  const std::string command = c.args.empty() ? "" : c.args[0];
  if (command != "--help" && command != "--version" && command != "check") return out;
  const std::string linux_editor =
      "in $VISUAL or\n"
      "                             $EDITOR; checked, then replaced safely, the old list kept\n"
      "                             as LIST~\n";
  const std::string windows_editor =
      "in %VISUAL%,\n"
      "                             else %EDITOR%, else notepad; checked, then replaced\n"
      "                             safely, the old list kept as LIST~\n";
  return CrLf(Replaced(Replaced(out, "DIR/", "DIR\\"), linux_editor, windows_editor));
}

TEST(WindowsListTool, SaysAndWritesWhatTheLinuxBuildDoes) {
  std::string every_byte;
  for (int byte = 0; byte < 256; ++byte) {
    if (byte != '\r' && byte != 0x1A) every_byte += static_cast<char>(byte);
  }
  const std::string odd_list = DosText({kJanLine, every_byte, std::string(400, '\xA9'), "", "\n"});
  const std::string examples = ReadFileBytes(kSourceDir + "/examples/vyroci.txt");
  const std::string calendar = ReadFileBytes(kSourceDir + "/examples/svatky.txt");
  const std::string address_book =
      "BEGIN:VCARD\r\nVERSION:2.1\r\n"
      "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Dvo=C5=99=C3=A1k;Ji=C5=99=C3=AD;;;\r\n"
      "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Ji=C5=99=C3=AD Dvo=C5=99=\r\n=C3=A1k\r\n"
      "BDAY:--0424\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Jana Nov\xC3\xA1kov\xC3\xA1\r\n"
      "N:Nov\xC3\xA1kov\xC3\xA1;Jana;;;\r\nBDAY:1980-04-25\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Eli\xC5\xA1ka Mal\xC3\xA1\r\n"
      "item1.BDAY;VALUE=date:20050423\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Kevin Smith\r\nBDAY:1999-04-22T00:00:00Z\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:No Birthday\r\nEND:VCARD\r\n";
  const ListCase kCases[] = {
      {{"--help"}, "", {}, "the usage"},
      {{"--version"}, "", {}, "the version"},
      {{}, "", {}, "no command"},
      {{"frobnicate"}, "", {}, "no such command"},
      {{"check", "a", "b"}, "", {}, "too many arguments"},
      {{"import", "--frob"}, "", {}, "no such option"},
      {{"check", "@DIR@"}, "", {{"vyroci.txt", examples}, {"svatky.txt", calendar}},
       "the shipped lists: nothing to find"},
      {{"check", "@DIR@"}, "",
       {{"vyroci.txt", DosText({kJanLine, Anniversary("Eva \x1B]0;x\x07", "12.3.1980", "")})},
        {"svatky.txt", DosText({NameDay("Adam a Eva", "24.12.00"), "Karina"})}},
       "findings in both lists"},
      {{"check", "@DIR@"}, "", {{"vyroci.txt", DosText({kJanLine, "Josef"})}},
       "a list that cannot be read"},
      {{"check", "@DIR@/nowhere"}, "", {}, "a folder that is not there"},
      {{"check", "@DIR@"}, "",
       {{"vyroci.txt", "Jan Nov\xC3\xA1k              01.05.60   24.06.00\nEva\n"},
        {"svatky.txt", ""}},
       "a list written in UTF-8 with LF line ends"},
      {{"export", "@DIR@/vyroci.txt"}, "", {{"vyroci.txt", odd_list}}, "every byte, exported"},
      {{"export", "@DIR@"}, "", {{"vyroci.txt", DosText({kJanLine}) + "\x1A" + "rest\r\n"}},
       "a Ctrl-Z ends the export"},
      {{"import"}, "Jan Novák              01.05.60   24.06.00\nEva                    17.03.2005\r\n",
       {}, "text from standard input, to standard output"},
      {{"import", "-o", "@DIR@/vyroci.txt", "@DIR@/mine.txt"}, "",
       {{"vyroci.txt", DosText({kJanLine})}, {"mine.txt", "Eva\tNovák 01.05.60\n\xC5\x81ukasz\n"}},
       "text it refuses: nothing written"},
      {{"import", "-o", "@DIR@", "@DIR@/mine.txt"}, "",
       {{"vyroci.txt", "old\r\n"},
        {"mine.txt", "Jan Novák              01.05.60   24.06.00\n"}},
       "text written safely, the old list kept"},
      {{"import", "@DIR@/contacts.vcf", "-o", "@DIR@"}, "",
       {{"contacts.vcf", address_book}, {"svatky.txt", calendar}},
       "an address book of every vCard version"},
      {{"import", "-o", "@DIR@/Dvo\xC5\x99\xC3\xA1kovi", "@DIR@/mine.txt"}, "",
       {{"Dvo\xC5\x99\xC3\xA1kovi/", ""}, {"mine.txt", "Eva                    17.03.2005\n"}},
       "into a folder named in Czech"},
  };
  for (const ListCase& c : kCases) {
    SCOPED_TRACE(c.why);
    const ListOutcome linux_outcome = RunLinuxList(c);
    const ListOutcome windows = RunWindowsList(c);
    EXPECT_TRUE(windows.exited);
    EXPECT_EQ(linux_outcome.status, windows.status);
    EXPECT_EQ(WindowsListOut(c, linux_outcome.out), windows.out);
    EXPECT_EQ(linux_outcome.err, windows.err);
    EXPECT_EQ(linux_outcome.left, windows.left);
  }
  // The round trip: what Windows exports, Windows imports back byte for byte.
  const ListOutcome exported = RunWindowsList({{"export", "@DIR@/vyroci.txt"}, "",
                                               {{"vyroci.txt", odd_list}}, ""});
  const ListOutcome imported = RunWindowsList({{"import"}, exported.out, {}, ""});
  EXPECT_EQ(0, imported.status) << imported.err;
  EXPECT_EQ(odd_list, imported.out);
}

TEST(WindowsListTool, AdvisesWindowsOwnToolsToMendAList) {
  FixtureDir dir;
  const std::string folder = dir.At("sp a'ce");
  ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
  const std::string list = WindowsPath(folder + "/vyroci.txt");
  const std::string cmd_list = "\"" + list + "\"";
  const std::string shell_list = Replaced(list, "'", "''");
  auto PowerShell = [&](const char* page) {
    return "convert it with: powershell -c \"[IO.File]::WriteAllText('" + shell_list +
           ".utf8', [IO.File]::ReadAllText('" + shell_list + "', [Text.Encoding]::GetEncoding(" +
           page + ")))\" and then: pripomen-list import \"" + list + ".utf8\" -o " + cmd_list;
  };
  const std::string windows_1250 = DosText({"Jan Nov\xE1k              01.05.60",
                                            "\x8Atefan                 01.05.60"});
  const std::string iso_8859_2 = DosText({"\xA9t\xECp\xE1n                 26.12.60"});
  struct Case { std::string bytes; const char* locale; std::string advice; const char* why; };
  const Case kCases[] = {
      {windows_1250, "cs_CZ.UTF-8",
       "open it in Notepad and save it as UTF-8, then convert it with: pripomen-list import " +
           cmd_list + " -o " + cmd_list,
       "Windows-1250 where it is the system's code page: Notepad reads it right"},
      {windows_1250, "en_US.UTF-8", PowerShell("1250"),
       "Windows-1250 on a Windows of another code page, where Notepad would not"},
      {iso_8859_2, "cs_CZ.UTF-8", PowerShell("28592"), "ISO-8859-2, which Notepad never reads"},
      {"Jan Nov\xA0k              01.05.60\nEva                    12.03.80\n", "cs_CZ.UTF-8",
       "end every line in CR LF", "Kamenický with LF ends: Windows has no unix2dos"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    std::ofstream(folder + "/vyroci.txt", std::ios::binary) << c.bytes;
    Command command = Words({kWine, kListExe, "check", list}, WineEnvironment());
    // Wine takes the system's code page from the locale's name.
    for (std::string& entry : command.env) {
      if (entry.rfind("LC_ALL=", 0) == 0) entry = std::string("LC_ALL=") + c.locale;
    }
    const Result run = Execute(command);
    EXPECT_EQ(1, run.status) << run.err;
    EXPECT_EQ(0u, run.out.rfind(list + ":1: ", 0)) << run.out;
    const std::string end = "; " + c.advice + "\r\n";
    EXPECT_EQ(end, run.out.substr(run.out.size() < end.size() ? 0 : run.out.size() - end.size()))
        << run.out;
  }
}

TEST(WindowsListTool, ImportsAnAddressBookThatPripomenThenReads) {
  FixtureDir dir;
  dir.Write("contacts.vcf",
            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Jana Nov\xC3\xA1kov\xC3\xA1\r\n"
            "N:Nov\xC3\xA1kov\xC3\xA1;Jana;;;\r\nBDAY:1980-04-25\r\nEND:VCARD\r\n");
  dir.Write("svatky.txt", ReadFileBytes(kSourceDir + "/examples/svatky.txt"));
  const Result imported = RunWindows(kListExe, {"import", WindowsPath(dir.At("contacts.vcf")), "-o",
                                                WindowsPath(dir.path())}, "");
  ASSERT_EQ(0, imported.status) << imported.err;
  const Result run = RunWindows(kExe, {WindowsPath(dir.path())}, "2026-04-22");
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("\r\nJana Nováková      má za 3 dny    46. narozeniny\r\n\r\n"
            "Evženie            má dnes        svátek\r\n"
            "Vojtěch            má zítra       svátek\r\n"
            "Jiří               má pozítří     svátek\r\n",
            run.out);
}

// The editor: a batch file for cmd, which gets the private file's path as %1.
class WindowsListEdit : public ::testing::Test {
 protected:
  std::string Editor(const std::string& name, const std::string& body) {
    dir_.Write(name, "@echo off\r\n" + body);
    return WindowsPath(dir_.At(name));
  }

  Result Edit(std::vector<std::string> env, const std::string& target = "") {
    Command command = Words({kWine, kListExe, "edit", target.empty() ? WindowsPath(dir_.path())
                                                                     : target},
                            WineEnvironment());
    command.env.insert(command.env.end(), env.begin(), env.end());
    return Execute(command);
  }

  const std::string& list() {
    static std::string path;
    path = WindowsPath(dir_.At("vyroci.txt"));
    return path;
  }

  FixtureDir dir_;
};

TEST_F(WindowsListEdit, EditsTheListAndKeepsTheOldOne) {
  dir_.Write("vyroci.txt", DosText({kJanLine}));
  dir_.Write("edited.txt", "Jana Nová              01.05.60   24.06.00\nJosef\n");
  const Result run = Edit(
      {"EDITOR=" + Editor("change.cmd", "copy /y \"" + WindowsPath(dir_.At("edited.txt")) +
                                            "\" %1 >nul\r\n")});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(DosText({Anniversary("Jana Nov\xA0", "01.05.60", "24.06.00"), "Josef"}),
            ReadFileBytes(dir_.At("vyroci.txt")));
  EXPECT_EQ(DosText({kJanLine}), ReadFileBytes(dir_.At("vyroci.txt~")));
  EXPECT_EQ(list() + ":2: no date: pripomen shows nothing for this line; the birth date starts in "
                     "column 24, the name day in column 35\r\n",
            run.out);
  EXPECT_EQ("pripomen-list: wrote " + list() + "; the old list is " + list() + "~\n", run.err);
}

TEST_F(WindowsListEdit, TellsWhatTheEditorDidAndKeepsTheListOtherwise) {
  dir_.Write("vyroci.txt", DosText({kJanLine}));
  const std::string kept = list() + " is kept as it was\n";
  // A text that was changed is kept where the next edit finds it: that much is said after.
  const std::string text_kept = list() + " is kept as it was; your text is kept in ";
  struct Case { std::string editor; int status; std::string err; const char* why; };
  const Case kCases[] = {
      {Editor("leave.cmd", "exit /b 0\r\n"), 0, "pripomen-list: no changes; " + kept,
       "nothing changed"},
      {Editor("fail.cmd", "echo x>> %1\r\nexit /b 3\r\n"), 1,
       "pripomen-list: the editor exited with status 3; " + text_kept, "the editor failed"},
      {Editor("break.cmd", "echo Eva	Nov>> %1\r\n"), 1,
       "pripomen-list: " + list() + ":2:4: a tab: columns count characters, so use blanks\n"
       "pripomen-list: " + text_kept,
       "a broken text, and no console to ask whether to edit again"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const Result run = Edit({"EDITOR=" + c.editor});
    EXPECT_EQ(c.status, run.status);
    EXPECT_NE(std::string::npos, run.err.find(c.err)) << run.err;
    EXPECT_EQ(DosText({kJanLine}), ReadFileBytes(dir_.At("vyroci.txt")));
    EXPECT_FALSE(fs::exists(dir_.At("vyroci.txt~")));
  }
  // cmd says why first, in its own words.
  const std::string missing = WindowsPath(dir_.At("no-such-editor"));
  const Result run = Edit({"EDITOR=" + missing});
  EXPECT_EQ(2, run.status);
  EXPECT_NE(std::string::npos, run.err.find("pripomen-list: the editor \"" + missing +
                                            "\" cannot be run; name one in VISUAL or EDITOR\n"))
      << run.err;
}

TEST_F(WindowsListEdit, AsksNothingWhereNobodyCanAnswer) {
  // Started with a console nobody sees, or none, it cannot ask whether to edit again: it says
  // why and keeps the list, as without a terminal, instead of waiting for ever.
  dir_.Write("vyroci.txt", DosText({kJanLine}));
  const std::string editor = Editor("break.cmd", "echo Eva\tNov>> %1\r\n");
  for (const char* flags : {kNoWindow, kDetached}) {
    SCOPED_TRACE(flags);
    const Result run = RunSpawned(flags, 20, kListExe, {"edit", WindowsPath(dir_.path())}, "",
                                  {"EDITOR=" + editor});
    EXPECT_EQ(1, run.status) << "124: killed while it waited for an answer";
    EXPECT_NE(std::string::npos,
              run.err.find("pripomen-list: " + list() +
                           ":2:4: a tab: columns count characters, so use blanks\n"
                           "pripomen-list: " + list() + " is kept as it was; your text is kept in "))
        << run.err;
    EXPECT_EQ("", run.out);
    EXPECT_EQ(DosText({kJanLine}), ReadFileBytes(dir_.At("vyroci.txt")));
    EXPECT_FALSE(fs::exists(dir_.At("vyroci.txt~")));
  }
}

// The user's temporary folder, which Wine takes from the registry, for the life of the object.
class UserTemporaryFolder {
 public:
  explicit UserTemporaryFolder(const std::string& folder) {
    const Result query = RunWindows("reg", {"query", "HKCU\\Environment", "/v", "TEMP"}, "");
    const std::string kType = "REG_SZ    ";
    const size_t at = query.out.find(kType);
    if (at != std::string::npos) {
      before_ = query.out.substr(at + kType.size(), query.out.find_first_of("\r\n", at) - at -
                                                        kType.size());
    }
    Set(folder);
  }
  ~UserTemporaryFolder() {
    if (!before_.empty()) Set(before_);
  }

 private:
  static void Set(const std::string& folder) {
    for (const char* name : {"TEMP", "TMP"}) {
      RunWindows("reg", {"add", "HKCU\\Environment", "/v", name, "/t", "REG_SZ", "/d", folder, "/f"},
                 "");
    }
  }
  std::string before_;
};

TEST_F(WindowsListEdit, GivesTheEditorAPlainNameAndPrefersVisual) {
  // A temporary folder whose name cmd would act on: the editor starts there and gets the file's
  // name alone, in which cmd finds nothing to act on.
  const std::string temporary = dir_.At("a b&%PATH%^!");
  fs::create_directory(fs::u8path(temporary));
  const UserTemporaryFolder user_temporary(WindowsPath(temporary));
  dir_.Write("vyroci.txt", DosText({kJanLine}));
  const std::string folder_record = WindowsPath(dir_.At("folder.txt"));
  const std::string name_record = WindowsPath(dir_.At("name.txt"));
  const Result run = Edit(
      {"VISUAL=" + Editor("append.cmd", "cd > \"" + folder_record + "\"\r\n"
                                        "echo %~2> \"" + name_record + "\"\r\n"
                                        "echo Eva>> %2\r\n") + " --an-option",
       "EDITOR=" + Editor("wrong.cmd", "exit /b 9\r\n")});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(DosText({kJanLine, "Eva"}), ReadFileBytes(dir_.At("vyroci.txt")));
  // A folder of the edit's own in the temporary folder, the copy under the list's name.
  const std::string folder = ReadFileBytes(dir_.At("folder.txt"));
  EXPECT_EQ(0u, folder.find(WindowsPath(temporary) + "\\pripomen-")) << folder;
  EXPECT_EQ(WindowsPath(temporary).size() + 18, folder.size()) << folder;
  EXPECT_EQ("vyroci.txt\r\n", ReadFileBytes(dir_.At("name.txt")));
  EXPECT_TRUE(fs::is_empty(fs::u8path(temporary))) << "the private file is removed";
}

// cmd looks for a program in its current folder before PATH, and Wine's cmd does so whatever
// NoDefaultCurrentDirectoryInExePath says: the tool finds the editor on PATH itself, so that an
// editor planted in a shared temporary folder or in the current one never runs.
TEST_F(WindowsListEdit, RunsTheEditorOnPathNeverOnePlanted) {
  dir_.Write("vyroci.txt", DosText({kJanLine}));
  for (const char* folder : {"bin", "shared", "work"}) fs::create_directory(fs::u8path(dir_.At(folder)));
  const UserTemporaryFolder user_temporary(WindowsPath(dir_.At("shared")));
  const std::string planted = "@echo off\r\necho planted> \"" + WindowsPath(dir_.At("pwned.txt")) +
                              "\"\r\n";
  for (const char* name : {"notepad.cmd", "code.cmd"}) {
    dir_.Write(std::string("shared/") + name, planted);
    dir_.Write(std::string("work/") + name, planted);
  }
  // The real ones, in a folder PATH names first: notepad gets the file as %1, code as %2.
  dir_.Write("bin/notepad.cmd", "@echo off\r\necho Eva>> %1\r\n");
  dir_.Write("bin/code.cmd", "@echo off\r\nif not \"%~1\"==\"--wait\" exit /b 5\r\necho Eva>> %2\r\n");
  struct Case { std::vector<std::string> env; const char* why; };
  const Case kCases[] = {
      {{}, "no EDITOR: notepad"},
      {{"EDITOR=code --wait"}, "EDITOR=code --wait"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    dir_.Write("vyroci.txt", DosText({kJanLine}));
    Command command = Words({kWine, kListExe, "edit", list()}, WineEnvironment());
    command.env.push_back("WINEPATH=" + WindowsPath(dir_.At("bin")));
    command.env.insert(command.env.end(), c.env.begin(), c.env.end());
    command.cwd = dir_.At("work");
    const Result run = Execute(command);
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ(DosText({kJanLine, "Eva"}), ReadFileBytes(dir_.At("vyroci.txt")));
    EXPECT_FALSE(fs::exists(dir_.At("pwned.txt"))) << "a planted editor ran";
  }
}

TEST_F(WindowsListEdit, CreatesAListInAFolderNamedInCzech) {
  const std::string folder = dir_.At("Dvo\xC5\x99\xC3\xA1kovi");
  fs::create_directory(fs::u8path(folder));
  dir_.Write("new.txt", "Eva                    17.03.2005\n");
  const Result run = Edit({"EDITOR=" + Editor("new.cmd", "copy /y \"" + WindowsPath(dir_.At("new.txt")) +
                                                             "\" %1 >nul\r\n")},
                          WindowsPath(folder));
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(NameArea("Eva") + "17.03.2005\r\n", ReadFileBytes(folder + "/vyroci.txt"));
  EXPECT_EQ("pripomen-list: wrote " + WindowsPath(folder) + "\\vyroci.txt\n", run.err);
}

// Killed at each step of writing, the list is the old one or the new one, whole.
TEST(WindowsListTool, LeavesTheOldListOrTheNewOneWhereverItIsKilled) {
  const std::string old_list = DosText({kJanLine});
  const std::string new_list = DosText({kJanLine, NameArea("Eva") + "17.03.2005"});
  FixtureDir source;
  source.Write("new.txt", "Jan Novák              01.05.60   24.06.00\n"
                          "Eva                    17.03.2005\n");
  struct Case { const char* step; bool replaced; bool kept; };
  const Case kCases[] = {
      {"created", false, false}, {"written", false, false}, {"synced", false, false},
      {"kept", false, true},     {"renamed", true, true},   {"done", true, true},
  };
  for (const bool existing : {true, false}) {
    for (const Case& c : kCases) {
      if (!existing && std::string(c.step) == "kept") continue;  // nothing to keep
      SCOPED_TRACE(std::string(c.step) + (existing ? ", replacing a list" : ", a new list"));
      FixtureDir lists;
      if (existing) lists.Write("vyroci.txt", old_list);
      Command command = Words({kWine, kWindowsBuild + "/pripomen-list-stopping.exe", "import",
                               WindowsPath(source.At("new.txt")), "-o",
                               WindowsPath(lists.At("vyroci.txt"))},
                              WineEnvironment());
      command.env.push_back(std::string("PRIPOMEN_LIST_STOP_AT=") + c.step);
      const Result run = Execute(command);
      EXPECT_EQ(137, run.status) << "not stopped there: " << run.err;
      if (c.replaced) {
        EXPECT_EQ(new_list, ReadFileBytes(lists.At("vyroci.txt")));
      } else if (existing) {
        EXPECT_EQ(old_list, ReadFileBytes(lists.At("vyroci.txt")));
      } else {
        EXPECT_FALSE(fs::exists(lists.At("vyroci.txt")));
      }
      EXPECT_EQ(c.kept && existing, fs::exists(lists.At("vyroci.txt~")));
      if (c.kept && existing) {
        EXPECT_EQ(old_list, ReadFileBytes(lists.At("vyroci.txt~")));
      }
    }
  }
  // The shipped program has no such switch.
  FixtureDir lists;
  Command command = Words({kWine, kListExe, "import", WindowsPath(source.At("new.txt")), "-o",
                           WindowsPath(lists.At("vyroci.txt"))},
                          WineEnvironment());
  command.env.push_back("PRIPOMEN_LIST_STOP_AT=created");
  const Result run = Execute(command);
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(new_list, ReadFileBytes(lists.At("vyroci.txt")));
}

TEST(WindowsListToolInAConsole, ShowsTheTextThereAndAsksThere) {
  FixtureDir dir;
  dir.Write("vyroci.txt", DosText({kJanLine}));
  // Exported to the console, the letters are the console's own.
  ConsoleLaunch exported;
  exported.exe = kListExe;
  exported.args = {"export", WindowsPath(dir.path())};
  exported.redirect = false;
  const ConsoleRun shown = RunInConsole(exported);
  EXPECT_EQ(0, shown.status);
  EXPECT_EQ("Jan Novák              01.05.60   24.06.00\n", Shown(shown));

  // A list is no text for a console.
  ConsoleLaunch imported;
  imported.exe = kListExe;
  imported.args = {"import"};
  imported.redirect = false;
  imported.input = "Jan\n";
  const ConsoleRun refused = RunInConsole(imported);
  EXPECT_EQ(2, refused.status);
  EXPECT_NE(std::string::npos, Shown(refused).find("not for a terminal")) << Shown(refused);

  // A broken text: asked whether to edit again, on the console; quitting keeps the list.
  dir.Write("break.cmd", "@echo off\r\necho Eva	Nov>> %1\r\n");
  ConsoleLaunch edit;
  edit.exe = kListExe;
  edit.args = {"edit", WindowsPath(dir.path())};
  edit.env = {"EDITOR=" + WindowsPath(dir.At("break.cmd"))};
  edit.prompt = "edit again, or quit without saving? [e/q]";
  edit.typed = "q";
  const ConsoleRun quit = RunInConsole(edit);
  EXPECT_EQ(1, quit.status);
  EXPECT_NE(std::string::npos, Shown(quit).find("is kept as it was")) << Shown(quit);
  EXPECT_EQ(DosText({kJanLine}), ReadFileBytes(dir.At("vyroci.txt")));

  // Asked again and told to edit again, the editor mends it the second time.
  dir.Write("twice.cmd", "@echo off\r\nif exist \"%~dp0ran\" (echo Eva Nov> %1) else (\r\n"
                         "  echo Eva	Nov>> %1\r\n  echo.> \"%~dp0ran\")\r\n");
  edit.env = {"EDITOR=" + WindowsPath(dir.At("twice.cmd"))};
  edit.typed = "e";
  const ConsoleRun again = RunInConsole(edit);
  EXPECT_EQ(0, again.status) << Shown(again);
  EXPECT_EQ(DosText({"Eva Nov"}), ReadFileBytes(dir.At("vyroci.txt")));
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
  EXPECT_EQ((std::set<std::string>{top + "README.txt", top + "pripomen.exe",
                                   top + "pripomen-list.exe", top + "svatky.txt",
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
  const Result list_tool = RunWindows(folder + "pripomen-list.exe", {"check", WindowsPath(folder)}, "");
  EXPECT_EQ(0, list_tool.status) << list_tool.out << list_tool.err;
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
  EXPECT_EQ((std::set<std::string>{"README.txt", "Uninstall.exe", "pripomen-list.exe",
                                   "pripomen.exe", "svatky.txt", "vyroci.txt"}),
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
  const Result version = RunWindows("cmd", {"/c", "pripomen-list", "--version"}, "");
  EXPECT_EQ(0, version.status) << version.err;
  EXPECT_EQ("pripomen-list " PRIPOMEN_VERSION "\r\n", version.out);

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
