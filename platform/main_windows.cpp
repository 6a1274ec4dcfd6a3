// Windows' entry: the arguments come as UTF-16 and go to the run as UTF-8, which the file layer
// turns back, so that a folder named in any script is found.
#include <cwchar>

#include "platform/utf16.h"
#include "reminder/run.h"

// The command line is passed on as it was typed: no wildcard is expanded into file names.
extern "C" {
int _dowildcard = 0;
}

namespace {

// Windows' longest command line, in UTF-16 units; it cannot hold more arguments than half that.
constexpr size_t kMaxCommandLine = 32768;
char Utf8[platform::Utf8Room(kMaxCommandLine) + kMaxCommandLine];
char* Argv[kMaxCommandLine / 2 + 2];

}  // namespace

int wmain(int argc, wchar_t** argv) {
  size_t used = 0;
  int count = 0;
  for (; count < argc && count < static_cast<int>(sizeof Argv / sizeof Argv[0]) - 1; ++count) {
    const size_t units = std::wcslen(argv[count]);
    if (used + platform::Utf8Room(units) + 1 > sizeof Utf8) break;
    Argv[count] = Utf8 + used;
    used += platform::Utf16ToUtf8(reinterpret_cast<const char16_t*>(argv[count]), units,
                                  Utf8 + used);
    Utf8[used++] = '\0';
  }
  Argv[count] = nullptr;
  return reminder::Run(count, Argv);
}
