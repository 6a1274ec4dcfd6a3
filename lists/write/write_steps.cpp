// The shipped program goes through the steps of a safe write without a pause.
#include "lists/write/write_steps.h"

namespace lists {

void ReachedStep(const char*) {}

}  // namespace lists
