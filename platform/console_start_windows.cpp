#include <windows.h>

#include "platform/console.h"
#include "platform/console_windows.h"

namespace platform {

namespace {

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

bool ConsoleIsSeen() { return GetConsoleWindow() != nullptr; }

void ConsoleStart() {
  // The process's console, even when standard output goes to a file or a pipe: that then
  // carries only the report. A process started without one (detached, or by a service) has no
  // CONOUT$. One started with a console that nobody sees (CREATE_NO_WINDOW, as programs that
  // capture the output start it) writes its rows where they are captured, unless standard
  // output is that console itself.
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE console =
      ConsoleIsSeen() || IsConsole(out)
          ? CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr)
          : INVALID_HANDLE_VALUE;
  if (!ConsoleToWindows(console, out) && console != INVALID_HANDLE_VALUE) {
    CloseHandle(console);
  }
}

void ConsoleToStandardOutput() {
  // Standard output itself, shown as a console's text where it is one, else as UTF-8.
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  ConsoleToWindows(IsConsole(out) ? out : INVALID_HANDLE_VALUE, out);
}

}  // namespace platform
