/*
 * Describes programs to run under Wine as Child values, runs them through RunChild, and manages
 * the one temporary prefix they share. The test environment makes the scratch folder, starts the
 * server and boots the prefix before the tests, then stops and deletes it all after them. InPrefix
 * fills in the variables, Windows builds on it, and RunWindows and RunSpawned add arguments and
 * date. Paths come from the shared scratch string, so these helpers must not be called before
 * SetUp has set it.
 */
#include "tests/windows_wine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

namespace {

const char kWineServer[] = "/usr/lib/wine/wineserver";

// Empty until SetUp has made the folder, which is how TearDown knows whether there is anything to
// stop and delete.
std::string scratch;

void SetWineEnvironment(Child& child) {
  const std::string home = scratch + "/home";
  child.clear_env = true;
  child.set = {{"PATH", "/usr/bin:/bin"},
               {"HOME", home},  // Wine links the user's folders to it and writes menus below it
               {"TMPDIR", scratch + "/tmp"},  // where the Wine server keeps its socket's folder
               {"XDG_CONFIG_HOME", home + "/.config"},
               {"XDG_DATA_HOME", home + "/.local/share"},
               {"XDG_CACHE_HOME", home + "/.cache"},
               {"WINEPREFIX", Prefix()},
               {"WINEDEBUG", "-all"},
               {"WINEDLLOVERRIDES", "winemenubuilder.exe=d"},
               {"LC_ALL", "C.UTF-8"},
               {"TZ", "UTC"},
               {"TERM", "xterm"}};
  // Wine's own processes may hold the pipes long after the program ended: its end counts.
  child.until_exit = true;
  child.timeout_seconds = 120;
}

class WinePrefix : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/pripomen-wine-XXXXXX";
    // mkdtemp writes the real name over the X's in place, so pattern is copied to scratch only
    // once the folder exists. Prefix() reads scratch and is right only from then on.
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    scratch = pattern;
    ASSERT_EQ(0, mkdir((scratch + "/home").c_str(), 0700));
    ASSERT_EQ(0, mkdir(Prefix().c_str(), 0700));
    ASSERT_EQ(0, mkdir((scratch + "/tmp").c_str(), 0700));
    ASSERT_EQ(0, access(kWine, X_OK)) << kWine << ": install Debian's wine64";
    ASSERT_EQ(0, access(kExe.c_str(), R_OK)) << "no Windows build in " << kWindowsBuild;
    ASSERT_NE("", FaketimeLibrary()) << "libfaketime is not installed (Debian package faketime)";
    // One server for the whole run, kept for a minute past its last program, so the system's
    // own processes stay up between tests and are never started under libfaketime.
    const Ended started = RunChild(InPrefix({kWineServer, "-p60"}));
    ASSERT_EQ(0, started.status) << started.err;
    // Runs after the server is up, so that booting joins that server instead of starting one
    // without the -p60 setting.
    const Ended booted = RunChild(Windows({"wineboot", "--init"}));
    ASSERT_EQ(0, booted.status) << booted.err;
  }

  void TearDown() override {
    if (scratch.empty()) return;
    // -k ends the prefix's processes and -w waits until the server is gone, so nothing still
    // writes into the folder when it is removed.
    RunChild(InPrefix({kWineServer, "-k"}));
    RunChild(InPrefix({kWineServer, "-w"}));
    RemoveEndedFaketimeFiles();
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
  }
};

}  // namespace

const std::string& Scratch() { return scratch; }

std::string Prefix() { return scratch + "/prefix"; }

Child InPrefix(std::vector<std::string> argv) {
  Child child;
  child.argv = std::move(argv);
  SetWineEnvironment(child);
  return child;
}

Child Windows(std::vector<std::string> argv, const std::vector<std::string>& env) {
  Child child = InPrefix(std::move(argv));
  child.wine = true;
  for (const std::string& entry : env) {
    const size_t equals = entry.find('=');
    // Splits at the first equals sign only: A=b=c gives the name A and the value b=c.
    child.set.emplace_back(entry.substr(0, equals), entry.substr(equals + 1));
  }
  return child;
}

Ended RunLinux(std::vector<std::string> argv) {
  Child child;
  child.argv = std::move(argv);
  child.timeout_seconds = 120;
  return RunChild(child);
}

Ended RunWindows(const std::string& exe, std::vector<std::string> args, const std::string& date,
                 const std::string& cwd) {
  Child child = Windows({exe});
  child.argv.insert(child.argv.end(), args.begin(), args.end());
  child.cwd = cwd;
  child.date = date;
  return RunChild(child);
}

Ended RunSpawned(const char* flags, int seconds, const std::string& exe,
                 const std::vector<std::string>& args, const std::string& date,
                 const std::vector<std::string>& env) {
  // exe is an argument to spawn.exe here, so it is turned into a Windows path; args pass
  // unchanged.
  Child child = Windows({kSpawn, flags, std::to_string(seconds), WindowsPath(exe)}, env);
  child.argv.insert(child.argv.end(), args.begin(), args.end());
  child.date = date;
  return RunChild(child);
}

std::string WindowsPath(const std::string& path) {
  // Needs an absolute path: /tmp/a.txt becomes Z:\tmp\a.txt.
  std::string windows = "Z:" + path;
  for (char& c : windows) {
    if (c == '/') c = '\\';
  }
  return windows;
}

std::string CrLf(const std::string& text) {
  std::string converted;
  for (size_t i = 0; i < text.size(); ++i) {
    // Looks back in the input, not the output, so "a\nb\r\n" becomes "a\r\nb\r\n" and a second
    // pass changes nothing.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) converted += '\r';
    converted += text[i];
  }
  return converted;
}

std::string AsOnWindows(std::string answer) {
  const std::string man = "Podrobnosti: man pripomen\n";
  const size_t at = answer.find(man);
  // An answer without this line comes back unchanged.
  if (at != std::string::npos) {
    answer.replace(at, man.size(), "Podrobnosti: README.txt ve složce programu\n");
  }
  return answer;
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new WinePrefix);
  // The environment must be registered before this call; googletest owns and deletes it.
  return RUN_ALL_TESTS();
}
