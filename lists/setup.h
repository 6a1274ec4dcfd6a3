// setup: the lists' folder with the calendar and an empty list, and the log-in hooks.
#pragma once

#include <string>

namespace lists {

class Reporter;  // lists/reporter.h

struct SetupOptions {
  std::string dir;        // "" for the system's default folder (platform::DefaultListFolder)
  bool at_login = false;  // the desktop's log-in hook, running notify on dir
  bool shell = false;     // a guarded line in ~/.profile running pripomen at a terminal log-in
  bool remove = false;    // take the hooks away instead; the lists stay
  // With remove: the log-in hook of every user that runs this program (the uninstaller's), as
  // far as this process reaches them, rather than the user's own.
  bool all_users = false;
};

// Does what options ask, saying one line a file what it did (made, kept, replaced, removed);
// what is already as asked stays as it is, so a second run changes nothing. Never writes over
// a list, or over a hook that setup did not make. Returns the exit status.
int SetupCommand(const SetupOptions& options, Reporter& reporter);

// The line setup puts in a shell's profile to run pripomen on dir at a terminal log-in only,
// marked so that setup finds it again.
std::string ProfileLine(const std::string& pripomen, const std::string& dir);

// The profile without the lines setup put there; the rest byte for byte.
std::string WithoutProfileLines(const std::string& profile);

}  // namespace lists
