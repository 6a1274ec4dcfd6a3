/*
 * Finds the user's home, the list folder under it and the calendar beside the program, asking
 * Windows in UTF-16 and answering in UTF-8.
 */
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/user_paths.h"
#include "platform/wide_text_windows.h"

namespace platform {

std::string UserHome() {
  const wchar_t* profile = _wgetenv(L"USERPROFILE");
  return profile != nullptr ? Utf8Text(profile) : "";
}

std::string DefaultListFolder() {
  const std::string home = UserHome();
  return home.empty() ? "" : home + "\\pripomen";
}

std::string ProgramFile() {
  std::wstring path(32768, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
  // A path too long for the buffer is cut and returns the buffer's size, so only a smaller length
  // is a whole path.
  if (length == 0 || length >= path.size()) return "";
  path.resize(length);
  return Utf8Text(path);
}

std::vector<std::string> InstalledCalendars() {
  // The installer puts the calendar beside the program.
  const std::string program = ProgramFile();
  // Either separator can end the folder part.
  const size_t slash = program.find_last_of("\\/");
  if (slash == std::string::npos) return {};
  return {program.substr(0, slash) + "\\svatky.txt"};
}

}  // namespace platform
