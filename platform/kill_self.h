// Ending the process at once, as a kill from outside ends it: for the build that tests what a
// kill leaves behind.
#pragma once

namespace platform {

// Ends the process at once: no handler, no flush, no clean-up runs (SIGKILL; on Windows
// TerminateProcess with status 137, as a shell reports a killed process).
[[noreturn]] void KillSelf();

}  // namespace platform
