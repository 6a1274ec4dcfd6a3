// The screen's rows as text, for every system: each Kamenický byte as the bytes of its glyph,
// a line end after each row, gathered in a buffer and written out whole by the system's writer,
// or kept in memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/charset.h"

namespace runtime {

// Writes count bytes of shown rows where the system shows them; returns 0 or the DOS error
// number of the failure.
using RowWriter = uint16_t (*)(const char* bytes, size_t count);

// Shows rows as text from now on: each byte as its glyph from glyphs (copied), each row ended by
// line_end ("\n" or "\r\n"), written by writer. What was waiting unwritten is dropped.
void TextRowsTo(RowWriter writer, const text::Glyph* glyphs, const char* line_end);

// The same, into the capacity bytes at buffer, each row ended by "\n"; rows that do not fit fail
// their write with 39, the disk full. For tests.
void TextRowsToMemory(char* buffer, size_t capacity, const text::Glyph* glyphs);

// Adds a finished row of count cells, writing out what waits first when the buffer is full.
// The kRowSlack bytes after them (runtime/screen.h) are read too, and not shown.
void ShowTextRow(const uint8_t* cells, uint16_t count);

// Writes out the rows waiting; a failure is left in IoResult.
void FlushTextRows();

}  // namespace runtime
