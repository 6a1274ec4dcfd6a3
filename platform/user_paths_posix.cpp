/*
 * Finds the user's home, the list folder under it and the places where the calendar may lie, from
 * the environment, the account database and /proc. An empty string stands for a path that could
 * not be found.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/user_paths.h"

namespace platform {

std::string UserHome() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
  // A log-in without HOME (a service, su without -) still has the account's home.
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return "";
}

std::string DefaultListFolder() {
  const std::string home = UserHome();
  return home.empty() ? "" : home + "/.pripomen";
}

std::string ProgramFile() {
  std::vector<char> buffer(4096);
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
  // readlink adds no terminator and cuts a long path without an error, so a full buffer counts as
  // a failure.
  if (length <= 0 || static_cast<size_t>(length) >= buffer.size()) return "";
  return std::string(buffer.data(), static_cast<size_t>(length));
}

std::vector<std::string> InstalledCalendars() {
  std::vector<std::string> candidates;
  const std::string program = ProgramFile();
  const size_t slash = program.rfind('/');
  if (slash != std::string::npos) {
    // From /usr/bin/tool this gives /usr/bin/../share/pripomen/svatky.txt.
    candidates.push_back(program.substr(0, slash) + "/../share/pripomen/svatky.txt");
  }
  candidates.push_back(PRIPOMEN_DATA_DIR "/svatky.txt");
  return candidates;
}

}  // namespace platform
