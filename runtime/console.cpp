/*
 * Routes the screen's finished rows either to the system's console or to text rows. ShowRow and
 * ConsoleFlush follow the choice that ConsoleOn or ConsoleToMemory made last.
 */
#include "runtime/console.h"

#include "platform/charset.h"
#include "runtime/screen.h"
#include "runtime/text_rows.h"

namespace runtime {

namespace {

bool ToConsole = false;  // rows go to the system's console, else to text rows

}  // namespace

void ConsoleOn(const platform::ScreenPlace& place) {
  ToConsole = place.console;
  if (!ToConsole) {
    text::Glyph glyphs[256];
    platform::FillGlyphs(place.codeset, glyphs);
    TextRowsTo(platform::WriteScreenBytes, glyphs, place.line_end);
  }
  ScreenReset(place.width, place.height);
}

void ConsoleToMemory(char* buffer, size_t capacity, uint16_t width, const char* codeset) {
  ToConsole = false;
  text::Glyph glyphs[256];
  platform::FillGlyphs(codeset, glyphs);
  TextRowsToMemory(buffer, capacity, glyphs);
  // Memory has no height to give. With 0, the console tests expect ConsoleRow to stop at 25.
  ScreenReset(width, 0);
}

void ShowRow(const uint8_t* cells, uint16_t count) {
  if (ToConsole) {
    platform::ShowConsoleRow(cells, count);
  } else {
    ShowTextRow(cells, count);
  }
}

void ConsoleFlush() {
  if (ToConsole) {
    platform::FlushConsoleRows();
  } else {
    FlushTextRows();
  }
}

}  // namespace runtime
