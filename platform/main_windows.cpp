// Windows' entry: the arguments come as UTF-16 and go to the run as UTF-8, which the file layer
// turns back, so that a folder named in any script is found.
#include "platform/arguments_windows.h"
#include "reminder/run.h"

int wmain(int argc, wchar_t** argv) {
  char** arguments = platform::Utf8Arguments(argc, argv);
  return reminder::Run(argc, arguments);
}
