// Windows' entry: the arguments come as UTF-16 and go to the tool as UTF-8, as paths and names
// are everywhere in it.
#include "lists/commands.h"
#include "platform/arguments_windows.h"

int wmain(int argc, wchar_t** argv) {
  char** arguments = platform::Utf8Arguments(argc, argv);
  return lists::Main(argc, arguments);
}
