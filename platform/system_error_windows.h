// Windows' error codes as the errno values the tool's messages are made of (platform/trouble.h).
#pragma once

#include <windows.h>

#include <system_error>

namespace platform {

// The errno value nearest to the Windows error code: ENOENT for a missing file, EACCES for
// access denied, ENOSPC for a full disk, EPIPE for a closed pipe; EIO for the rest.
int NearestErrno(DWORD error);

// NearestErrno(error) as an error code: its ErrorText is "no such file or directory", as on POSIX.
std::error_code WindowsError(DWORD error);

}  // namespace platform
