// Runs the built pripomen-list as a user would: arguments, standard input, environment, and a
// pseudo-terminal to answer its questions when one is wanted.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/run_program.h"

struct ToolLaunch {
  std::vector<std::string> args;  // after the program's name
  std::string binary;             // "" for the shipped pripomen-list of this build
  std::string input;              // standard input
  std::string cwd;                // "" for the test's own
  std::vector<std::pair<std::string, std::string>> env;  // set for the run
  bool terminal = false;          // a pseudo-terminal as the controlling terminal
  bool output_to_terminal = false;  // standard output is that terminal too
  bool input_from_terminal = false;  // standard input is that terminal too
  std::string typed;              // typed at the terminal, all at once
  std::string type_when;          // "": typed at the start; else once the terminal shows this
  long file_size_limit = -1;      // the largest file it may write, in bytes (ulimit -f), or -1
  long open_files_limit = -1;     // how many files it may hold open (ulimit -n), or -1
  bool unprivileged = false;      // run as nobody when the tests run as root (binary "" only)
  std::string date;               // "YYYY-MM-DD" through libfaketime (no editor may run), or ""
};

// How the tool ended and what it wrote, as the runner tells any program's.
using ToolOutcome = Ended;

// Runs the tool and waits for it, at most 20 seconds. VISUAL and EDITOR are unset unless env
// sets them, and so is LANGUAGE; LC_ALL is C.UTF-8; XDG_STATE_HOME and HOME are a scratch folder
// of the run's own, removed after it, unless env sets them.
ToolOutcome RunTool(const ToolLaunch& launch);

// Kills a safe write of new_list at each of its steps, over old_list and where no list was, and
// expects the list whole each time: the old one until the new one is in place, and the old one
// as LIST~ once it is kept. kill(step, list) runs the tool's stopping build so that it writes the
// list at path list and kills itself at step (its PRIPOMEN_LIST_STOP_AT); after(list), where
// given, then looks at what the kill left.
void ExpectEveryKillLeavesAWholeList(
    const std::string& old_list, const std::string& new_list,
    const std::function<void(const std::string& step, const std::string& list)>& kill,
    const std::function<void(const std::string& list)>& after = nullptr);
