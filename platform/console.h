// The text screen's system half: where the run's rows are shown, and how bytes get there. The
// screen itself, the same on every system, is runtime/console.h.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Most columns a row holds; a wider terminal is used this wide.
constexpr uint16_t kMaxColumns = 1024;

// Where the rows are shown.
struct ScreenPlace {
  uint16_t width;        // columns; 0 where the system cannot tell (80)
  uint16_t height;       // rows; 0 where it cannot tell (25)
  const char* codeset;   // the rows' character set: "UTF-8", or the current locale's
  const char* line_end;  // what ends a row: "\n", or "\r\n"
  bool console;          // a Windows console: rows go to ShowConsoleRow, not WriteScreenBytes
};

// Finds the screen. With terminal_first the controlling terminal, else standard output, the
// terminal's width, else 80; otherwise standard output, as wide as a row may be, for what the
// user asked to see there (a terminal folds it itself, and what is piped keeps its words). A
// closed pipe or a file at its size limit then fails a write, not the process.
ScreenPlace FindScreen(bool terminal_first);

// Writes count bytes of shown rows where FindScreen found the screen; returns 0 or the DOS error
// number of the failure.
uint16_t WriteScreenBytes(const char* bytes, size_t count);

// A Windows console's rows: each cell as its glyph's UTF-16 unit, whatever the console's code
// page, written out by FlushConsoleRows; a failure is left in IoResult. Other systems show no
// row this way.
void ShowConsoleRow(const uint8_t* cells, uint16_t count);
void FlushConsoleRows();

}  // namespace platform
