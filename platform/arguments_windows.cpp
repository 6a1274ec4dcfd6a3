#include "platform/arguments_windows.h"

#include <windows.h>

#include <cwchar>

#include "text/command_line.h"
#include "text/utf16.h"

// The C runtime's own split is not used, but it would expand wildcards into file names.
extern "C" {
int _dowildcard = 0;
}

namespace platform {

namespace {

// Windows' longest command line, in UTF-16 units; it cannot hold more arguments than half that.
constexpr size_t kMaxCommandLine = 32768;
char16_t Units[kMaxCommandLine + 1];
char Utf8[text::Utf8Room(kMaxCommandLine) + kMaxCommandLine + 1];
char* Argv[kMaxCommandLine / 2 + 2];

}  // namespace

char** Utf8Arguments(int& count) {
  // The command line as it was typed: the C runtime would read the "\" before a closing quote
  // as a quote of the argument, so that "C:\sp ace\" became C:\sp ace".
  const wchar_t* line = GetCommandLineW();
  size_t length = std::wcslen(line);
  if (length > kMaxCommandLine) length = kMaxCommandLine;
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16");
  const size_t found =
      text::SplitCommandLine(reinterpret_cast<const char16_t*>(line), length, Units);
  const char16_t* unit = Units;
  size_t used = 0;
  size_t kept = 0;
  for (; kept < found && kept < sizeof Argv / sizeof Argv[0] - 1; ++kept) {
    size_t units = 0;
    while (unit[units] != 0) ++units;
    Argv[kept] = Utf8 + used;
    used += text::Utf16ToUtf8(unit, units, Utf8 + used);
    Utf8[used++] = '\0';
    unit += units + 1;
  }
  Argv[kept] = nullptr;
  count = static_cast<int>(kept);
  return Argv;
}

}  // namespace platform
