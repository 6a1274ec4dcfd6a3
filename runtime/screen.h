// The text screen's cells and cursor, the same on every system: what the console shows is
// handed on a row at a time to where it is shown.
#pragma once

#include <cstdint>

namespace runtime {

// Starts an empty screen width columns wide (0: 80, capped at kMaxColumns) and height rows high
// (0: 25), the cursor at column 1 of row 1.
void ScreenReset(uint16_t width, uint16_t height);

// How many bytes past a row's cells ShowRow may read (and then not show): a row is taken a
// stretch of cells at a time.
constexpr uint16_t kRowSlack = 32;

// Shows one finished row: count Kamenický bytes (blank where nothing was put), then the line's
// end, where the screen is shown (runtime/console); a failure is left in IoResult. The kRowSlack
// bytes after the cells are read too.
void ShowRow(const uint8_t* cells, uint16_t count);

}  // namespace runtime
