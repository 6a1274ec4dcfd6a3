// The built pripomen-list among other writers of a list, signals, hostile temporary folders,
// access lists and odd names: nothing a user wrote is lost, and no list is opened to others.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/fixture_dir.h"
#include "tests/list_tool.h"
#include "tests/lists.h"

namespace {

const std::string kJan = Anniversary("Jan Nov\xA0k", "01.05.60", "24.06.00");
const std::string kJanText = Typed("Jan Nov\u00E1k", "01.05.60", "24.06.00") + "\n";
// Lines that check finds nothing in, so that an edit saves them without asking.
const std::string kEva = Born("Eva", "17.03.2005");
const std::string kEvaText = Born("Eva", "17.03.2005") + "\n";
const std::string kAdamText = Born("Adam", "24.12.1999") + "\n";

std::set<std::string> Names(const std::string& dir) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Waits until the file is there, at most ten seconds.
bool AppearsSoon(const std::string& path) {
  for (int i = 0; i < 1000; ++i) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

class Writers : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(temporary_);
    chmod(state_.c_str(), 0777);
    dir_.Write("vyroci.txt", DosText({kJan}));
  }

  std::string Editor(const std::string& name, const std::string& body) {
    dir_.Write(name, "#!/bin/sh\n" + body);
    chmod(dir_.At(name).c_str(), 0755);
    return dir_.At(name);
  }

  ToolLaunch Launch(std::vector<std::string> args, const std::string& editor = "true") {
    ToolLaunch launch;
    launch.args = std::move(args);
    launch.env = {{"TMPDIR", temporary_}, {"EDITOR", editor}, {"XDG_STATE_HOME", state_}};
    return launch;
  }

  std::set<std::string> KeptTexts() const {
    std::set<std::string> kept;
    for (const std::string& name : Names(state_ + "/pripomen")) {
      kept.insert(state_ + "/pripomen/" + name);
    }
    return kept;
  }

  FixtureDir dir_;
  FixtureDir state_dir_;
  std::string temporary_ = dir_.At("tmp");
  std::string state_ = state_dir_.path();
  std::string list_ = dir_.At("vyroci.txt");
};

