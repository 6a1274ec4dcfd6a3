// Runs the built program as a user would: a real date through libfaketime, a terminal or none.
// The launch in pripomen's terms, run by RunChild.
#pragma once

#include <string>
#include <vector>

#include "tests/run_program.h"

struct Launch {
  std::vector<std::string> args;  // after the program's name
  std::string date;               // "YYYY-MM-DD" for libfaketime, or "" for the real date
  std::string cwd;                // "" for the test's own
  // Standard output: a pipe the test reads, closed, /dev/full, the terminal (with terminal), or
  // a file.
  enum class Out { kPipe, kClosed, kFull, kTerminal, kFile } out = Out::kPipe;
  std::string out_file;           // for Out::kFile: made or emptied, standard output goes there
  long file_size_limit = -1;      // the largest file the program may write (ulimit -f), or -1
  bool terminal = false;          // a pseudo-terminal as the controlling terminal, else none
  unsigned short columns = 80;    // the terminal's width
  bool hang_up = false;           // close the terminal's master once the first output arrives
  bool unprivileged = false;      // run as nobody when the tests run as root
  std::string locale = "C.UTF-8";
  std::string locpath;            // where the locale lies, when not among the system's
  // A sh -c command run in the program's place, finding it as "$PRIPOMEN", with args as $1...;
  // nothing is preloaded into it, so it takes no date.
  std::string shell;
};

// How the run ended and what it wrote, as the runner tells any program's.
using Outcome = Ended;

// A plain run of the program on the lists in folder at date (YYYY-MM-DD), for a test to shape
// further.
Launch LaunchOn(const std::string& folder, const std::string& date);

// Runs the program and waits for it, at most 20 seconds (then it is killed and the test fails).
Outcome RunProgram(const Launch& launch);

// True when this machine has libfaketime.
bool HaveFaketime();
