// Runs the built pripomen-list as a user would: arguments, standard input, environment, and a
// pseudo-terminal to answer its questions when one is wanted.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct ToolLaunch {
  std::vector<std::string> args;  // after the program's name
  std::string binary;             // "" for the shipped pripomen-list of this build
  std::string input;              // standard input
  std::string cwd;                // "" for the test's own
  std::vector<std::pair<std::string, std::string>> env;  // set for the run
  bool terminal = false;          // a pseudo-terminal as the controlling terminal
  bool output_to_terminal = false;  // standard output is that terminal too
  std::string typed;              // typed at the terminal, all at once
  std::string type_when;          // "": typed at the start; else once the terminal shows this
  long file_size_limit = -1;      // the largest file it may write, in bytes (ulimit -f), or -1
  bool unprivileged = false;      // run as nobody when the tests run as root (binary "" only)
};

struct ToolOutcome {
  bool exited = false;  // false: ended by a signal
  int status = -1;      // exit status, or the signal's number
  std::string out;      // standard output
  std::string err;      // standard error
  std::string screen;   // what reached the terminal
};

// Runs the tool and waits for it, at most 20 seconds. VISUAL and EDITOR are unset unless env
// sets them; LC_ALL is C.UTF-8; XDG_STATE_HOME is a scratch folder of the run's own, removed
// after it, unless env sets it.
ToolOutcome RunTool(const ToolLaunch& launch);