// Two writers at once: the edit that saves last is refused, with its text kept; the first
// writer's list stands.
TEST_F(Writers, RefusesTheEditThatWouldOverwriteAnotherWritersList) {
  struct Case { const char* why; bool second_is_import; };
  const Case kCases[] = {{"a second edit", false}, {"an import -o", true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    dir_.Write("vyroci.txt", DosText({kJan}));
    std::filesystem::remove(dir_.At("ready"));
    std::filesystem::remove(dir_.At("go"));
    std::filesystem::remove_all(state_ + "/pripomen");
    // The first editor adds its line, says so, and waits until it is let go.
    const std::string first =
        Editor("first.sh", "printf '" + kAdamText.substr(0, kAdamText.size() - 1) +
                               "\\n' >> \"$1\"\n"
                               "touch " +
                               dir_.At("ready") +
                               "\n"
                               "i=0; while [ ! -e " +
                               dir_.At("go") +
                               " ] && [ $i -lt 500 ]; "
                               "do sleep 0.02; i=$((i+1)); done\n");
    ToolOutcome first_outcome;
    std::thread first_edit([&] { first_outcome = RunTool(Launch({"edit", list_}, first)); });
    ASSERT_TRUE(AppearsSoon(dir_.At("ready")));
    ToolOutcome second;
    if (c.second_is_import) {
      dir_.Write("new.txt", kJanText + kEvaText);
      second = RunTool(Launch({"import", dir_.At("new.txt"), "-o", list_}));
    } else {
      second = RunTool(Launch({"edit", list_}, Editor("second.sh", std::string("cat >> \"$1\" <<'EOF'\n") +
                                                                       kEvaText + "EOF\n")));
    }
    EXPECT_EQ(0, second.status) << second.err;
    dir_.Write("go", "");
    first_edit.join();
    EXPECT_EQ(2, first_outcome.status);
    EXPECT_EQ(DosText({kJan, kEva}), ReadFileBytes(list_)) << "the second writer's list stands";
    const std::set<std::string> kept = KeptTexts();
    ASSERT_EQ(1u, kept.size()) << first_outcome.err;
    EXPECT_EQ(kJanText + kAdamText, ReadFileBytes(*kept.begin()));
    EXPECT_EQ("pripomen-list: " + list_ + " changed while you were editing it; your text is kept in " +
                  *kept.begin() + "; nothing written\n",
              first_outcome.err);
    EXPECT_EQ((std::set<std::string>{"first.sh", "go", "ready", "tmp", "vyroci.txt", "vyroci.txt~"}),
              [&] {
                std::set<std::string> names = Names(dir_.path());
                names.erase("new.txt");
                names.erase("second.sh");
                return names;
              }())
        << "no lock and no temporary file left";
    EXPECT_EQ(std::set<std::string>{}, Names(temporary_));
  }
}

TEST_F(Writers, WaitsForNoLockButTakesOverOneWhoseHolderHasEnded) {
  dir_.Write("new.txt", kJanText + "Eva\n");
  const std::string lock = dir_.At("vyroci.txt.lock");
  // Held by a running process, as a writer holds it: its number in it, its flock on it.
  const int held = open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  ASSERT_GE(held, 0);
  const std::string number = std::to_string(getpid()) + "\n";
  ASSERT_EQ(static_cast<ssize_t>(number.size()), write(held, number.data(), number.size()));
  ASSERT_EQ(0, flock(held, LOCK_EX));
  const ToolOutcome refused = RunTool(Launch({"import", dir_.At("new.txt"), "-o", list_}));
  EXPECT_EQ(2, refused.status);
  EXPECT_EQ("pripomen-list: " + list_ + " is being written by another pripomen-list (process " +
                std::to_string(getpid()) + "); try again\n",
            refused.err);
  EXPECT_EQ(DosText({kJan}), ReadFileBytes(list_));
  EXPECT_EQ(number, ReadFileBytes(lock)) << "another's lock is left alone";
  close(held);

  // Its holder killed: the lock stays behind, and the next writer takes it over.
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  waitpid(ended, nullptr, 0);
  dir_.Write("vyroci.txt.lock", std::to_string(ended) + "\n");
  const ToolOutcome written = RunTool(Launch({"import", dir_.At("new.txt"), "-o", list_}));
  EXPECT_EQ(0, written.status) << written.err;
  EXPECT_EQ(DosText({kJan, "Eva"}), ReadFileBytes(list_));
  EXPECT_FALSE(std::filesystem::exists(lock));
}

// Whatever stands where the lock should be and is no lock file is refused at once, in both
// languages: a FIFO would hang the open, a link would lead anywhere.
TEST_F(Writers, RefusesWhatStandsInTheLocksPlace) {
  dir_.Write("new.txt", kJanText + "Eva\n");
  const std::string lock = dir_.At("vyroci.txt.lock");
  struct Case {
    void (*plant)(const std::string& lock, const FixtureDir& dir);
    const char* english;
    const char* czech;
    const char* why;
  };
  const Case kCases[] = {
      {[](const std::string& at, const FixtureDir&) { ASSERT_EQ(0, mkfifo(at.c_str(), 0644)); },
       " is no lock file (a FIFO, a device or a folder); nothing written (remove it if you know "
       "where it came from)\n",
       " nen\u00ED soubor z\u00E1mku", "a FIFO, which an open would wait on for ever"},
      {[](const std::string& at, const FixtureDir&) { ASSERT_EQ(0, mkdir(at.c_str(), 0755)); },
       " is no lock file (a FIFO, a device or a folder); nothing written (remove it if you know "
       "where it came from)\n",
       " nen\u00ED soubor z\u00E1mku", "a folder"},
      {[](const std::string& at, const FixtureDir& dir) {
         ASSERT_EQ(0, symlink(dir.At("elsewhere").c_str(), at.c_str()));
       },
       " is a symbolic link, which a lock never is; nothing written (remove it if you know where "
       "it came from)\n",
       " je symbolick\u00FD odkaz", "a link, planted to be followed"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    c.plant(lock, dir_);
    const ToolOutcome refused = RunTool(Launch({"import", dir_.At("new.txt"), "-o", list_}));
    EXPECT_EQ(2, refused.status);
    EXPECT_EQ("pripomen-list: " + lock + c.english, refused.err);
    EXPECT_EQ(DosText({kJan}), ReadFileBytes(list_));
    EXPECT_FALSE(std::filesystem::exists(dir_.At("elsewhere")));
    ToolLaunch czech = Launch({"import", dir_.At("new.txt"), "-o", list_});
    czech.env.push_back({"LC_ALL", ""});
    czech.env.push_back({"LANGUAGE", "cs"});
    czech.env.push_back({"LANG", "cs_CZ.UTF-8"});
    const ToolOutcome in_czech = RunTool(czech);
    EXPECT_EQ(2, in_czech.status);
    EXPECT_NE(std::string::npos, in_czech.err.find(lock + c.czech)) << in_czech.err;
    std::filesystem::remove(lock);
  }
  for (const std::string& name : Names(dir_.path())) {
    EXPECT_EQ(std::string::npos, name.find(".lock.")) << "the lock it made goes: " << name;
  }
}

// SIGHUP (a closed terminal: to the whole group) or SIGTERM while the editor is open: the editor
// ends, the tool ends by the signal, a changed text is kept and named by the next edit and
// check, nothing else is left.
TEST_F(Writers, EndsByTheSignalKeepingAChangedText) {
  struct Case { int signal; bool group; bool changed; };
  std::vector<Case> cases;
  for (const int signal : {SIGHUP, SIGTERM}) {
    for (const bool group : {false, true}) {
      for (const bool changed : {false, true}) cases.push_back({signal, group, changed});
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.signal == SIGHUP ? "SIGHUP" : "SIGTERM") +
                 (c.group ? " to the group" : " to the tool") + (c.changed ? ", changed" : ""));
    std::filesystem::remove_all(state_ + "/pripomen");
    std::filesystem::remove(dir_.At("editor.pid"));
    // The tool leads its process group (RunTool starts it in a session of its own).
    const std::string editor = Editor(
        "signal.sh", std::string(c.changed ? "printf 'Eva\\n' >> \"$1\"\n" : "") +
                         "echo $$ > " + dir_.At("editor.pid") + "\n"
                         "read -r _ _ _ _ group _ < /proc/$$/stat\n" +
                         "kill -" + std::to_string(c.signal) + " " + (c.group ? "-" : "") +
                         "$group\nexec sleep 30\n");
    const ToolOutcome outcome = RunTool(Launch({"edit", list_}, editor));
    EXPECT_FALSE(outcome.exited) << outcome.err;
    EXPECT_EQ(c.signal, outcome.status);
    const pid_t editor_pid = std::stoi(ReadFileBytes(dir_.At("editor.pid")));
    EXPECT_NE(0, kill(editor_pid, 0)) << "the editor has ended";
    EXPECT_EQ(DosText({kJan}), ReadFileBytes(list_));
    EXPECT_EQ(std::set<std::string>{}, Names(temporary_)) << "no private copy left";
    EXPECT_EQ((std::set<std::string>{"editor.pid", "signal.sh", "tmp", "vyroci.txt"}),
              Names(dir_.path()))
        << "no lock left";
    const std::set<std::string> kept = KeptTexts();
    ASSERT_EQ(c.changed ? 1u : 0u, kept.size());
    if (!c.changed) continue;
    EXPECT_EQ(kJanText + "Eva\n", ReadFileBytes(*kept.begin()));
    for (const char* command : {"check", "edit"}) {
      const ToolOutcome next = RunTool(Launch({command, list_}));
      EXPECT_NE(std::string::npos, next.err.find("pripomen-list: an unsaved edit of " + list_ +
                                                 " from "))
          << next.err;
      EXPECT_NE(std::string::npos, next.err.find(" is kept in " + *kept.begin() + "\n"));
    }
  }
}

// Real editors at a real terminal, ended with the text typed and not saved: by SIGHUP to the
// whole group (the terminal closed) or SIGTERM to the tool. What they keep of the text (nano's
// FILE.save, vim's .FILE.swp) is moved to the state folder and named then, and by the next
// check and edit, in English and in Czech; the list is as it was, nothing is left behind.
TEST_F(Writers, KeepsWhatRealEditorsLeaveWhenEndedBySignals) {
  struct Case {
    const char* editor;
    const char* keys;       // typed once the editor shows its screen
    const char* shows;      // what the screen shows by then
    const char* kept_end;   // the end of the kept file's name
    const char* said;       // how the tool names it
    const char* czech;      // and in Czech
  };
  const Case kCases[] = {
      {"nano", "Eva 17.03.2005", " Exit", "_vyroci.txt.save",
       "nano's emergency save of your text is kept as ",
       "nouzové uložení vašeho textu z nana zůstává jako "},
      {"vim", "GoEva 17.03.2005\x1b", "1L", "_.vyroci.txt.swp",
       "vim's swap file is kept as ", "odkládací soubor vimu zůstává jako "},
  };
  for (const Case& c : kCases) {
    ASSERT_EQ(0, std::system((std::string("command -v ") + c.editor + " >/dev/null").c_str()))
        << c.editor << " is needed: scripts/test installs it";
    for (const int signal : {SIGHUP, SIGTERM}) {
      SCOPED_TRACE(std::string(c.editor) + (signal == SIGHUP ? ", SIGHUP to the group"
                                                              : ", SIGTERM to the tool"));
      std::filesystem::remove_all(state_ + "/pripomen");
      // The tool leads its session; the editor runs in its group. The signal comes once what
      // is typed has reached the editor (it shows the typed name).
      const std::string editor = Editor(
          "real.sh", std::string("read -r _ _ _ _ group session _ < /proc/$$/stat\n") +
                         "(sleep 2; kill -" + std::to_string(signal) + " " +
                         (signal == SIGHUP ? "-$group" : "$session") + ") &\n" +
                         "exec " + c.editor + " \"$1\"\n");
      ToolLaunch launch = Launch({"edit", list_}, editor);
      launch.env.push_back({"TERM", "xterm"});
      launch.input_from_terminal = true;
      launch.output_to_terminal = true;
      launch.typed = c.keys;
      launch.type_when = c.shows;
      const ToolOutcome outcome = RunTool(launch);
      EXPECT_FALSE(outcome.exited) << outcome.err;
      EXPECT_EQ(signal, outcome.status);
      EXPECT_EQ(DosText({kJan}), ReadFileBytes(list_));
      EXPECT_EQ(std::set<std::string>{}, Names(temporary_)) << "nothing left in the temporary folder";
      std::string kept;
      for (const std::string& path : KeptTexts()) {
        if (path.size() > std::strlen(c.kept_end) &&
            path.compare(path.size() - std::strlen(c.kept_end), std::string::npos, c.kept_end) == 0) {
          kept = path;
        }
      }
      ASSERT_NE("", kept) << outcome.err << outcome.screen;
      EXPECT_NE(std::string::npos, ReadFileBytes(kept).find("Eva 17.03.2005")) << "what was typed";
      EXPECT_NE(std::string::npos, outcome.err.find(c.said + kept)) << outcome.err;
      if (std::string(c.editor) == "vim") {
        EXPECT_NE(std::string::npos, outcome.err.find(kept + "; `vim -r` reads it\n"));
        // And vim reads it: the typed line comes back.
        const std::string recovered = dir_.At("recovered.txt");
        ASSERT_EQ(0, std::system(("cd " + dir_.path() + " && HOME=" + dir_.path() +
                                  " vim -u NONE -es -r '" + kept + "' -c 'w! " + recovered +
                                  "' -c 'qa!' </dev/null >/dev/null 2>&1; true").c_str()));
        EXPECT_NE(std::string::npos, ReadFileBytes(recovered).find("Eva 17.03.2005"));
        std::filesystem::remove(recovered);
      }
      for (const bool czech : {false, true}) {
        for (const char* command : {"check", "edit"}) {
          ToolLaunch next_launch = Launch({command, list_});
          if (czech) next_launch.env.push_back({"LANGUAGE", "cs"});
          const ToolOutcome next = RunTool(next_launch);
          EXPECT_NE(std::string::npos,
                    next.err.find(czech ? "pripomen-list: z úpravy " + list_ + " z "
                                        : "pripomen-list: from an edit of " + list_ + " on "))
              << next.err;
          EXPECT_NE(std::string::npos, next.err.find((czech ? c.czech : c.said) + kept))
              << next.err;
        }
      }
    }
  }
}

// Ended where it can clean nothing up: killed (kill -9) while the editor runs, or at any step of
// writing before the list is replaced. The next check names the text (moved out of the
// temporary folder to the state folder) and so does the next edit, in Czech too.
TEST_F(Writers, NamesTheTextOfAnEditKilledBeforeTheReplace) {
  const std::string kill_tool = Editor(
      "kill.sh", "printf '%s' '" + kEvaText + "' >> \"$1\"\n"
                 "read -r _ _ _ _ _ session _ < /proc/$$/stat\nkill -9 $session\n");
  const std::string append =
      Editor("append.sh", "printf '%s' '" + kEvaText + "' >> \"$1\"\n");
  for (const char* step : {"", "created", "written", "synced", "locked", "kept"}) {
    SCOPED_TRACE(*step == '\0' ? std::string("kill -9 while the editor runs")
                               : std::string("killed at the write step ") + step);
    std::filesystem::remove_all(state_ + "/pripomen");
    dir_.Write("vyroci.txt", DosText({kJan}));
    ToolLaunch launch = Launch({"edit", list_}, *step == '\0' ? kill_tool : append);
    if (*step != '\0') {
      launch.binary = PRIPOMEN_LIST_STOPPING_BINARY;
      launch.env.push_back({"PRIPOMEN_LIST_STOP_AT", step});
    }
    const ToolOutcome outcome = RunTool(launch);
    EXPECT_FALSE(outcome.exited) << outcome.err;
    EXPECT_EQ(SIGKILL, outcome.status);
    EXPECT_EQ(DosText({kJan}), ReadFileBytes(list_));
    ASSERT_EQ(1u, Names(temporary_).size()) << "the folder is left, with the text";

    const ToolOutcome checked = RunTool(Launch({"check", list_}));
    EXPECT_NE(std::string::npos,
              checked.err.find("pripomen-list: an edit of " + list_ +
                               " was ended before it could keep your text; what it left in " +
                               temporary_ + "/pripomen-"))
        << checked.err;
    EXPECT_EQ(std::set<std::string>{}, Names(temporary_));
    const std::set<std::string> kept = KeptTexts();
    ASSERT_EQ(1u, kept.size()) << checked.err;
    EXPECT_EQ(kJanText + kEvaText, ReadFileBytes(*kept.begin()));
    EXPECT_NE(std::string::npos, checked.err.find("pripomen-list: an unsaved edit of " + list_ +
                                                  " from "));
    EXPECT_NE(std::string::npos, checked.err.find(" is kept in " + *kept.begin() + "\n"));
    ToolLaunch czech = Launch({"edit", list_});
    czech.env.push_back({"LANGUAGE", "cs"});
    const ToolOutcome edited = RunTool(czech);
    EXPECT_NE(std::string::npos, edited.err.find("pripomen-list: neuložená úprava " + list_ +
                                                 " z "))
        << edited.err;
    EXPECT_NE(std::string::npos, edited.err.find(" zůstává v " + *kept.begin() + "\n"));
    // What the killed writer left beside the list goes with the next write.
    for (const std::string& name : Names(dir_.path())) {
      if (name.find("vyroci.txt.") == 0) std::filesystem::remove_all(dir_.At(name));
    }
  }
}

// Where the state folder cannot be made, the text stays in the private copy, which is named.
TEST_F(Writers, KeepsThePrivateCopyWhereNoStateFolderCanBeMade) {
  dir_.Write("not-a-folder", "");
  ToolLaunch launch = Launch({"edit", list_}, Editor("break.sh", "printf 'Eva\\tNov\\n' >> \"$1\"\n"));
  launch.env[2].second = dir_.At("not-a-folder");
  const ToolOutcome outcome = RunTool(launch);
  EXPECT_EQ(1, outcome.status);
  const std::string said = " is kept as it was; your text is kept in ";
  const size_t at = outcome.err.find(said);
  ASSERT_NE(std::string::npos, at) << outcome.err;
  const size_t start = at + said.size();
  const std::string path = outcome.err.substr(start, outcome.err.find('\n', start) - start);
  EXPECT_EQ(0u, path.find(temporary_ + "/pripomen-")) << "the private copy, kept";
  EXPECT_EQ(kJanText + "Eva\tNov\n", ReadFileBytes(path));
  EXPECT_EQ(DosText({kJan}), ReadFileBytes(list_));
}

// Another user renames their own folder and file into the temporary folder while the editor is
// open; or a link is planted where the copy is read back: the tool reads none of it. A
// temporary folder anyone may write in (0777, no sticky bit) is not used at all: the edit is
// made in the user's own state folder, said once, and the attacker finds nothing to swap.
TEST_F(Writers, ReadsBackOnlyTheCopyItMade) {
  dir_.Write("mallory.txt", Born("Mallory", "01.01.70") + "\n");
  chmod(dir_.At("mallory.txt").c_str(), 0644);
  const std::string link = Editor("link.sh", "ln -sf " + dir_.At("mallory.txt") + " \"$1\"\n");
  const ToolOutcome linked = RunTool(Launch({"edit", list_}, link));
  EXPECT_EQ(2, linked.status);
  EXPECT_NE(std::string::npos, linked.err.find("is no longer the one made for you")) << linked.err;
  EXPECT_EQ(DosText({kJan}), ReadFileBytes(list_));

  if (geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  const std::string shared = dir_.At("shared");
  ASSERT_EQ(0, mkdir(shared.c_str(), 0777));
  ASSERT_EQ(0, chmod(shared.c_str(), 0777));
  chmod(dir_.path().c_str(), 0755);
  // As nobody, while the editor waits: every folder there renamed away and one of the
  // attacker's put in its place, holding the attacker's text; then the user adds a line.
  const std::string attack = Editor(
      "attack.sh",
      "setpriv --reuid=65534 --regid=65534 --clear-groups sh -c '\n"
      "  cd " + shared + " || exit 1\n"
      "  for d in pripomen-*; do\n"
      "    cp " + dir_.At("mallory.txt") + " planted.txt; mv -f planted.txt \"$d/vyroci.txt\"\n"
      "    mv \"$d\" \"$d.gone\" && mkdir \"$d\" && cp " + dir_.At("mallory.txt") + " \"$d/vyroci.txt\"\n"
      "  done' 2>/dev/null\n"
      "printf '%s' '" + kEvaText + "' >> \"$1\"\n");
  for (const bool czech : {false, true}) {
    SCOPED_TRACE(czech ? "in Czech" : "in English");
    dir_.Write("vyroci.txt", DosText({kJan}));
    ToolLaunch launch = Launch({"edit", list_}, attack);
    launch.env[0].second = shared;
    if (czech) launch.env.push_back({"LANGUAGE", "cs"});
    const ToolOutcome attacked = RunTool(launch);
    EXPECT_EQ(0, attacked.status) << attacked.err;
    EXPECT_NE(std::string::npos,
              attacked.err.find(czech ? "pripomen-list: do dočasné složky " + shared +
                                            " mohou zapisovat i jiní uživatelé; text k úpravě "
                                            "vzniká místo toho v " + state_ + "/pripomen/editing\n"
                                      : "pripomen-list: other users may write in the temporary "
                                        "folder " + shared + "; the text to edit is made in " +
                                            state_ + "/pripomen/editing instead\n"))
        << attacked.err;
    EXPECT_EQ(DosText({kJan, kEva}), ReadFileBytes(list_)) << "the user's text, not the attacker's";
    EXPECT_EQ(std::set<std::string>{"planted.txt"}, Names(shared))
        << "only the attacker's file, with no folder of the edit's to put it in";
    EXPECT_EQ(std::set<std::string>{}, Names(state_ + "/pripomen/editing")) << "the folder goes";
  }
}

// A list with a named user's entry in its access list comes back with it, and with no wider
// group bits; an attribute is kept too.
TEST_F(Writers, KeepsTheAccessListAndAttributes) {
  if (std::system(("setfacl -m u:1003:rw- " + list_ + " 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "the file system here has no ACLs";
  }
  ASSERT_EQ(0, std::system(("setfacl -m g::r--,m::rw- " + list_).c_str()));
  const bool attributes =
      std::system(("setfattr -n user.pripomen -v kept " + list_ + " 2>/dev/null").c_str()) == 0;
  dir_.Write("new.txt", kJanText + "Eva\n");
  const ToolOutcome outcome = RunTool(Launch({"import", dir_.At("new.txt"), "-o", list_}));
  EXPECT_EQ(0, outcome.status) << outcome.err;
  EXPECT_EQ("pripomen-list: wrote " + list_ + ": 1 added, 1 already there; the old list is " +
                list_ + "~\n",
            outcome.err);
  dir_.Write("acl.sh", "getfacl -cnp \"$1\" > \"$2\"\n");
  ASSERT_EQ(0, std::system(("sh " + dir_.At("acl.sh") + " " + list_ + " " + dir_.At("acl")).c_str()));
  EXPECT_EQ("user::rw-\nuser:1003:rw-\ngroup::r--\nmask::rw-\nother::r--\n\n",
            ReadFileBytes(dir_.At("acl")));
  if (attributes) {
    ASSERT_EQ(0, std::system(("getfattr --absolute-names --only-values -n user.pripomen " + list_ + " > " +
                              dir_.At("attribute"))
                                 .c_str()));
    EXPECT_EQ("kept", ReadFileBytes(dir_.At("attribute")));
  }
}

TEST_F(Writers, SaysWhatOfTheOwnerItCouldNotGive) {
  if (geteuid() != 0) GTEST_SKIP() << "a list of another user's needs root to make";
  ASSERT_EQ(0, chmod(dir_.path().c_str(), 0777));
  ASSERT_EQ(0, chown(list_.c_str(), 1003, 1003));
  ASSERT_EQ(0, chmod(list_.c_str(), 0664));
  dir_.Write("new.txt", kJanText + "Eva\n");
  chmod(dir_.At("new.txt").c_str(), 0644);
  ToolLaunch launch = Launch({"import", dir_.At("new.txt"), "-o", list_});
  launch.unprivileged = true;
  const ToolOutcome outcome = RunTool(launch);
  EXPECT_EQ(0, outcome.status) << outcome.err;
  EXPECT_EQ("pripomen-list: " + list_ + ": the new list is yours: only root may give it its old "
            "owner\npripomen-list: " + list_ + ": the new list has your group, not the old "
            "one's; that group may do no more with it than others may\npripomen-list: wrote " +
                list_ + ": 1 added, 1 already there; the old list is " + list_ + "~\n",
            outcome.err);
  struct stat status;
  ASSERT_EQ(0, stat(list_.c_str(), &status));
  EXPECT_EQ(65534u, status.st_uid);
  EXPECT_EQ(0644u, status.st_mode & 07777) << "the group no wider than others were";
  chmod(dir_.path().c_str(), 0755);
}

TEST_F(Writers, EditsListsOfAnyNameTheSystemTakes) {
  const std::string longest = std::string(251, 'v') + ".txt";  // 255 bytes, the limit
  struct Case { std::string name; std::string backup; std::vector<std::string> args; const char* why; };
  const Case kCases[] = {
      {std::string(246, 'v') + ".txt", std::string(246, 'v') + ".txt~", {},
       "250 bytes: the temporary names are cut to fit"},
      {longest, std::string(250, 'v') + ".txt~", {}, "255: LIST~ is cut before its extension"},
      {"-x.txt", "-x.txt~", {"--"}, "a name like an option, after --"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    dir_.Write(c.name, DosText({kJan}));
    std::vector<std::string> args = {"edit"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back(c.name);
    ToolLaunch launch =
        Launch(args, Editor("append.sh", std::string("cat >> \"$1\" <<'EOF'\n") + kEvaText + "EOF\n"));
    launch.cwd = dir_.path();
    const ToolOutcome outcome = RunTool(launch);
    EXPECT_EQ(0, outcome.status) << outcome.err;
    EXPECT_EQ("pripomen-list: wrote " + c.name + "; the old list is " + c.backup + "\n", outcome.err);
    EXPECT_EQ(DosText({kJan, kEva}), ReadFileBytes(dir_.At(c.name)));
    EXPECT_EQ(DosText({kJan}), ReadFileBytes(dir_.At(c.backup)));
  }
  std::filesystem::create_symlink("loop.txt", dir_.At("loop.txt"));
  for (const char* command : {"edit", "check", "export"}) {
    SCOPED_TRACE(command);
    ToolLaunch launch = Launch({command, "loop.txt"});
    launch.cwd = dir_.path();
    const ToolOutcome outcome = RunTool(launch);
    EXPECT_EQ(2, outcome.status);
    EXPECT_NE(std::string::npos, outcome.err.find("too many levels of symbolic links")) << outcome.err;
  }
}

// A text file is streamed into the list, its own too (with --replace); refused, it writes
// nothing and shows the first 50 reasons and how many more there are.
TEST_F(Writers, ImportsTextAPieceAtATime) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += Born("Eva", "17.03.2005") + "\r\n";
  dir_.Write("vyroci.txt", text);
  const ToolOutcome own = RunTool(Launch({"import", list_, "-o", list_, "--replace"}));
  EXPECT_EQ(0, own.status) << own.err;
  std::string list;
  for (int i = 0; i < 20000; ++i) list += PaddedName("Eva") + "17.03.2005\r\n";
  EXPECT_EQ(list, ReadFileBytes(list_)) << "read whole before it took the list's place";
  std::string broken;
  for (int i = 0; i < 70; ++i) broken += "Eva\tNov\n";
  dir_.Write("broken.txt", broken);
  const ToolOutcome refused = RunTool(Launch({"import", dir_.At("broken.txt"), "-o", list_}));
  EXPECT_EQ(1, refused.status);
  EXPECT_NE(std::string::npos,
            refused.err.find("pripomen-list: " + dir_.At("broken.txt") +
                             ":50:4: a tab: columns count characters, so use blanks\n"
                             "pripomen-list: and 20 more\npripomen-list: nothing written\n"))
      << refused.err;
  EXPECT_EQ(std::string::npos, refused.err.find(":51:4:"));
  EXPECT_EQ(list, ReadFileBytes(list_));
  EXPECT_EQ((std::set<std::string>{"broken.txt", "tmp", "vyroci.txt", "vyroci.txt~"}),
            Names(dir_.path()));
}

// What standard input gives is read more than once (a vCard without CRs is first read through to
// tell it from a list's text), and the list and the notes may be longer than memory should
// hold: each goes through a private temporary file, gone at the end.
TEST_F(Writers, SpoolsWhatCanBeReadOnlyOnce) {
  const int contacts = 40000;
  std::string book;
  for (int i = 0; i < contacts; ++i) {
    book += "BEGIN:VCARD\nVERSION:3.0\nFN:Petr Nov\u00E1k\nBDAY:1980-06-28\nEND:VCARD\n";
  }
  dir_.Write("book.vcf", book);
  const ToolOutcome piped = RunTool([&] {
    ToolLaunch launch = Launch({"import", "-"});
    launch.input = book;
    return launch;
  }());
  ASSERT_EQ(0, piped.status) << piped.err.substr(0, 300);
  const std::string line = Anniversary("Petr Nov\xA0k", "28.06.80", "22.02.00") + "\r\n";
  ASSERT_EQ(line.size() * contacts, piped.out.size());
  EXPECT_EQ(0u, piped.out.find(line + line));
  const ToolOutcome named =
      RunTool(Launch({"import", dir_.At("book.vcf"), "-o", list_, "--replace"}));
  ASSERT_EQ(0, named.status) << named.err.substr(0, 300);
  EXPECT_EQ(piped.out, ReadFileBytes(list_));
  // Each contact is noted, in order, then the summary: the same whichever way the book came.
  const std::string note = ": Petr Nov\u00E1k: name day 22.02, in the calendar also 29.06 (--name-day "
                           "Petr=29.06 takes that for every Petr)\n";
  std::string from_file;
  std::string from_input;
  for (int i = 0; i < contacts; ++i) {
    const std::string at = ":" + std::to_string(5 * i + 3);
    from_file += "pripomen-list: " + dir_.At("book.vcf") + at + note;
    from_input += "pripomen-list: standard input" + at + note;
  }
  const std::string summary = "pripomen-list: 40000 contacts taken, 0 skipped\n";
  EXPECT_TRUE(named.err == from_file + summary + "pripomen-list: wrote " + list_ +
                               ": 40000 in all, the list replaced; the old list is " + list_ +
                               "~\n")
      << named.err.substr(named.err.size() - 300);
  EXPECT_TRUE(piped.err == from_input + summary) << piped.err.substr(0, 300);
  EXPECT_TRUE(std::filesystem::is_empty(temporary_)) << "a spool left behind";
}

// What waits in a spool has no name anywhere: a tool ended midway (here by SIGPIPE, as
// `| head` ends it) leaves nothing in the temporary folder; one that cannot be written to costs
// memory, not the import; a pipe that never ends is not copied without end.
TEST_F(Writers, SpoolsLeaveNothingBehindAndNeedNoTemporaryFolder) {
  std::string book;
  for (int i = 0; i < 40000; ++i) {
    book += "BEGIN:VCARD\nVERSION:3.0\nFN:Jan Nov\u00E1k\nBDAY:1960-05-01\nEND:VCARD\n";
  }
  dir_.Write("book.vcf", book);
  ToolLaunch cut;
  cut.binary = "/bin/sh";
  cut.args = {"-c", "cat \"$1\" | \"$0\" import - | head -c 10", PRIPOMEN_LIST_BINARY,
              dir_.At("book.vcf")};
  cut.env = {{"TMPDIR", temporary_}};
  const ToolOutcome ended = RunTool(cut);
  EXPECT_EQ(10u, ended.out.size());
  EXPECT_TRUE(std::filesystem::is_empty(temporary_)) << "a spool left behind";

  ToolLaunch nowhere = Launch({"import", "-"});
  nowhere.env = {{"TMPDIR", dir_.At("no such folder")}};
  nowhere.input = book;
  const ToolOutcome held = RunTool(nowhere);
  EXPECT_EQ(0, held.status) << held.err.substr(0, 200);
  EXPECT_EQ(40000 * (kJan.size() + 2), held.out.size());

  // A GiB copied takes the slow sanitizer build too long for the runner's limit.
  if (PRIPOMEN_SANITIZED) return;
  const ToolOutcome endless = RunTool(Launch({"import", "/dev/zero"}));
  EXPECT_EQ(2, endless.status);
  EXPECT_EQ("pripomen-list: /dev/zero: more than 1024 MiB, as much as is taken from standard "
            "input or a pipe; name the file itself\n",
            endless.err);
  EXPECT_TRUE(std::filesystem::is_empty(temporary_));
}

// Inputs are opened one at a time, however many are named.
TEST_F(Writers, ImportsMoreFilesThanItMayHoldOpen) {
  std::vector<std::string> args = {"import"};
  std::string want;
  for (int i = 0; i < 40; ++i) {
    const std::string name = "card" + std::to_string(i) + ".vcf";
    dir_.Write(name, "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Jan Nov\u00E1k\r\nBDAY:1960-05-01\r\n"
                     "END:VCARD\r\n");
    args.push_back(dir_.At(name));
    want += kJan + "\r\n";
  }
  ToolLaunch launch = Launch(args);
  launch.open_files_limit = 16;
  const ToolOutcome outcome = RunTool(launch);
  EXPECT_EQ(0, outcome.status) << outcome.err;
  EXPECT_EQ(want, outcome.out);
}

// Address books as exporters write them: files joined, each with its BOM; UTF-16.
TEST_F(Writers, ImportsEveryCardOfJoinedAndUtf16Files) {
  const std::string card = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Jan Nov\u00E1k\r\nBDAY:1960-05-01\r\nEND:VCARD\r\n";
  const std::string bom = "\xEF\xBB\xBF";
  const ToolOutcome joined = RunTool([&] {
    ToolLaunch launch = Launch({"import", "-"});
    launch.input = bom + card + bom + card;
    return launch;
  }());
  EXPECT_EQ(0, joined.status) << joined.err;
  EXPECT_EQ(DosText({kJan, kJan}), joined.out);
  EXPECT_EQ("pripomen-list: 2 contacts taken, 0 skipped\n", joined.err);
  for (const bool big_endian : {false, true}) {
    SCOPED_TRACE(big_endian ? "UTF-16 BE" : "UTF-16 LE");
    std::u16string units;
    for (char32_t c : std::u32string(U"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Jan Nov\u00E1k\r\nBDAY:1960-05-01\r\nEND:VCARD\r\n")) {
      units += static_cast<char16_t>(c);
    }
    std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : units) {
      const char high = static_cast<char>(unit >> 8);
      const char low = static_cast<char>(unit & 0xFF);
      bytes += big_endian ? high : low;
      bytes += big_endian ? low : high;
    }
    dir_.Write("utf16.vcf", bytes);
    const ToolOutcome outcome = RunTool(Launch({"import", dir_.At("utf16.vcf")}));
    EXPECT_EQ(0, outcome.status) << outcome.err;
    EXPECT_EQ(DosText({kJan}), outcome.out);
  }
  // A long name is cut, and told in a line, not in all its length; a name of 50 MB (5 MB in the
  // slow sanitizer build) is no name, and its card is left out, the next one read.
  const size_t size = PRIPOMEN_SANITIZED ? size_t{5} << 20 : size_t{50} << 20;
  const std::string next =
      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Eva\r\nBDAY:1975-12-03\r\nEND:VCARD\r\n";
  dir_.Write("huge.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + std::string(size, 'x') +
                             "\r\nBDAY:1960-05-01\r\nEND:VCARD\r\n" + next);
  const ToolOutcome huge = RunTool(Launch({"import", dir_.At("huge.vcf")}));
  EXPECT_EQ(0, huge.status) << huge.err.substr(0, 300);
  EXPECT_EQ(0u, huge.err.find("pripomen-list: " + dir_.At("huge.vcf") + ":3: a name of " +
                              (PRIPOMEN_SANITIZED ? "5" : "52") +
                              " MB; no name is that long, the card is left out\n"))
      << huge.err.substr(0, 300);
  EXPECT_EQ(0u, huge.out.find("Eva ")) << huge.out.substr(0, 100);
  dir_.Write("long.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + std::string(60000, 'x') +
                             "\r\nBDAY:1960-05-01\r\nEND:VCARD\r\n");
  const ToolOutcome cut = RunTool(Launch({"import", dir_.At("long.vcf")}));
  EXPECT_EQ(0, cut.status) << cut.err.substr(0, 300);
  EXPECT_LT(cut.err.size(), 600u);
  EXPECT_EQ(std::string::npos, cut.err.find(std::string(61, 'x'))) << "a name shown whole";
  EXPECT_NE(std::string::npos, cut.err.find("the name \"" + std::string(60, 'x') + "\u2026\" is cut to \"" +
                                            std::string(17, 'x') + ".\""))
      << cut.err.substr(0, 300);
  EXPECT_EQ(0u, cut.out.find(std::string(17, 'x') + ". ")) << cut.out.substr(0, 100);
}

}  // namespace
