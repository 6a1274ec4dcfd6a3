#include <windows.h>

#include "platform/console.h"
#include "platform/console_windows.h"

namespace platform {

void ConsoleStart() {
  // The process's console, even when standard output goes to a file or a pipe: that then
  // carries only the report. A process started without one (detached, or by a service) has no
  // CONOUT$.
  const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                     0, nullptr);
  if (!ConsoleToWindows(console, GetStdHandle(STD_OUTPUT_HANDLE)) &&
      console != INVALID_HANDLE_VALUE) {
    CloseHandle(console);
  }
}

void ConsoleToStandardOutput() {
  // Standard output itself, shown as a console's text where it is one, else as UTF-8.
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  ConsoleToWindows(GetConsoleMode(out, &mode) ? out : INVALID_HANDLE_VALUE, out);
}

}  // namespace platform
