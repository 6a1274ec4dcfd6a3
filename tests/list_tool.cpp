#include "tests/list_tool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/fixture_dir.h"
#include "tests/run_program.h"

namespace {

// A step of a safe write, and what a kill there leaves.
struct KillStep {
  const char* step;
  bool replaced;  // the new list is in place
  bool kept;      // the old one is kept as LIST~
};

// In the order the write takes them: the old list is kept before the new one is renamed into
// place, so a kill between the two leaves the old text under both names.
const KillStep kKillSteps[] = {
    {"created", false, false}, {"written", false, false}, {"synced", false, false},
    {"locked", false, false},  {"kept", false, true},     {"renamed", true, true},
    {"done", true, true},
};

}  // namespace

void ExpectEveryKillLeavesAWholeList(
    const std::string& old_list, const std::string& new_list,
    const std::function<void(const std::string& step, const std::string& list)>& kill,
    const std::function<void(const std::string& list)>& after) {
  for (const bool existing : {true, false}) {
    for (const KillStep& c : kKillSteps) {
      if (!existing && std::string(c.step) == "kept") continue;  // nothing to keep
      SCOPED_TRACE(std::string(c.step) + (existing ? ", replacing a list" : ", a new list"));
      // New for each step, so that nothing left by one kill can affect the next.
      FixtureDir lists;
      if (existing) lists.Write("vyroci.txt", old_list);
      const std::string list = lists.At("vyroci.txt");
      kill(c.step, list);
      if (c.replaced) {
        EXPECT_EQ(new_list, ReadFileBytes(list));
      } else if (existing) {
        EXPECT_EQ(old_list, ReadFileBytes(list));
      } else {
        EXPECT_FALSE(std::filesystem::exists(list));
      }
      // A list written where none was has no old text, so LIST~ must be absent even after
      // "renamed" and "done".
      EXPECT_EQ(c.kept && existing, std::filesystem::exists(list + "~"));
      if (c.kept && existing) {
        EXPECT_EQ(old_list, ReadFileBytes(list + "~"));
      }
      // An empty function when the caller gave none; calling it then would throw.
      if (after) after(list);
    }
  }
}

ToolOutcome RunTool(const ToolLaunch& launch) {
  const bool drop_root = launch.unprivileged && geteuid() == 0;
  Child child;
  child.argv = {!launch.binary.empty() ? launch.binary
                : drop_root            ? CopyForAnyUser(PRIPOMEN_LIST_BINARY)
                                       : std::string(PRIPOMEN_LIST_BINARY)};
  child.argv.insert(child.argv.end(), launch.args.begin(), launch.args.end());
  child.cwd = launch.cwd;
  child.date = launch.date;
  child.in = launch.input_from_terminal ? Child::In::kTerminal : Child::In::kBytes;
  child.input = launch.input;
  child.terminal = launch.terminal || launch.output_to_terminal || launch.input_from_terminal;
  child.out = launch.output_to_terminal ? Child::Out::kTerminal : Child::Out::kPipe;
  child.typed = launch.typed;
  child.type_when = launch.type_when;
  child.file_size_limit = launch.file_size_limit;
  child.open_files_limit = launch.open_files_limit;
  child.as_nobody = drop_root;
  // Texts an edit keeps go to a state folder of the run's own unless the test names one: never
  // the user's.
  const char* temporary = std::getenv("TMPDIR");
  std::string state = std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") +
                      "/pripomen-state-XXXXXX";
  if (mkdtemp(state.data()) == nullptr) {
    ADD_FAILURE() << "mkdtemp";
    return {};
  }
  chmod(state.c_str(), 0777);  // a tool run as nobody keeps its texts there too
  // C.UTF-8 honours LANGUAGE: the tests speak the language they set, not the host's.
  child.unset = {"VISUAL", "EDITOR", "LANGUAGE"};
  // A command given no folder looks in ~/.pripomen: the home is an empty one, never the user's.
  child.set = {{"LC_ALL", "C.UTF-8"}, {"XDG_STATE_HOME", state}, {"HOME", state}};
  child.set.insert(child.set.end(), launch.env.begin(), launch.env.end());
  const ToolOutcome outcome = RunChild(child);
  std::error_code removed;
  std::filesystem::remove_all(state, removed);
  return outcome;
}
