// How the Windows text files are named to the system.
#pragma once

namespace platform {

// The form of path (UTF-16, zero-ended) that CreateFileW opens: path itself while its full form
// (the current folder put before a relative one) is shorter than MAX_PATH; past that the long
// form, which lifts the limit: "\\?\" before the full path, or "\\?\UNC\" before a server's,
// made from the full form, as Windows cleans up no long one. A path in the long or device form
// already is taken as it is. Returns nullptr, with the result set, when Windows cannot take it;
// else path or a buffer that the next call reuses.
const wchar_t* OpenablePath(const wchar_t* path);

}  // namespace platform
