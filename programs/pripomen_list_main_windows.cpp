// Windows' entry: the arguments come as UTF-16 and go to the tool as UTF-8, as paths and names
// are everywhere in it.
#include "lists/commands.h"
#include "platform/arguments_windows.h"

// The C runtime's split is left unused: the arguments are split again from the command line.
int wmain(int, wchar_t**) {
  int count = 0;
  char** arguments = platform::Utf8Arguments(count);
  return lists::Main(count, arguments);
}
