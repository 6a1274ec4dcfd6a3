/*
 * Sends the reader to the man page; plain ASCII needs no escapes.
 */
#include "platform/manual.h"

namespace platform {

const char* ManualLine() { return "Podrobnosti: man pripomen"; }

}  // namespace platform
