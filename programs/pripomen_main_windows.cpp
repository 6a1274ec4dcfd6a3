// Windows' entry: the arguments come as UTF-16 and go to the run as UTF-8, which the file layer
// turns back, so that a folder named in any script is found.
#include "platform/arguments_windows.h"
#include "reminder/run.h"

// The C runtime's split is left unused: the arguments are split again from the command line.
int wmain(int, wchar_t**) {
  int count = 0;
  char** arguments = platform::Utf8Arguments(count);
  return reminder::Run(count, arguments);
}
