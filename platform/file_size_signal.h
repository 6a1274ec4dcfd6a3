// The file size limit (ulimit -f) on POSIX systems: a write past it is a failed write, reported
// and cleaned up like any other, instead of the end of the process by SIGXFSZ halfway through.
#pragma once

namespace platform {

// Ignores SIGXFSZ, so that such a write fails with EFBIG; at the start of the entry.
void IgnoreFileSizeSignal();

// Gives SIGXFSZ back the action the process found, in a child before it runs another program.
void RestoreFileSizeSignal();

}  // namespace platform
