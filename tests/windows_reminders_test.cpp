// The reminders of the Windows build under Wine: notify's tray balloon, and its rows where none
// can be shown; setup's shortcut in the Startup folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/fixture_dir.h"
#include "tests/june18.h"
#include "tests/test_locales.h"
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

// Without a display the rows come on standard output; on one, the balloon holds what fits, and
// its icon stays until clicked, which opens a window of every reminder.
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
  EXPECT_NE(std::string::npos, without.err.find("; the reminders are on standard output"))
      << without.err;

  // On a display the shell takes the balloon, and the icon stays until it is clicked.
  for (const char* program : {"/usr/bin/Xvfb", "/usr/bin/xdotool", "/usr/bin/import"}) {
    if (access(program, X_OK) != 0) GTEST_SKIP() << program << " is not installed";
  }
  const Display display;
  ASSERT_NE("", display.name()) << "Xvfb did not start";
  const char* locpath = std::getenv("LOCPATH");
  std::vector<std::string> env = display.Environment();
  env.push_back("LC_ALL=cs_CZ.UTF-8");
  env.push_back(std::string("LOCPATH=") + (locpath ? locpath : ""));
  Child notify = Windows({kListExe, "notify", WindowsPath(dir.path())}, env);
  notify.date = "2026-06-18";
  std::future<Ended> running = std::async(std::launch::async, [notify] { return RunChild(notify); });
  const auto on_display = [&](std::vector<std::string> argv) {
    argv.insert(argv.begin(), {"/usr/bin/env", "DISPLAY=" + display.name()});
    return RunLinux(argv);
  };
  // The icon stays in Wine's tray, which stands on the display as a window of its own, after
  // the balloon has gone (8 s there).
  std::string tray;
  for (int i = 0; i < 100 && tray.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    tray = on_display({"/usr/bin/xdotool", "search", "--onlyvisible", "--name", "Wine System Tray"}).out;
  }
  ASSERT_NE("", tray) << "no tray on the display";
  tray = tray.substr(0, tray.find('\n'));
  const std::string shots = std::filesystem::current_path().string();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  on_display({"/usr/bin/import", "-window", "root", shots + "/windows-notification-balloon.png"});
  std::this_thread::sleep_for(std::chrono::seconds(10));
  ASSERT_EQ(std::future_status::timeout, running.wait_for(std::chrono::seconds(0)))
      << "the icon went before anybody clicked it";
  // Wine's tray sends no click of the balloon: the icon is clicked, as a user may do too.
  const Ended clicked =
      on_display({"/usr/bin/xdotool", "mousemove", "--window", tray, "10", "10", "click", "1"});
  EXPECT_EQ(0, clicked.status) << clicked.err;
  const Ended window = RunChild(Windows({kWindowsBuild + "/window_text.exe", "pripomen-reminders", "20"}, env));
  ASSERT_EQ(0, window.status) << "no window of every reminder";
  on_display({"/usr/bin/import", "-window", "root", shots + "/windows-notification-window.png"});
  std::cout << "screenshots: " << shots << "/windows-notification-balloon.png (the balloon), "
            << shots << "/windows-notification-window.png (the window of every reminder)\n";
  // Every line, none giving way to a count; the summary its title.
  EXPECT_EQ("P\xC5\x99ipom\xC3\xADnky: 19, dnes 3\n" + CrLf(kJune18Body), window.out);
  EXPECT_EQ(std::future_status::timeout, running.wait_for(std::chrono::seconds(0)))
      << "the window went before it was closed";
  RunChild(Windows({kWindowsBuild + "/window_text.exe", "pripomen-reminders", "5", "close"}, env));
  const Ended shown = running.get();
  EXPECT_EQ(0, shown.status) << shown.err;
  EXPECT_EQ("", shown.out);
  EXPECT_EQ("", shown.err);
}

// The UTF-16LE bytes of UTF-8 text of the Basic Latin and Latin Extended-A letters, as a
// shortcut holds its description and its paths.
std::string Utf16Le(const std::string& text) {
  std::string wide;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned code = static_cast<unsigned char>(text[i]);
    if ((code & 0xE0) == 0xC0 && i + 1 < text.size()) {
      code = ((code & 0x1F) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F);
    }
    wide += static_cast<char>(code & 0xFF);
    wide += static_cast<char>(code >> 8);
  }
  return wide;
}

// program on args in locale: Wine takes the UI language and the code pages from its name, and
// the letters of its command line from the locale itself (LOCPATH's, for cs_CZ.UTF-8).
Ended RunIn(const std::string& locale, const std::string& program,
            const std::vector<std::string>& args) {
  const char* locpath = std::getenv("LOCPATH");
  Child child = Windows({program}, {"LC_ALL=" + locale, std::string("LOCPATH=") + (locpath ? locpath : "")});
  child.argv.insert(child.argv.end(), args.begin(), args.end());
  return RunChild(child);
}

