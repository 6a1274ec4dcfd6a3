// Runs one program for a test and waits for it: every test that starts a process starts it here.
// The child gets a session of its own, so a timeout kills it and whatever it started.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Wine, which runs a Windows program.
inline constexpr char kWine[] = "/usr/lib/wine/wine64";

struct Child {
  std::vector<std::string> argv;  // argv[0] is a path, or a name looked up in PATH
  bool wine = false;              // argv[0] is a Windows program, run by Wine
  std::string cwd;                // "" for the test's own

  // The environment: the test's own, or none, then unset, then set.
  bool clear_env = false;
  std::vector<std::string> unset;
  std::vector<std::pair<std::string, std::string>> set;

  // "YYYY-MM-DD": libfaketime preloaded into the program alone, at noon; "" for the real date.
  std::string date;

  // Standard input: no file, /dev/null, these bytes through a pipe, a file, or the terminal.
  enum class In { kClosed, kNull, kBytes, kFile, kTerminal } in = In::kNull;
  std::string input;  // the bytes, or the file's path

  // Standard output: a pipe read here, closed, /dev/full, a pipe nobody reads, the terminal, a
  // file made or emptied (out_file), or the test's own.
  enum class Out { kPipe, kClosed, kFull, kNoReader, kTerminal, kFile, kInherit };
  Out out = Out::kPipe;
  std::string out_file;
  // Standard error: a pipe read here, the terminal, or the test's own (kPipe, kTerminal, kInherit).
  Out err = Out::kPipe;

  // A pseudo-terminal as the controlling terminal, of this size.
  bool terminal = false;
  unsigned short columns = 80;
  unsigned short rows = 25;
  std::string typed;     // typed at the terminal, all at once, as it starts
  std::string type_when;  // "": typed at the start; else once the terminal has shown this
  bool hang_up = false;  // close the terminal's master once the first output arrives

  bool as_nobody = false;       // as the user nobody when the tests run as root
  long file_size_limit = -1;    // the largest file it may write (ulimit -f), or -1
  long open_files_limit = -1;   // how many files it may hold open (ulimit -n), or -1
  // Done once the program has ended, without waiting for the ends of its pipes: what it started
  // may hold them long after (Wine's own processes).
  bool until_exit = false;
  int timeout_seconds = 20;     // then its process group is killed and the test fails
};

struct Ended {
  bool exited = false;   // false: ended by a signal
  int status = -1;       // exit status, or the signal's number
  std::string out;       // what reached standard output, where it was a pipe read here
  std::string err;       // what reached standard error, likewise
  std::string screen;    // what reached the terminal, as its master reads it
  long max_rss_kib = 0;  // the program's peak resident memory
};

Ended RunChild(const Child& child);

// The faketime library itself, not its wrapper command (which keeps a file of its own open), or
// "" when this machine has none.
std::string FaketimeLibrary();

// Removes libfaketime's files of processes that have ended, whoever's they were: a stale pair
// whose number a new process gets makes libfaketime fail there. Those of processes still running
// stay.
void RemoveEndedFaketimeFiles();

// The built program at binary, copied once where any user can run it: the build may lie in a
// folder only its owner can enter, so a copy in an open temporary directory serves.
std::string CopyForAnyUser(const std::string& binary);
