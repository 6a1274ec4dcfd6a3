#include <windows.h>

#include <cstdlib>

#include "platform/kill_self.h"

namespace platform {

void KillSelf() {
  TerminateProcess(GetCurrentProcess(), 137);
  std::abort();  // never reached: the process ends within TerminateProcess
}

}  // namespace platform
