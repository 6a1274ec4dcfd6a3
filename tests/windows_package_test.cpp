// The Windows build's packages: the zip and the installer, installed into the Wine prefix,
// run from the PATH and uninstalled.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "generated/version.h"
#include "tests/fixture_dir.h"
#include "tests/test_locales.h"
#include "tests/windows_wine.h"

namespace fs = std::filesystem;

namespace {

// --- The zip -----------------------------------------------------------------------------

// Makes the Windows build's package of kind ("ZIP" or "NSIS") in a folder of its own.
std::string MakePackage(const char* kind, const FixtureDir& into, const std::string& ending) {
  // GoogleTest's ASSERT macros need a void function, so a failure here is only recorded and the
  // path is returned all the same; the caller then goes on with a package that may not be there.
  const Ended made = RunLinux({"cpack", "--config", kWindowsBuild + "/CPackConfig.cmake",
                              "-G", kind, "-B", into.path()});
  EXPECT_EQ(0, made.status) << made.out << made.err;
  const std::string package = into.At("pripomen-" PRIPOMEN_VERSION "-win64" + ending);
  EXPECT_EQ(0, access(package.c_str(), R_OK)) << made.out;
  return package;
}

TEST(WindowsZip, HoldsTheProgramTheListsAndAReadme) {
  FixtureDir dir;
  const std::string zip = MakePackage("ZIP", dir, ".zip");
  const std::string top = "pripomen-" PRIPOMEN_VERSION "-win64/";
  const Ended listing = RunLinux({"unzip", "-Z1", zip});
  ASSERT_EQ(0, listing.status) << listing.err;
  std::set<std::string> names;
  std::istringstream lines(listing.out);
  for (std::string line; std::getline(lines, line);) names.insert(line);
  EXPECT_EQ((std::set<std::string>{top + "README.txt", top + "README-en.txt", top + "pripomen.exe",
                                   top + "pripomen-list.exe", top + "svatky.txt",
                                   top + "vyroci.txt"}),
            names);

  const Ended unpacked = RunLinux({"unzip", "-q", zip, "-d", dir.At("unpacked")});
  ASSERT_EQ(0, unpacked.status) << unpacked.err;
  const std::string folder = dir.At("unpacked/" + top);
  for (const char* list : {"svatky.txt", "vyroci.txt"}) {
    EXPECT_EQ(ReadFileBytes(kSourceDir + "/examples/" + list), ReadFileBytes(folder + list))
        << list;
  }

  // What Notepad shows right: UTF-8 with a BOM and CR LF; Czech first, English beside it, both
  // telling what a user does, from setting up to removing.
  struct Readme { const char* name, *title, *remove; };
  const Readme kReadmes[] = {
      {"README.txt", "pripomen " PRIPOMEN_VERSION " pro Windows", "dřív, než jeho složku smažete"},
      {"README-en.txt", "pripomen " PRIPOMEN_VERSION " for Windows",
       "run it before you delete the folder"},
  };
  for (const Readme& r : kReadmes) {
    SCOPED_TRACE(r.name);
    const std::string readme = ReadFileBytes(folder + r.name);
    EXPECT_EQ(0u, readme.rfind("\xEF\xBB\xBF", 0)) << "no BOM";
    EXPECT_EQ(CrLf(readme), readme) << "a line ends in LF alone";
    EXPECT_EQ(std::string::npos, readme.find("\r\r")) << "a line ends in CR alone";
    EXPECT_EQ(3u, readme.find(r.title));
    EXPECT_NE(std::string::npos, readme.find(r.remove));
    for (const char* command :
         {"pripomen-list setup --at-login", "pripomen-list notify", "pripomen-list edit",
          ".vcf -o", ".csv -o", "pripomen-list ahead", "pripomen-list export --ics",
          "pripomen-list setup --remove", "cmd /k \"pripomen \"%USERPROFILE%\\pripomen\"\""}) {
      EXPECT_NE(std::string::npos, readme.find(command)) << command;
    }
    EXPECT_EQ(std::string::npos, readme.find('@')) << "a placeholder left in";
    EXPECT_NE(std::string::npos, readme.find("Permission is hereby granted")) << "no licence";
  }

  // The program in the zip is the build's, without its symbols, and runs.
  const Ended run = RunWindows(folder + "pripomen.exe", {WindowsPath(folder)}, "2026-06-18");
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(RunWindows(kExe, {WindowsPath(kSourceDir + "/examples")}, "2026-06-18").out, run.out);
  EXPECT_LT(fs::file_size(folder + "pripomen.exe"), fs::file_size(kExe));
  const Ended list_tool = RunWindows(folder + "pripomen-list.exe", {"check", WindowsPath(folder)}, "");
  EXPECT_EQ(0, list_tool.status) << list_tool.out << list_tool.err;
}

// --- The installer -----------------------------------------------------------------------

const char kInstalled[] = "C:\\Program Files\\pripomen";

// The folder that kInstalled names, seen from Linux through the prefix's drive C; the two must
// change together.
std::string InstalledFolder() { return Prefix() + "/drive_c/Program Files/pripomen"; }

// The user's PATH in the registry, or "(none)".
std::string UserPath() {
  Ended query = RunWindows("reg", {"query", "HKCU\\Environment", "/v", "Path"}, "");
  // A value that is not there fails every query; a loaded machine's Wine may fail one.
  if (query.status != 0) query = RunWindows("reg", {"query", "HKCU\\Environment", "/v", "Path"}, "");
  if (query.status != 0) return "(none)";
  const std::string kType = "REG_EXPAND_SZ    ";
  const size_t at = query.out.find(kType);
  if (at == std::string::npos) return "(not REG_EXPAND_SZ) " + query.out;
  const size_t end = query.out.find_first_of("\r\n", at);
  return query.out.substr(at + kType.size(), end - at - kType.size());
}

void SetUserPath(const std::string& path) {
  const Ended set =
      path == "(none)"
          ? RunWindows("reg", {"delete", "HKCU\\Environment", "/v", "Path", "/f"}, "")
          : RunWindows("reg", {"add", "HKCU\\Environment", "/v", "Path", "/t", "REG_EXPAND_SZ",
                               "/d", path, "/f"},
                       "");
  // Deleting a value that is not there fails, yet leaves what was asked for, so only a failed add
  // counts. The ASSERT leaves this helper alone, not the test that called it.
  ASSERT_TRUE(set.status == 0 || path == "(none)") << set.err;
}

bool RegistryKeyExists(const std::string& key) {
  return RunWindows("reg", {"query", key}, "").status == 0;
}

// Runs the uninstaller without questions; it carries on from a copy of itself, so the test
// waits for the folder to go.
void Uninstall() {
  const Ended run = RunWindows(std::string(kInstalled) + "\\Uninstall.exe", {"/S"}, "");
  EXPECT_EQ(0, run.status) << run.err;
  // Looks every 100 ms for up to 60 seconds. Running out of time is not reported here, so the
  // caller has to check. Its checks read the PATH and the registry at once, and so count on the
  // folder being the last thing to go.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (fs::exists(InstalledFolder()) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

class WindowsInstaller : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The installer is built once for the whole suite. Packages must come first, as the installer
    // is made in its folder.
    Packages = new FixtureDir;
    Installer = new std::string(MakePackage("NSIS", *Packages, ".exe"));
  }
  static void TearDownTestSuite() {
    delete Installer;
    delete Packages;
  }
  void TearDown() override {
    // A test that stopped at a failed ASSERT can leave the program installed; this takes it out
    // before the next one. The PATH is not put back, so each test sets its own first.
    if (fs::exists(InstalledFolder())) Uninstall();
  }

