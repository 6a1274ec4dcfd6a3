#include "platform/manual.h"

namespace platform {

// No man pages on Windows: the README.txt that comes with the program.
// Podrobnosti: README.txt ve složce programu
const char* ManualLine() { return "Podrobnosti: README.txt ve slo\x91" "ce programu"; }

}  // namespace platform
