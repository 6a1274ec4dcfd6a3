// The text screen the run writes to: one row of cells with a cursor, shown where the system
// shows it (platform/console.h), in its character set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/console.h"
#include "textcal/short_text.h"

namespace runtime {

// Most columns a row holds; a wider terminal is used this wide.
constexpr uint16_t kMaxColumns = platform::kMaxColumns;

// Sets up the screen: the controlling terminal, else standard output; the terminal's width,
// else 80; the locale's character set (platform/charset.h). A closed pipe or a file at its
// size limit then fails a write, not the process. In a file of its own, so that a build
// without a terminal can bring its own start.
void ConsoleStart();

// Sets up the screen as ConsoleStart does, but on standard output even where there is a
// terminal: for what the user asked to see there, such as the usage.
void ConsoleToStandardOutput();

// Points the screen where the system found it.
void ConsoleOn(const platform::ScreenPlace& place);

// Points the screen at memory instead, width columns wide, shown in codeset ("UTF-8", or the
// current locale's codeset); a row that does not fit in capacity bytes fails its write. For
// tests.
void ConsoleToMemory(char* buffer, size_t capacity, uint16_t width, const char* codeset);

// How many bytes of the memory given to ConsoleToMemory hold shown rows.
size_t ConsoleMemoryUsed();

// Puts the bytes at the cursor, covering what stood there; past the last column they go on at
// column 1 of a new row. A failed write is left in IoResult.
void ConsoleWrite(const textcal::ShortText& text);
// The same for count bytes at bytes.
void ConsoleWrite(const uint8_t* bytes, size_t count);

// Shows the row (columns 1 to the last one written, gaps as blanks) and starts the next one.
void ConsoleEndLine();

// The cursor's row, from 1; it stays on the last row of the screen as the screen scrolls.
uint16_t ConsoleRow();

// Puts the cursor at the column of the row; writes nothing. A column outside the screen, or a
// row other than the one being written, is ignored.
void ConsoleMoveTo(uint16_t column, uint16_t row);

// A stretch of a row: count bytes put at column, or at the cursor where column is 0.
struct RowPart {
  uint16_t column;
  const uint8_t* bytes;
  size_t count;
};

// Each part in turn as ConsoleMoveTo (unless its column is 0) and ConsoleWrite would put it on
// the cursor's row, then ConsoleEndLine: a whole row in one call. A failed write is left in
// IoResult.
void ConsoleWriteRow(const RowPart* parts, size_t count);

// Writes out every row shown so far; a failed write is left in IoResult.
void ConsoleFlush();

}  // namespace runtime
