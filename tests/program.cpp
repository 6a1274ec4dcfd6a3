/*
 * Turns a Launch, which describes a run of the program in the tests' terms, into the Child that
 * RunChild starts. The command comes first, then its arguments, the environment and the streams.
 * RunChild's result goes back to the caller as it is. A launch with both a shell command and a
 * date is refused before anything starts.
 */
#include "tests/program.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/run_program.h"

bool HaveFaketime() { return !FaketimeLibrary().empty(); }

Launch LaunchOn(const std::string& folder, const std::string& date) {
  Launch launch;
  launch.date = date;
  launch.args = {folder};
  return launch;
}

Outcome RunProgram(const Launch& launch) {
  Outcome outcome;
  if (!launch.shell.empty() && !launch.date.empty()) {
    ADD_FAILURE() << "a shell command takes no date: libfaketime would be preloaded into it";
    return outcome;
  }
  const bool drop_root = launch.unprivileged && geteuid() == 0;
  // As nobody, the program is run from the copy that CopyForAnyUser makes.
  const std::string binary =
      drop_root ? CopyForAnyUser(PRIPOMEN_BINARY) : std::string(PRIPOMEN_BINARY);
  Child child;
  child.argv = {binary};
  if (!launch.shell.empty()) {
    // After the command, sh takes the next argument as $0; "sh" fills that place, so launch.args
    // begin at $1.
    child.argv = {"/bin/sh", "-c", launch.shell, "sh"};
    child.set.emplace_back("PRIPOMEN", binary);
  }
  // Appended after the command is chosen, since choosing a shell replaces the whole of argv.
  child.argv.insert(child.argv.end(), launch.args.begin(), launch.args.end());
  child.date = launch.date;
  child.cwd = launch.cwd;
  child.as_nobody = launch.unprivileged;
  child.file_size_limit = launch.file_size_limit;
  child.set.emplace_back("LC_ALL", launch.locale);
  if (!launch.locpath.empty()) child.set.emplace_back("LOCPATH", launch.locpath);
  child.set.emplace_back("TZ", "UTC");
  // As in a login session: the terminal is standard input and error too, so it stays open.
  child.terminal = launch.terminal;
  child.columns = launch.columns;
  child.hang_up = launch.hang_up;
  child.in = launch.terminal ? Child::In::kTerminal : Child::In::kNull;
  child.err = launch.terminal ? Child::Out::kTerminal : Child::Out::kPipe;
  switch (launch.out) {
    case Launch::Out::kPipe:
      child.out = Child::Out::kPipe;
      break;
    case Launch::Out::kClosed:
      child.out = Child::Out::kClosed;
      break;
    case Launch::Out::kFull:
      child.out = Child::Out::kFull;
      break;
    case Launch::Out::kTerminal:
      child.out = Child::Out::kTerminal;
      break;
    case Launch::Out::kFile:
      child.out = Child::Out::kFile;
      child.out_file = launch.out_file;
      break;
  }
  return RunChild(child);
}
