// The editor RunEditor waits for, for the signal handlers that pass a signal on to it.
#pragma once

#include <sys/types.h>

namespace platform {

// The editor's process while it runs; 0 when none does.
pid_t EditorChild();

}  // namespace platform