// A second setup reads the shortcut back through the shell's own interface: "kept" says that
// its target and arguments are the ones setup meant. The target is read from the link's item
// IDs: the ANSI path Wine also writes loses "ř" in a Western code page, which a comparison of
// that path took for another program ("replaced" at every setup).
TEST(WindowsReminders, SetupMakesAStartupShortcutOnceAndTakesItAway) {
  bool skip = false;
  const std::string missing = MakeTestLocales(&skip);
  if (skip) GTEST_SKIP() << missing;
  ASSERT_EQ("", missing);
  struct Case {
    const char* locale;
    const char* program_folder;  // where the zip was unpacked, below a scratch folder
    const char* lists;           // the lists' folder, below a scratch home
    const char* made, *kept, *calendar, *at_login;
    const char* description;  // the shortcut's, as Explorer shows it
    const char* why;
  };
  const Case kCases[] = {
      {"C.UTF-8", "Programy/Připomínky 1.0", "seznamy", "made ", "kept ",
       " (the name-day calendar, from ", " at log-in)",
       "pripomen: the reminders at log-in (pripomen-list setup)",
       "a folder with a letter outside the ANSI code page, in an English UI"},
      {"cs_CZ.UTF-8", "Programy/Připomínky 1.0", "Moje seznamy ř", "vytvořeno: ", "ponecháno: ",
       " (kalendář svátků z ", " po přihlášení)",
       "pripomen: připomínky po přihlášení (pripomen-list setup)",
       "Czech letters in both folders, in a Czech UI: the description in Czech"},
      {"en_US.UTF-8", "pripomen", "seznamy", "made ", "kept ",
       " (the name-day calendar, from ", " at log-in)",
       "pripomen: the reminders at log-in (pripomen-list setup)",
       "an ASCII folder, in an English UI of the Western code page (the locale named only)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    // The program as the zip and the installer lay it out: the calendar beside it.
    FixtureDir unpacked;
    const std::string folder = unpacked.At(c.program_folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy(kListExe, folder + "/pripomen-list.exe");
    std::filesystem::copy(kSourceDir + "/examples/svatky.txt", folder + "/svatky.txt");
    FixtureDir home;
    const std::string lists = WindowsPath(home.path()) + "\\" + c.lists;
    const std::string lists_word = std::string(c.lists).find(' ') == std::string::npos
                                       ? lists
                                       : "\"" + lists + "\"";
    const std::string program = WindowsPath(folder + "/pripomen-list.exe");
    const Ended made = RunIn(c.locale, program, {"setup", lists, "--at-login"});
    ASSERT_EQ(0, made.status) << made.err;
    std::vector<std::string> said;
    std::istringstream in(made.out);
    for (std::string line; std::getline(in, line);) said.push_back(line);
    ASSERT_EQ(4u, said.size()) << made.out;
    EXPECT_EQ(c.made + lists + "\r", said[0]);
    EXPECT_EQ(c.made + lists + "\\svatky.txt" + c.calendar +
                  WindowsPath(folder + "/svatky.txt") + ")\r",
              said[1]);
    const std::string kMade = c.made;
    const std::string kTail = " (pripomen-list notify " + lists_word + c.at_login + "\r";
    ASSERT_EQ(0u, said[3].find(kMade)) << said[3];
    ASSERT_GT(said[3].size(), kMade.size() + kTail.size()) << said[3];
    ASSERT_EQ(kTail, said[3].substr(said[3].size() - kTail.size()));
    const std::string shortcut =
        said[3].substr(kMade.size(), said[3].size() - kMade.size() - kTail.size());
    EXPECT_NE(std::string::npos, shortcut.find("\\Start Menu\\Programs\\")) << shortcut;
    EXPECT_EQ(shortcut.size() - 13, shortcut.rfind("\\pripomen.lnk")) << shortcut;
    EXPECT_EQ(ReadFileBytes(kSourceDir + "/examples/svatky.txt"),
              ReadFileBytes(home.At(std::string(c.lists) + "/svatky.txt")));
    ASSERT_TRUE(std::filesystem::exists(OnDriveC(shortcut))) << shortcut;
    const std::string link = ReadFileBytes(OnDriveC(shortcut));
    EXPECT_NE(std::string::npos, link.find(Utf16Le(c.description))) << "no description in the UI's language";
    EXPECT_NE(std::string::npos, link.find(Utf16Le(lists))) << "the lists' folder is not whole";

    const Ended again = RunIn(c.locale, program, {"setup", lists, "--at-login"});
    EXPECT_EQ(0, again.status) << again.err;
    EXPECT_EQ(std::string::npos, again.out.find(c.made)) << again.out;
    EXPECT_NE(std::string::npos, again.out.find(c.kept + shortcut + "\r\n")) << again.out;

    // setup in the other language knows the shortcut as its own too.
    const Ended removed = RunIn(std::string(c.locale) == "cs_CZ.UTF-8" ? "C.UTF-8" : "cs_CZ.UTF-8",
                                program, {"setup", "--remove"});
    EXPECT_EQ(0, removed.status) << removed.err;
    EXPECT_NE(std::string::npos, removed.out.find(shortcut + "\r\n")) << removed.out;
    EXPECT_FALSE(std::filesystem::exists(OnDriveC(shortcut)));
    EXPECT_TRUE(std::filesystem::exists(home.At(std::string(c.lists) + "/svatky.txt")));
  }
}

}  // namespace
