// Where the list tool finds the user's folders and its own installed files.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The user's home folder (HOME; on Windows USERPROFILE), UTF-8; "" when the system names none.
std::string UserHome();

// The folder setup makes for the lists when none is named: ~/.pripomen; on Windows
// %USERPROFILE%\pripomen. "" when there is no home.
std::string DefaultListFolder();

// The running program's own file, UTF-8, with its links followed; "" when it cannot be told.
std::string ProgramFile();

// Where the installed name-day calendar may lie, the likeliest first: beside the program's
// installation (PREFIX/share/pripomen from PREFIX/bin; on Windows the program's folder), then
// where the build meant to install it.
std::vector<std::string> InstalledCalendars();

}  // namespace platform
