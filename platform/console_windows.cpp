#include "platform/console_windows.h"

#include <cstring>

#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/kamenicky.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "platform/utf16.h"
#include "platform/windows_write.h"

namespace platform {

namespace {

enum class Output { kConsole, kStandardOutput, kMemory };

Output Target = Output::kStandardOutput;
HANDLE Handle = INVALID_HANDLE_VALUE;  // the console or standard output
SHORT BufferWidth = 0;                 // the console's, which may exceed its window's

char* Memory = nullptr;  // for kMemory
size_t MemoryCapacity = 0;
size_t MemoryUsed = 0;

// The rows shown but not yet written: UTF-16 units for the console, UTF-8 bytes otherwise.
wchar_t Wide[32 * 1024];
size_t WideUsed = 0;
char Narrow[64 * 1024];
size_t NarrowUsed = 0;

constexpr size_t kMaxGlyphBytes = 3;
struct Glyph {
  uint8_t length;
  char bytes[kMaxGlyphBytes];
};
Glyph Utf8Glyphs[256];

void MakeUtf8Glyphs() {
  for (int byte = 0; byte < 256; ++byte) {
    const auto unit = static_cast<char16_t>(kKamenickyGlyph[byte]);
    Utf8Glyphs[byte].length = static_cast<uint8_t>(Utf16ToUtf8(&unit, 1, Utf8Glyphs[byte].bytes));
  }
}

void Start(Output target, uint16_t width, uint16_t height) {
  Target = target;
  MakeUtf8Glyphs();
  WideUsed = 0;
  NarrowUsed = 0;
  ScreenReset(width, height);
}

// Writes the waiting units to the console, a bounded stretch at a time, as consoles want.
void FlushConsole() {
  const wchar_t* at = Wide;
  size_t left = WideUsed;
  WideUsed = 0;
  while (left > 0) {
    const DWORD chunk = left < 8192 ? static_cast<DWORD>(left) : 8192;
    DWORD written = 0;
    if (!WriteConsoleW(Handle, at, chunk, &written, nullptr)) {
      SetIoResult(DosError(static_cast<int>(GetLastError()), IoKind::kWrite));
      return;
    }
    if (written == 0) {
      SetIoResult(kWriteFault);
      return;
    }
    at += written;
    left -= written;
  }
}

// A console that wraps at the end of its buffer's row has already taken the cursor to the next
// row after a full one; a line end then would leave an empty row that the screen never had.
bool ConsoleWrapped(uint16_t count) {
  if (count == 0 || count < BufferWidth) return false;
  FlushConsole();
  CONSOLE_SCREEN_BUFFER_INFO info;
  return GetConsoleScreenBufferInfo(Handle, &info) && info.dwCursorPosition.X == 0;
}

void ShowConsoleRow(const uint8_t* cells, uint16_t count) {
  if (WideUsed + count + 2 > sizeof Wide / sizeof Wide[0]) FlushConsole();
  for (uint16_t column = 0; column < count; ++column) {
    Wide[WideUsed++] = static_cast<wchar_t>(kKamenickyGlyph[cells[column]]);
  }
  if (ConsoleWrapped(count)) return;
  Wide[WideUsed++] = L'\r';
  Wide[WideUsed++] = L'\n';
}

void ShowTextRow(const uint8_t* cells, uint16_t count, bool carriage_return) {
  if (NarrowUsed + static_cast<size_t>(count) * kMaxGlyphBytes + 2 > sizeof Narrow) {
    ConsoleFlush();
  }
  for (uint16_t column = 0; column < count; ++column) {
    const Glyph& glyph = Utf8Glyphs[cells[column]];
    std::memcpy(Narrow + NarrowUsed, glyph.bytes, kMaxGlyphBytes);
    NarrowUsed += glyph.length;
  }
  if (carriage_return) Narrow[NarrowUsed++] = '\r';
  Narrow[NarrowUsed++] = '\n';
}

}  // namespace

void ShowRow(const uint8_t* cells, uint16_t count) {
  switch (Target) {
    case Output::kConsole:
      ShowConsoleRow(cells, count);
      break;
    case Output::kStandardOutput:
      ShowTextRow(cells, count, true);
      break;
    case Output::kMemory:
      ShowTextRow(cells, count, false);
      break;
  }
}

bool ConsoleToWindows(HANDLE console, HANDLE standard_output) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (console != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(console, &info)) {
    Handle = console;
    BufferWidth = info.dwSize.X;
    Start(Output::kConsole, static_cast<uint16_t>(info.srWindow.Right - info.srWindow.Left + 1),
          static_cast<uint16_t>(info.srWindow.Bottom - info.srWindow.Top + 1));
    return true;
  }
  Handle = standard_output;
  Start(Output::kStandardOutput, 0, 0);
  return false;
}

// Memory holds UTF-8 with LF line ends, as on every system; only UTF-8 is shown here.
void ConsoleToMemory(char* buffer, size_t capacity, uint16_t width, const char* /*codeset*/) {
  Memory = buffer;
  MemoryCapacity = capacity;
  MemoryUsed = 0;
  Start(Output::kMemory, width, 0);
}

size_t ConsoleMemoryUsed() { return MemoryUsed; }

void ConsoleFlush() {
  switch (Target) {
    case Output::kConsole:
      FlushConsole();
      break;
    case Output::kStandardOutput: {
      const DWORD error = NarrowUsed == 0 ? 0 : WriteFully(Handle, Narrow, NarrowUsed);
      if (error != 0) SetIoResult(DosError(static_cast<int>(error), IoKind::kWrite));
      break;
    }
    case Output::kMemory:
      if (MemoryUsed + NarrowUsed > MemoryCapacity) {
        SetIoResult(kDiskFull);
      } else {
        std::memcpy(Memory + MemoryUsed, Narrow, NarrowUsed);
        MemoryUsed += NarrowUsed;
      }
      break;
  }
  // Written or failed, these rows are done with: a failure ends the run.
  NarrowUsed = 0;
}

}  // namespace platform
