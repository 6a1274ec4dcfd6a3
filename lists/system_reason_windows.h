// Windows' error codes in the words the tool uses for every system's failures.
#pragma once

#include <windows.h>

#include <string>

namespace lists {

// The errno value nearest to the Windows error code: ENOENT for a missing file, EACCES for
// access denied, ENOSPC for a full disk, EPIPE for a closed pipe; EIO for the rest.
int NearestErrno(DWORD error);

// SystemReason of NearestErrno(error): "no such file or directory", as on POSIX.
std::string WindowsReason(DWORD error);

// UTF-8 text (a path, a message) as the UTF-16 that Windows' own routines take.
std::wstring WideText(const std::string& text);

// Windows' wide text as UTF-8.
std::string Utf8Text(const std::wstring& text);

// Six letters and digits for the name of a new file, another at each call: there is no mkstemp.
std::string NewFileTag();

}  // namespace lists
