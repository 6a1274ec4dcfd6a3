// For the test build only: dies at the step PRIPOMEN_LIST_STOP_AT names, as a kill would stop it.
#include <cstdlib>
#include <cstring>

#include "lists/write/write_steps.h"
#include "platform/kill_self.h"

namespace lists {

void ReachedStep(const char* step) {
  const char* stop_at = std::getenv("PRIPOMEN_LIST_STOP_AT");
  if (stop_at != nullptr && std::strcmp(stop_at, step) == 0) platform::KillSelf();
}

}  // namespace lists
