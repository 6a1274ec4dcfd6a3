#include "runtime/screen.h"

#include <cstring>

#include "platform/io_result.h"
#include "runtime/console.h"

namespace runtime {

namespace {

constexpr uint16_t kDefaultWidth = 80;
constexpr uint16_t kDefaultHeight = 25;

// The row being written, 1-based; blank where nothing was put. ShowRow reads past its end.
uint8_t Cells[kMaxColumns + 1 + kRowSlack];
uint16_t Cursor = 1;             // column the next byte goes to
uint16_t RowEnd = 0;             // last column written in this row
uint16_t Row = 1;
uint16_t Width = kDefaultWidth;
uint16_t Height = kDefaultHeight;

// Apart, so that a compiler that sees a short part's source where CopyFew is taken in does not
// take this for a read past it.
[[gnu::noinline]] void CopyMany(uint8_t* to, const uint8_t* from, size_t count) {
  std::memcpy(to, from, count);
}

// count bytes from from to to, as memcpy copies them, for the few bytes of a part of a row: two
// copies of a fixed size, which may overlap, cover every count from that size to twice it
// without a call.
void CopyFew(uint8_t* to, const uint8_t* from, size_t count) {
  if (count > 32) {
    CopyMany(to, from, count);
  } else if (count >= 16) {
    std::memcpy(to, from, 16);
    std::memcpy(to + count - 16, from + count - 16, 16);
  } else if (count >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + count - 8, from + count - 8, 8);
  } else if (count >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + count - 4, from + count - 4, 4);
  } else if (count > 0) {
    to[0] = from[0];
    to[count / 2] = from[count / 2];
    to[count - 1] = from[count - 1];
  }
}

// Starts the next row: shows the one being written and clears its cells.
void NewRow() {
  ShowRow(Cells + 1, RowEnd);
  std::memset(Cells + 1, ' ', RowEnd);
  RowEnd = 0;
  Cursor = 1;
  if (Row < Height) ++Row;
}

}  // namespace

void ScreenReset(uint16_t width, uint16_t height) {
  Width = width == 0 ? kDefaultWidth : (width > kMaxColumns ? kMaxColumns : width);
  Height = height == 0 ? kDefaultHeight : height;
  std::memset(Cells, ' ', sizeof Cells);
  Cursor = 1;
  RowEnd = 0;
  Row = 1;
}

void ConsoleWrite(const textcal::ShortText& text) { ConsoleWrite(text.chars, text.length); }

void ConsoleWrite(const uint8_t* bytes, size_t count) {
  size_t written = 0;
  while (written < count) {
    // What fits in the row goes in at once; a full row goes on at once on the next, as on a text
    // screen.
    const size_t left = count - written;
    const auto room = static_cast<size_t>(Width - Cursor + 1);
    const size_t part = left < room ? left : room;
    std::memcpy(Cells + Cursor, bytes + written, part);
    written += part;
    Cursor = static_cast<uint16_t>(Cursor + part);
    if (Cursor - 1 > RowEnd) RowEnd = static_cast<uint16_t>(Cursor - 1);
    if (Cursor > Width) NewRow();
  }
}

void ConsoleEndLine() { NewRow(); }

void ConsoleWriteRow(const RowPart* parts, size_t count) {
  // Where every part lies in the row and none reaches its last column, nothing goes on to a new
  // row and no move is ignored: the parts are laid in the cells at once.
  bool in_row = true;
  for (size_t i = 0; i < count; ++i) {
    const size_t column = parts[i].column == 0 ? Cursor : parts[i].column;
    in_row = in_row && column + parts[i].count <= Width;
  }
  if (in_row) {
    for (size_t i = 0; i < count; ++i) {
      const size_t column = parts[i].column == 0 ? Cursor : parts[i].column;
      CopyFew(Cells + column, parts[i].bytes, parts[i].count);
      Cursor = static_cast<uint16_t>(column + parts[i].count);
      if (Cursor - 1 > RowEnd) RowEnd = static_cast<uint16_t>(Cursor - 1);
    }
  } else {
    for (size_t i = 0; i < count; ++i) {
      if (parts[i].column != 0) ConsoleMoveTo(parts[i].column, Row);
      ConsoleWrite(parts[i].bytes, parts[i].count);
      // A row that failed to show ends the row's writing; the caller's check reports it.
      if (platform::LastIoResult != 0) return;
    }
  }
  NewRow();
}

uint16_t ConsoleRow() { return Row; }

void ConsoleMoveTo(uint16_t column, uint16_t row) {
  if (column < 1 || column > Width || row != Row) return;
  Cursor = column;
}

}  // namespace runtime
