// The reminders of the Windows build under Wine: notify's tray balloon, and its rows where none
// can be shown; setup's shortcut in the Startup folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/fixture_dir.h"
#include "tests/windows_wine.h"

namespace {

const char kWineServer[] = "/usr/lib/wine/wineserver";

// The Linux path of a path on Wine's drive C.
std::string OnDriveC(const std::string& windows) {
  std::string path = Prefix() + "/drive_c/" + windows.substr(3);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

// Wine's own processes (its desktop and tray among them) started again with env on top, never
// under libfaketime: a desktop started without a display shows no program's window.
void RestartWine(const std::vector<std::string>& env) {
  RunChild(InPrefix({kWineServer, "-k"}));
  RunChild(InPrefix({kWineServer, "-w"}));
  Child server = InPrefix({kWineServer, "-p60"});
  for (const std::string& entry : env) {
    const size_t equals = entry.find('=');
    server.set.emplace_back(entry.substr(0, equals), entry.substr(equals + 1));
  }
  RunChild(server);
  RunChild(Windows({"wineboot", "--init"}, env));
}

// An X server of the test's own and Wine's desktop on it, for as long as it lives; then Wine as
// the other tests know it, without a display. The server runs beside the test, so it is started
// here rather than by the runner, which waits for what it starts.
class Display {
 public:
  Display() {
    for (int number = 90 + getpid() % 50; number < 200 && pid_ < 0; ++number) {
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
      if (access(socket.c_str(), F_OK) == 0) continue;
      const std::string name = ":" + std::to_string(number);
      pid_ = fork();
      if (pid_ == 0) {
        setsid();
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl("/usr/bin/Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
              "tcp", static_cast<char*>(nullptr));
        _exit(127);
      }
      for (int i = 0; i < 100 && name_.empty(); ++i) {
        if (access(socket.c_str(), F_OK) == 0) name_ = name;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
    if (!name_.empty()) RestartWine(Environment());
  }
  ~Display() {
    if (!name_.empty()) RestartWine({});
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  const std::string& name() const { return name_; }
  std::vector<std::string> Environment() const { return {"DISPLAY=" + name_}; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

TEST(WindowsReminders, NotifyShowsATrayBalloonOnADisplayAndTheRowsWithoutOne) {
  FixtureDir dir;
  dir.Write("vyroci.txt", ReadFileBytes(kSourceDir + "/examples/vyroci.txt"));
  dir.Write("svatky.txt", ReadFileBytes(kSourceDir + "/examples/svatky.txt"));
  // No display: the shell can show nothing, and the rows come on standard output.
  const Ended without = RunWindows(kListExe, {"notify", WindowsPath(dir.path())}, "2026-06-18");
  EXPECT_EQ(3, without.status) << without.err;
  const Ended run = RunWindows(kExe, {WindowsPath(dir.path())}, "2026-06-18");
  std::string rows;
  for (size_t start = 0, end; (end = run.out.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    if (end > start) rows += run.out.substr(start, end - start) + "\r\n";
  }
  EXPECT_EQ(rows, without.out);
  EXPECT_NE(std::string::npos, without.err.find("no notification shown")) << without.err;

  // On a display the shell takes the balloon: nothing on standard output. The calendar has a
  // name day for every day, so there is something to show on the real date too.
  if (access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed";
  const Display display;
  ASSERT_NE("", display.name()) << "Xvfb did not start";
  const Ended shown =
      RunChild(Windows({kListExe, "notify", WindowsPath(dir.path())}, display.Environment()));
  EXPECT_EQ(0, shown.status) << shown.err;
  EXPECT_EQ("", shown.out);
  EXPECT_EQ("", shown.err);
}

// A second setup reads the shortcut back through the shell's own interface: "kept" says that
// its target and arguments are the ones setup meant.
TEST(WindowsReminders, SetupMakesAStartupShortcutOnceAndTakesItAway) {
  // The program as the installer lays it out: the calendar beside it.
  FixtureDir installed;
  std::filesystem::copy(kListExe, installed.At("pripomen-list.exe"));
  installed.Write("svatky.txt", ReadFileBytes(kSourceDir + "/examples/svatky.txt"));
  FixtureDir home;
  const std::string lists = WindowsPath(home.path()) + "\\seznamy";
  const std::string program = WindowsPath(installed.At("pripomen-list.exe"));
  const Ended made = RunWindows(program, {"setup", lists, "--at-login"}, "");
  ASSERT_EQ(0, made.status) << made.err;
  std::vector<std::string> said;
  std::istringstream in(made.out);
  for (std::string line; std::getline(in, line);) said.push_back(line);
  ASSERT_EQ(4u, said.size()) << made.out;
  EXPECT_EQ("made " + lists + "\r", said[0]);
  EXPECT_EQ("made " + lists + "\\svatky.txt (the name-day calendar, from " +
                WindowsPath(installed.At("svatky.txt")) + ")\r",
            said[1]);
  const std::string kMade = "made ";
  const std::string kTail = " (pripomen-list notify " + lists + " at log-in)\r";
  ASSERT_EQ(0u, said[3].find(kMade));
  ASSERT_GT(said[3].size(), kMade.size() + kTail.size());
  const std::string shortcut =
      said[3].substr(kMade.size(), said[3].size() - kMade.size() - kTail.size());
  EXPECT_NE(std::string::npos, shortcut.find("\\Start Menu\\Programs\\")) << shortcut;
  EXPECT_EQ(shortcut.size() - 13, shortcut.rfind("\\pripomen.lnk")) << shortcut;
  EXPECT_EQ(ReadFileBytes(kSourceDir + "/examples/svatky.txt"),
            ReadFileBytes(home.At("seznamy/svatky.txt")));
  ASSERT_TRUE(std::filesystem::exists(OnDriveC(shortcut))) << shortcut;

  const Ended again = RunWindows(program, {"setup", lists, "--at-login"}, "");
  EXPECT_EQ(0, again.status) << again.err;
  EXPECT_EQ(std::string::npos, again.out.find("made")) << again.out;
  EXPECT_NE(std::string::npos, again.out.find("kept " + shortcut + "\r\n")) << again.out;

  const Ended removed = RunWindows(program, {"setup", "--remove"}, "");
  EXPECT_EQ(0, removed.status) << removed.err;
  EXPECT_EQ("removed " + shortcut + "\r\n", removed.out);
  EXPECT_FALSE(std::filesystem::exists(OnDriveC(shortcut)));
  EXPECT_TRUE(std::filesystem::exists(home.At("seznamy/svatky.txt")));
}

}  // namespace
