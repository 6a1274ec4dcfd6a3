// pripomen.exe under Wine: its unit tests; the cases every build shares and byte for byte against
// the Linux build; started by a program that captures its output; its command line and imports.
#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "generated/version.h"
#include "tests/end_to_end_cases.h"
#include "tests/fixture_dir.h"
#include "tests/lists.h"
#include "tests/program.h"
#include "tests/test_locales.h"
#include "tests/windows_wine.h"

namespace {

const char kObjdump[] = "x86_64-w64-mingw32-objdump";

// --- The unit tests ----------------------------------------------------------------------

TEST(WindowsUnitTests, PassUnderWine) {
  for (const char* tests : {"pripomen_unit_tests.exe", "pripomen_list_unit_tests.exe"}) {
    SCOPED_TRACE(tests);
    // In a terminal, so that Wine gives them a console to test the console output on.
    Child command = Windows({kWindowsBuild + "/" + tests});
    command.terminal = true;
    command.in = Child::In::kTerminal;
    command.cwd = Scratch();
    const Ended result = RunChild(command);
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
      const Ended result = RunWindows(kExe, where.args, c.date, where.cwd);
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
  const Ended windows = RunWindows(kExe, {WindowsPath(folder)}, date);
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
    const Ended windows = RunWindows(kExe, args, "");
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
  struct Case { Child::Out out; int status; const char* why; };
  const Case kCases[] = {
      {Child::Out::kClosed, 6, "closed: an invalid handle"},
      {Child::Out::kFull, 39, "a full device: the disk is full"},
      {Child::Out::kNoReader, 29, "a pipe nobody reads: a write fault"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    Child command = Windows({kExe, WindowsPath(dir.path())});
    command.out = c.out;
    const Ended result = RunChild(command);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(c.status, result.status) << result.err;
    EXPECT_EQ("Runtime error 0" + std::to_string(c.status / 10) + std::to_string(c.status % 10) +
                  " at 0000:0005.\r\n",
              result.err);
  }
}

// --- Started by a program that captures the output -----------------------------------------

TEST(WindowsProgram, WritesTheRowsWhereTheyAreCapturedWhateverTheConsole) {
  FixtureDir no_name_days;
  no_name_days.WriteLists(DosText({Anniversary("Jan Nov\xA0k", "01.05.60", "24.06.00")}), "");
  unlink(no_name_days.At("svatky.txt").c_str());
  struct Case { std::string folder; const char* date; std::string err; const char* why; };
  const Case kCases[] = {
      {kSourceDir + "/examples", "2026-06-18", "", "the shipped lists"},
      {no_name_days.path(), "1999-04-30",
       "pripomen: " + WindowsPath(no_name_days.At("svatky.txt")) + ": soubor neexistuje\r\n",
       "the rows, then the report of a missing list, and on standard error why"},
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
      const Ended spawned = RunSpawned(flags, 60, kExe, {WindowsPath(c.folder)}, c.date);
      EXPECT_EQ(linux_outcome.status, spawned.status) << spawned.err;
      EXPECT_EQ(CrLf(linux_outcome.out), spawned.out);
      EXPECT_EQ(c.err, spawned.err);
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
    const Ended result = RunWindows(kExe, {arg}, "1999-04-30");
    EXPECT_EQ(0, result.status) << arg;
    EXPECT_EQ(want, result.out) << arg;
  }
}

TEST(WindowsProgram, TakesArgumentsAsTyped) {
  FixtureDir dir;
  dir.WriteLists("", "");
  // A wildcard would be expanded by some start-up code into the names it matches.
  const Ended wildcard = RunWindows(kExe, {WindowsPath(dir.path()).substr(0, 10) + "*"}, "");
  EXPECT_EQ(3, wildcard.status) << "a folder named with a * is no folder";
  EXPECT_EQ("\r\nRuntime error 003 at 0001:0001.\r\n", wildcard.out);
  // Further arguments are ignored.
  const Ended more = RunWindows(kExe, {WindowsPath(dir.path()), "second", "third"}, "");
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
  const std::string text = "Jan Novák              01.05.60   24.06.00\r\n";
  const Case kCases[] = {
      {program + "\"" + folder + "\\\"", rows, "", "pripomen, with \\"},
      {program + "\"" + folder + "\"", rows, "", "pripomen, without"},
      {program + "\"" + folder + "\\\" and more", rows, "", "pripomen, with \\, and more words"},
      {list_tool + "check \"" + folder + "\\\"", "", "", "pripomen-list check, with \\"},
      {list_tool + "check \"" + folder + "\"", "", "", "pripomen-list check, without"},
      {list_tool + "export \"" + folder + "\\\"", text, "", "pripomen-list export, with \\"},
      {list_tool + "import -o \"" + folder + "\\\" \"" + folder + "\\new list.txt\" --replace", "",
       "pripomen-list: wrote " + folder + "\\vyroci.txt: 1 in all, the list replaced; the old list "
       "is " + folder + "\\vyroci.txt~\n",
       "pripomen-list import -o, with \\, and a file after it: written below"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    dir.Write("run.cmd", "@echo off\r\n" + c.line + "\r\nexit /b %errorlevel%\r\n");
    const Ended run = RunWindows("cmd", {"/c", WindowsPath(dir.At("run.cmd"))}, "1999-04-30");
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ(c.out, run.out);
    EXPECT_EQ(c.err, run.err);
  }
  EXPECT_EQ(DosText({PaddedName("Eva") + "17.03.2005"}),
            ReadFileBytes(dir.At("sp ace/vyroci.txt")));
}

// text in the code page, by iconv; "" where it cannot be said there.
std::string Encoded(const std::string& text, const char* code_page) {
  const iconv_t convert = iconv_open(code_page, "UTF-8");
  if (convert == reinterpret_cast<iconv_t>(-1)) return "";
  std::string out(text.size() * 2, '\0');
  char* from = const_cast<char*>(text.data());
  size_t from_left = text.size();
  char* to = out.data();
  size_t to_left = out.size();
  const size_t done = iconv(convert, &from, &from_left, &to, &to_left);
  iconv_close(convert);
  if (done == static_cast<size_t>(-1)) return "";
  out.resize(out.size() - to_left);
  return out;
}

TEST(WindowsProgram, RunsAtLogOnFromAFolderWithBlanksAndCzechLettersAsReadmeTxtSays) {
  // README.txt's log-on line for the zip's program, in a folder named with a blank and Czech
  // letters: cmd takes the outer pair of quotes away and runs the rest as written. cmd reads a
  // batch file in the OEM code page, 852 in a Czech locale, so the line goes in one in that.
  bool skip = false;
  const std::string missing = MakeTestLocales(&skip);
  if (skip) GTEST_SKIP() << missing;
  ASSERT_EQ("", missing);
  const std::string readme = ReadFileBytes(kSourceDir + "/windows/README.txt");
  const std::string example =
      "cmd /k \"\"C:\\Programy\\Připomínky 1.0\\pripomen.exe\" \"%USERPROFILE%\\pripomen\"\"";
  ASSERT_NE(std::string::npos, readme.find(example)) << "README.txt gives no such line";

  FixtureDir dir;
  for (const char* folder : {"Programy", "Programy/Připomínky 1.0", "home", "home/pripomen"}) {
    ASSERT_EQ(0, mkdir(dir.At(folder).c_str(), 0755));
  }
  dir.Write("Programy/Připomínky 1.0/pripomen.exe", ReadFileBytes(kExe));
  for (const char* list : {"vyroci.txt", "svatky.txt"}) {
    dir.Write(std::string("home/pripomen/") + list,
              ReadFileBytes(kSourceDir + "/examples/" + list));
  }
  std::string line = example;
  line.replace(line.find("/k"), 2, "/c");  // the window closes when it is done
  line.replace(line.find("C:\\Programy"), 11, WindowsPath(dir.At("Programy")));
  const std::string batch = Encoded("@echo off\r\nset USERPROFILE=" +
                                        WindowsPath(dir.At("home")) + "\r\n" + line +
                                        "\r\nexit /b %errorlevel%\r\n",
                                    "CP852");
  ASSERT_NE("", batch);
  dir.Write("log-on.cmd", batch);

  Launch linux_run;
  linux_run.date = "2026-06-18";
  linux_run.args = {kSourceDir + "/examples"};
  const Outcome want = RunProgram(linux_run);
  const char* locpath = std::getenv("LOCPATH");
  Child child = Windows({"cmd", "/c", WindowsPath(dir.At("log-on.cmd"))},
                        {"LC_ALL=cs_CZ.UTF-8", std::string("LOCPATH=") + (locpath ? locpath : "")});
  child.date = "2026-06-18";
  const Ended run = RunChild(child);
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(CrLf(want.out), run.out);
}

// The DLLs README.md names for each program, "- `NAME.exe`: `A.dll`, ..." a line (and the lines
// that go on from it), against what objdump finds the built programs import.
TEST(WindowsProgram, ImportsTheLibrariesReadmeNames) {
  const std::string readme = ReadFileBytes(kSourceDir + "/README.md");
  for (const std::string& name : {std::string("pripomen.exe"), std::string("pripomen-list.exe")}) {
    SCOPED_TRACE(name);
    const std::string head = "\n- `" + name + "`: ";
    const size_t at = readme.find(head);
    ASSERT_NE(std::string::npos, at) << "README.md names no DLLs for it";
    const size_t end = readme.find("\n- ", at + 1) < readme.find("\n\n", at + 1)
                           ? readme.find("\n- ", at + 1)
                           : readme.find("\n\n", at + 1);
    const std::string entry = readme.substr(at + head.size(), end - at - head.size());
    std::set<std::string> named;
    for (size_t open = entry.find('`'); open != std::string::npos;
         open = entry.find('`', entry.find('`', open + 1) + 1)) {
      const size_t close = entry.find('`', open + 1);
      const std::string word = entry.substr(open + 1, close - open - 1);
      if (word.size() > 4 && word.substr(word.size() - 4) == ".dll") named.insert(word);
    }
    const Ended dump = RunLinux({kObjdump, "-p", kWindowsBuild + "/" + name});
    ASSERT_EQ(0, dump.status) << dump.err;
    std::istringstream lines(dump.out);
    std::set<std::string> imports;
    for (std::string line; std::getline(lines, line);) {
      const size_t dll = line.find("DLL Name: ");
      if (dll != std::string::npos) imports.insert(line.substr(dll + 10));
    }
    EXPECT_FALSE(imports.empty()) << dump.out;
    EXPECT_EQ(named, imports);
  }
}

// The icon and the version information Explorer shows, read back from each program by windres;
// the icon is the one its generator draws.
TEST(WindowsProgram, CarriesTheIconAndTheVersion) {
  FixtureDir dir;
  const Ended drawn =
      RunLinux({"python3", kSourceDir + "/windows/make_icon.py", dir.At("pripomen.ico")});
  ASSERT_EQ(0, drawn.status) << drawn.err;
  EXPECT_EQ(ReadFileBytes(kSourceDir + "/windows/pripomen.ico"), ReadFileBytes(dir.At("pripomen.ico")))
      << "windows/pripomen.ico is not what windows/make_icon.py draws";
  std::string version = PRIPOMEN_VERSION;
  for (size_t dot; (dot = version.find('.')) != std::string::npos;) version.replace(dot, 1, ", ");
  for (const std::string& name : {std::string("pripomen"), std::string("pripomen-list")}) {
    SCOPED_TRACE(name);
    const Ended resources = RunLinux({"x86_64-w64-mingw32-windres", "-i",
                                      kWindowsBuild + "/" + name + ".exe", "-O", "rc"});
    ASSERT_EQ(0, resources.status) << resources.err;
    EXPECT_NE(std::string::npos, resources.out.find("RT_GROUP_ICON")) << "no icon";
    EXPECT_NE(std::string::npos, resources.out.find("FILEVERSION " + version + ", 0\n"));
    EXPECT_NE(std::string::npos,
              resources.out.find("VALUE \"ProductVersion\", \"" PRIPOMEN_VERSION "\""));
    EXPECT_NE(std::string::npos,
              resources.out.find("VALUE \"OriginalFilename\", \"" + name + ".exe\""));
  }
}

}  // namespace
