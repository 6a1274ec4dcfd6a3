// Both Windows programs in Wine's console, inside a tmux window: what the console shows, what
// reaches a redirected standard output, and questions asked and answered there.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/fixture_dir.h"
#include "tests/lists.h"
#include "tests/program.h"
#include "tests/windows_wine.h"

namespace fs = std::filesystem;

namespace {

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
    Child call = InPrefix(tmux);
    call.argv.insert(call.argv.end(), words.begin(), words.end());
    return RunChild(call);
  };
  const Ended started = Tmux({"new-session", "-d", "-s", "run", "-x",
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
  RemoveEndedFaketimeFiles();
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
  // Standard error, the console here, says which list and why, in Czech.
  EXPECT_EQ("\nJan Novák          má zítra       39. narozeniny\n\npripomen: " +
                WindowsPath(lists_.At("svatky.txt")) + ": soubor neexistuje\n",
            Shown(run));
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
  dir.Write("break.cmd", "@echo off\r\necho Ela	Nov>> %1\r\n");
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

  // Asked again and told to edit again, the editor mends it the second time: a whole line of
  // the list, which nothing more is asked about (written after its redirection, which a digit
  // before it would take for a handle's number).
  dir.Write("twice.cmd", "@echo off\r\nif exist \"%~dp0ran\" (> %1 echo " + PaddedName("Ela Nov") +
                             "17.03.2005) else (\r\n"
                             "  echo Ela	Nov>> %1\r\n  echo.> \"%~dp0ran\")\r\n");
  edit.env = {"EDITOR=" + WindowsPath(dir.At("twice.cmd"))};
  edit.typed = "e";
  const ConsoleRun again = RunInConsole(edit);
  EXPECT_EQ(0, again.status) << Shown(again);
  EXPECT_EQ(DosText({PaddedName("Ela Nov") + "17.03.2005"}), ReadFileBytes(dir.At("vyroci.txt")));

  // A line pripomen would show nothing for (a name without a name day, so that only the
  // finding is asked about): asked on the console, and saved anyway.
  dir.Write("nodate.cmd", "@echo off\r\necho Ela>> %1\r\n");
  edit.env = {"EDITOR=" + WindowsPath(dir.At("nodate.cmd"))};
  edit.prompt = "edit again, save anyway, or quit without saving? [e/s/q]";
  edit.typed = "s";
  const ConsoleRun saved = RunInConsole(edit);
  EXPECT_EQ(0, saved.status) << Shown(saved);
  EXPECT_EQ(DosText({PaddedName("Ela Nov") + "17.03.2005", "Ela"}),
            ReadFileBytes(dir.At("vyroci.txt")));
}

}  // namespace
