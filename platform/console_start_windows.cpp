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
  ConsoleToWindows(console, GetStdHandle(STD_OUTPUT_HANDLE));
}

void ConsoleToStandardOutput() {
  ConsoleToWindows(INVALID_HANDLE_VALUE, GetStdHandle(STD_OUTPUT_HANDLE));
}

}  // namespace platform