  Ended Install() { return RunWindows(*Installer, {"/S"}, ""); }

  static FixtureDir* Packages;
  static std::string* Installer;
};

// Static members that are not inline need a definition outside the class; both stay null until
// SetUpTestSuite runs.
FixtureDir* WindowsInstaller::Packages = nullptr;
std::string* WindowsInstaller::Installer = nullptr;

TEST_F(WindowsInstaller, InstallsRunsFromThePathAndUninstallsCleanly) {
  SetUserPath("C:\\keep;D:\\tools");
  const Ended install = Install();
  ASSERT_EQ(0, install.status) << install.err;

  std::set<std::string> files;
  for (const auto& entry : fs::directory_iterator(InstalledFolder())) {
    files.insert(entry.path().filename().string());
  }
  EXPECT_EQ((std::set<std::string>{"README.txt", "README-en.txt", "Uninstall.exe", "pripomen-list.exe",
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
  const Ended run = RunWindows("cmd", {"/c", "pripomen", kInstalled}, "2026-06-18");
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(RunWindows(kExe, {WindowsPath(kSourceDir + "/examples")}, "2026-06-18").out, run.out);
  const Ended version = RunWindows("cmd", {"/c", "pripomen-list", "--version"}, "");
  EXPECT_EQ(0, version.status) << version.err;
  EXPECT_EQ("pripomen-list " PRIPOMEN_VERSION "\r\n", version.out);

  Uninstall();
  EXPECT_FALSE(fs::exists(InstalledFolder()));
  EXPECT_EQ("C:\\keep;D:\\tools", UserPath());
  EXPECT_FALSE(RegistryKeyExists(
      "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\pripomen"));
}

// The Start menu's folder of the program: where the installer put its Uninstall.lnk.
std::string StartMenuFolder() {
  for (const auto& entry : fs::recursive_directory_iterator(Prefix() + "/drive_c")) {
    if (entry.path().filename() == "Uninstall.lnk" &&
        entry.path().parent_path().filename() == "pripomen") {
      return entry.path().parent_path().u8string();
    }
  }
  return "";
}

// The UTF-16LE bytes of text, as a shortcut holds its arguments.
std::string Utf16Le(const std::string& utf8) {
  std::string wide;
  for (size_t i = 0; i < utf8.size(); ++i) {
    unsigned code = static_cast<unsigned char>(utf8[i]);
    if ((code & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
      code = ((code & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
    }
    wide += static_cast<char>(code & 0xFF);
    wide += static_cast<char>(code >> 8);
  }
  return wide;
}

// The Start menu holds the reminders and the edit beside the uninstaller, named in the user's
// language; the uninstall entry shows the program's icon; uninstalling takes the entries away.
TEST_F(WindowsInstaller, PutsTheRemindersAndTheEditInTheStartMenuInTheUsersLanguage) {
  bool skip = false;
  const std::string missing = MakeTestLocales(&skip);
  if (skip) GTEST_SKIP() << missing;
  ASSERT_EQ("", missing);
  const char* locpath = std::getenv("LOCPATH");
  struct Case { const char* locale; const char* reminders, *edit, *why; };
  const Case kCases[] = {
      {"cs_CZ.UTF-8", "Připomínky.lnk", "Upravit seznam narozenin.lnk", "a Czech Windows"},
      {"C.UTF-8", "Reminders.lnk", "Edit the birthday list.lnk", "an English one"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    Child install = Windows({*Installer, "/S"}, {std::string("LC_ALL=") + c.locale,
                                                 std::string("LOCPATH=") + (locpath ? locpath : "")});
    ASSERT_EQ(0, RunChild(install).status);
    const std::string menu = StartMenuFolder();
    ASSERT_NE("", menu) << "no Start menu folder";
    std::set<std::string> entries;
    for (const auto& entry : fs::directory_iterator(fs::u8path(menu))) {
      entries.insert(entry.path().filename().u8string());
    }
    EXPECT_EQ((std::set<std::string>{"Uninstall.lnk", c.reminders, c.edit}), entries);
    const std::string reminders = ReadFileBytes(menu + "/" + c.reminders);
    EXPECT_NE(std::string::npos,
              reminders.find(Utf16Le("/c \"\"" + std::string(kInstalled) +
                                     "\\pripomen.exe\" \"%USERPROFILE%\\pripomen\" & pause\"")))
        << "the reminders do not wait for a key";
    const std::string edit = ReadFileBytes(menu + "/" + c.edit);
    EXPECT_NE(std::string::npos,
              edit.find(Utf16Le("/c \"\"" + std::string(kInstalled) +
                                "\\pripomen-list.exe\" edit \"%USERPROFILE%\\pripomen\" || pause\"")));

    const Ended icon = RunWindows(
        "reg", {"query", "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\pripomen",
                "/v", "DisplayIcon"}, "");
    EXPECT_NE(std::string::npos, icon.out.find(std::string(kInstalled) + "\\pripomen.exe\r\n"))
        << icon.out;

    Uninstall();
    // The uninstaller takes the Start menu's entries away after the folder.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (fs::exists(fs::u8path(menu)) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_FALSE(fs::exists(fs::u8path(menu + "/" + c.reminders)));
    EXPECT_FALSE(fs::exists(fs::u8path(menu + "/" + c.edit)));
  }
}

// The shortcut setup --at-login made in the user's Startup folder, found from what setup said.
std::string MadeShortcut(const Ended& setup) {
  const std::string kMade = "made ";
  const std::string kTail = " (pripomen-list notify ";
  for (size_t start = 0, end; (end = setup.out.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    const std::string line = setup.out.substr(start, end - start);
    const size_t tail = line.find(kTail);
    if (line.rfind(kMade, 0) == 0 && tail != std::string::npos) {
      std::string path = Prefix() + "/drive_c/" + line.substr(kMade.size() + 3, tail - kMade.size() - 3);
      for (char& c : path) c = c == '\\' ? '/' : c;
      return path;
    }
  }
  ADD_FAILURE() << "no shortcut made: " << setup.out << setup.err;
  return "";
}

// The profiles of two more users of the machine, as Windows lists them.
const char kProfiles[] = "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList\\";
const char* const kOtherUsers[][2] = {{"S-1-5-21-7-7-7-1001", "eva"}, {"S-1-5-21-7-7-7-1002", "adam"}};

std::string StartupOf(const std::string& user) {
  return Prefix() + "/drive_c/users/" + user +
         "/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Startup";
}

// The uninstaller runs elevated, maybe as an administrator who is not the user who ran setup:
// Eva ran setup --at-login with the installed program, the uninstalling user did not. Her
// shortcut goes with the program, not at an upgrade; Adam's, to a copy of the program from a
// zip, stays; so do the lists.
TEST_F(WindowsInstaller, UninstallingTakesAwayTheStartupShortcutsToItAndKeepsTheLists) {
  for (const auto& user : kOtherUsers) {
    const Ended added = RunWindows("reg", {"add", std::string(kProfiles) + user[0], "/v",
                                           "ProfileImagePath", "/t", "REG_EXPAND_SZ", "/d",
                                           std::string("%SystemDrive%\\users\\") + user[1], "/f"},
                                   "");
    ASSERT_EQ(0, added.status) << added.err;
    fs::create_directories(StartupOf(user[1]));
  }
  ASSERT_EQ(0, Install().status);
  FixtureDir home;
  const std::string lists = WindowsPath(home.At("seznamy"));
  // Adam's: setup from another copy, the build's.
  const std::string adams = MadeShortcut(RunWindows(kListExe, {"setup", lists, "--at-login"}, ""));
  ASSERT_NE("", adams);
  fs::rename(adams, StartupOf("adam") + "/pripomen.lnk");
  const std::string installed = std::string(kInstalled) + "\\pripomen-list.exe";
  const std::string evas = MadeShortcut(RunWindows(installed, {"setup", lists, "--at-login"}, ""));
  ASSERT_NE("", evas);
  fs::rename(evas, StartupOf("eva") + "/pripomen.lnk");

  // An upgrade runs the old uninstaller in place: the program comes back, so does nothing else.
  ASSERT_EQ(0, Install().status);
  EXPECT_TRUE(fs::exists(StartupOf("eva") + "/pripomen.lnk"));

  Uninstall();
  EXPECT_FALSE(fs::exists(InstalledFolder()));
  EXPECT_FALSE(fs::exists(StartupOf("eva") + "/pripomen.lnk")) << "a shortcut to a program gone";
  EXPECT_TRUE(fs::exists(StartupOf("adam") + "/pripomen.lnk")) << "another copy's shortcut";
  EXPECT_EQ(ReadFileBytes(kSourceDir + "/examples/svatky.txt"),
            ReadFileBytes(home.At("seznamy/svatky.txt")));
  EXPECT_TRUE(fs::exists(home.At("seznamy/vyroci.txt")));

  for (const auto& user : kOtherUsers) {
    RunWindows("reg", {"delete", std::string(kProfiles) + user[0], "/f"}, "");
    fs::remove_all(Prefix() + "/drive_c/users/" + user[1]);
  }
}

TEST_F(WindowsInstaller, KeepsThePathWhole) {
  struct Case { std::string before, installed, uninstalled; const char* why; };
  const std::string kOurs = "C:\\Program Files\\pripomen";
  const std::string long_path = "C:\\" + std::string(1500, 'p');
  // Each row gives the PATH before, after installing and after uninstalling. In the second, the
  // separator at the end is used rather than doubled, and goes with the entry, leaving C:\keep. In
  // the third, the entry counts as present despite its closing "\", so nothing is added. The last
  // PATH is 3 + 1500 = 1503 characters long.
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
    // Writes the whole PATH anew, so a row does not depend on what the one before it left.
    SetUserPath(c.before);
    ASSERT_EQ(0, Install().status);
    EXPECT_EQ(c.installed, UserPath());
    // A second install, as an upgrade runs, adds nothing.
    ASSERT_EQ(0, Install().status);
    EXPECT_EQ(c.installed, UserPath());
    // One uninstall has to undo both installs.
    Uninstall();
    EXPECT_EQ(c.uninstalled, UserPath());
  }
}

}  // namespace
