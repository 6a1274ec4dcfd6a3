#include "platform/console_windows.h"

#include "platform/charset.h"
#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/kamenicky.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "platform/text_rows.h"
#include "platform/windows_write.h"

namespace platform {

namespace {

bool ToConsole = false;           // rows go to Console, else to text rows
HANDLE Console = INVALID_HANDLE_VALUE;
SHORT BufferWidth = 0;            // the console's, which may exceed its window's
HANDLE StandardOutput = INVALID_HANDLE_VALUE;

// The console's rows shown but not yet written, as UTF-16.
wchar_t Wide[32 * 1024];
size_t WideUsed = 0;

uint16_t WriteStandardOutputRows(const char* bytes, size_t count) {
  const DWORD error = WriteFully(StandardOutput, bytes, count);
  return error == 0 ? 0 : DosError(static_cast<int>(error), IoKind::kWrite);
}

// Writes the waiting units to the console.
void FlushConsole() {
  const size_t count = WideUsed;
  WideUsed = 0;
  const DWORD error = WriteConsoleUnits(Console, Wide, count);
  if (error == ERROR_WRITE_FAULT) {
    SetIoResult(kWriteFault);
  } else if (error != 0) {
    SetIoResult(DosError(static_cast<int>(error), IoKind::kWrite));
  }
}

// A console that wraps at the end of its buffer's row has already taken the cursor to the next
// row after a full one; a line end then would leave an empty row that the screen never had.
bool ConsoleWrapped(uint16_t count) {
  if (count == 0 || count < BufferWidth) return false;
  FlushConsole();
  CONSOLE_SCREEN_BUFFER_INFO info;
  return GetConsoleScreenBufferInfo(Console, &info) && info.dwCursorPosition.X == 0;
}

// Each byte as its glyph's UTF-16 unit: the console shows it whatever its code page.
void ShowConsoleRow(const uint8_t* cells, uint16_t count) {
  if (WideUsed + count + 2 > sizeof Wide / sizeof Wide[0]) FlushConsole();
  for (uint16_t column = 0; column < count; ++column) {
    Wide[WideUsed++] = static_cast<wchar_t>(kKamenickyGlyph[cells[column]]);
  }
  if (ConsoleWrapped(count)) return;
  Wide[WideUsed++] = L'\r';
  Wide[WideUsed++] = L'\n';
}

}  // namespace

void ShowRow(const uint8_t* cells, uint16_t count) {
  if (ToConsole) {
    ShowConsoleRow(cells, count);
  } else {
    ShowTextRow(cells, count);
  }
}

bool ConsoleToWindows(HANDLE console, HANDLE standard_output) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  ToConsole = console != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(console, &info);
  if (ToConsole) {
    Console = console;
    BufferWidth = info.dwSize.X;
    WideUsed = 0;
    ScreenReset(static_cast<uint16_t>(info.srWindow.Right - info.srWindow.Left + 1),
                static_cast<uint16_t>(info.srWindow.Bottom - info.srWindow.Top + 1));
    return true;
  }
  StandardOutput = standard_output;
  Glyph glyphs[256];
  FillUtf8Glyphs(glyphs);
  TextRowsTo(WriteStandardOutputRows, glyphs, "\r\n");
  ScreenReset(0, 0);
  return false;
}

void ConsoleToMemory(char* buffer, size_t capacity, uint16_t width, const char* codeset) {
  ToConsole = false;
  Glyph glyphs[256];
  FillGlyphs(codeset, glyphs);
  TextRowsToMemory(buffer, capacity, glyphs);
  ScreenReset(width, 0);
}

void ConsoleFlush() {
  if (ToConsole) {
    FlushConsole();
  } else {
    FlushTextRows();
  }
}

DWORD WriteConsoleUnits(HANDLE console, const wchar_t* units, size_t count) {
  return WriteInChunks(units, count, 8192, [console](const wchar_t* from, DWORD part,
                                                     DWORD* written) {
    return WriteConsoleW(console, from, part, written, nullptr);
  });
}

}  // namespace platform
