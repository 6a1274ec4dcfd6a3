// The screen's start, alone in its file: a build without a terminal brings its own.
#include "runtime/console.h"

namespace runtime {

void ConsoleStart() { ConsoleOn(platform::FindScreen(true)); }

void ConsoleToStandardOutput() { ConsoleOn(platform::FindScreen(false)); }

}  // namespace runtime
