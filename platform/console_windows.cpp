#include "platform/console_windows.h"

#include "platform/charset.h"
#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/io_result.h"
#include "platform/write_windows.h"
#include "textcal/kamenicky.h"

namespace platform {

namespace {

HANDLE Console = INVALID_HANDLE_VALUE;
SHORT BufferWidth = 0;            // the console's, which may exceed its window's
HANDLE StandardOutput = INVALID_HANDLE_VALUE;

// The console's rows shown but not yet written, as UTF-16.
wchar_t Wide[32 * 1024];
size_t WideUsed = 0;

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// A console that wraps at the end of its buffer's row has already taken the cursor to the next
// row after a full one; a line end then would leave an empty row that the screen never had.
bool ConsoleWrapped(uint16_t count) {
  if (count == 0 || count < BufferWidth) return false;
  FlushConsoleRows();
  CONSOLE_SCREEN_BUFFER_INFO info;
  return GetConsoleScreenBufferInfo(Console, &info) && info.dwCursorPosition.X == 0;
}

}  // namespace

bool ConsoleIsSeen() { return GetConsoleWindow() != nullptr; }

ScreenPlace ScreenOn(HANDLE console, HANDLE standard_output) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (console != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(console, &info)) {
    Console = console;
    BufferWidth = info.dwSize.X;
    WideUsed = 0;
    return ScreenPlace{static_cast<uint16_t>(info.srWindow.Right - info.srWindow.Left + 1),
                       static_cast<uint16_t>(info.srWindow.Bottom - info.srWindow.Top + 1), "UTF-8",
                       "\r\n", true};
  }
  StandardOutput = standard_output;
  return ScreenPlace{0, 0, "UTF-8", "\r\n", false};
}

ScreenPlace FindScreen(bool terminal_first) {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!terminal_first) {
    // Standard output itself, shown as a console's text where it is one, else as UTF-8.
    return ScreenOn(IsConsole(out) ? out : INVALID_HANDLE_VALUE, out);
  }
  // The process's console, even when standard output goes to a file or a pipe: that then
  // carries only the report. A process started without one (detached, or by a service) has no
  // CONOUT$. One started with a console that nobody sees (CREATE_NO_WINDOW, as programs that
  // capture the output start it) writes its rows where they are captured, unless standard
  // output is that console itself.
  const HANDLE console =
      ConsoleIsSeen() || IsConsole(out)
          ? CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr)
          : INVALID_HANDLE_VALUE;
  const ScreenPlace place = ScreenOn(console, out);
  if (!place.console && console != INVALID_HANDLE_VALUE) CloseHandle(console);
  return place;
}

uint16_t WriteScreenBytes(const char* bytes, size_t count) {
  const DWORD error = WriteFully(StandardOutput, bytes, count);
  return error == 0 ? 0 : DosError(static_cast<int>(error), IoKind::kWrite);
}

void ShowConsoleRow(const uint8_t* cells, uint16_t count) {
  if (WideUsed + count + 2 > sizeof Wide / sizeof Wide[0]) FlushConsoleRows();
  for (uint16_t column = 0; column < count; ++column) {
    Wide[WideUsed++] = static_cast<wchar_t>(textcal::kKamenickyGlyph[cells[column]]);
  }
  if (ConsoleWrapped(count)) return;
  Wide[WideUsed++] = L'\r';
  Wide[WideUsed++] = L'\n';
}

void FlushConsoleRows() {
  const size_t count = WideUsed;
  WideUsed = 0;
  const DWORD error = WriteConsoleUnits(Console, Wide, count);
  if (error == ERROR_WRITE_FAULT) {
    SetIoResult(kWriteFault);
  } else if (error != 0) {
    SetIoResult(DosError(static_cast<int>(error), IoKind::kWrite));
  }
}

DWORD WriteConsoleUnits(HANDLE console, const wchar_t* units, size_t count) {
  return WriteInChunks(units, count, 8192, [console](const wchar_t* from, DWORD part,
                                                     DWORD* written) {
    return WriteConsoleW(console, from, part, written, nullptr);
  });
}

}  // namespace platform
