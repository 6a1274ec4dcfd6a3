// Runs the built pripomen-list as a user would: arguments, standard input, environment, and a
// pseudo-terminal to answer its questions when one is wanted.
#pragma once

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
  std::string typed;              // typed at the terminal, all at once
  long file_size_limit = -1;      // the largest file it may write, in bytes (ulimit -f), or -1
  bool unprivileged = false;      // run as nobody when the tests run as root (binary "" only)
};

// How the tool ended and what it wrote, as the runner tells any program's.
using ToolOutcome = Ended;

// Runs the tool and waits for it, at most 20 seconds. VISUAL and EDITOR are unset unless env
// sets them; LC_ALL is C.UTF-8.
ToolOutcome RunTool(const ToolLaunch& launch);

// A step of a safe write at which the stopping build of the tool kills itself, and what the kill
// leaves there.
struct KillStep {
  const char* step;  // its PRIPOMEN_LIST_STOP_AT
  bool replaced;     // the new list is in place
  bool kept;         // the old one is kept as LIST~
};

// Every step, in the order the write takes them.
extern const KillStep kKillSteps[6];

// Expects at list what a kill at step leaves: the new list once it is in place, else the old one
// (or none where there was none), and the old one as list~ once it is kept.
void ExpectLeftByKill(const std::string& list, const KillStep& step, bool existing,
                      const std::string& old_list, const std::string& new_list);
