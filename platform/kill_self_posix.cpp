#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/kill_self.h"

namespace platform {

void KillSelf() {
  kill(getpid(), SIGKILL);
  std::abort();  // never reached: SIGKILL cannot be caught
}

}  // namespace platform
