#include "platform/arguments_windows.h"

#include <cwchar>

#include "platform/utf16.h"

// The command line is passed on as it was typed: no wildcard is expanded into file names.
extern "C" {
int _dowildcard = 0;
}

namespace platform {

namespace {

// Windows' longest command line, in UTF-16 units; it cannot hold more arguments than half that.
constexpr size_t kMaxCommandLine = 32768;
char Utf8[Utf8Room(kMaxCommandLine) + kMaxCommandLine];
char* Argv[kMaxCommandLine / 2 + 2];

}  // namespace

char** Utf8Arguments(int& count, wchar_t** arguments) {
  size_t used = 0;
  int kept = 0;
  for (; kept < count && kept < static_cast<int>(sizeof Argv / sizeof Argv[0]) - 1; ++kept) {
    const size_t units = std::wcslen(arguments[kept]);
    if (used + Utf8Room(units) + 1 > sizeof Utf8) break;
    const size_t start = used;
    Argv[kept] = Utf8 + start;
    used += Utf16ToUtf8(reinterpret_cast<const char16_t*>(arguments[kept]), units, Utf8 + used);
    // The C runtime reads \" as a quote within the argument, so "C:\sp ace\" arrives as
    // C:\sp ace". No file name holds a quote: a final one is the "\" that was typed.
    if (used > start && Utf8[used - 1] == '"') Utf8[used - 1] = '\\';
    Utf8[used++] = '\0';
  }
  Argv[kept] = nullptr;
  count = kept;
  return Argv;
}

}  // namespace platform
