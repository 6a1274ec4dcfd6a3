/*
 * Ties the screen to a descriptor or to memory: either setup fills a glyph table for the codeset,
 * hands it to the text rows with their destination, then resets the screen to its size.
 */
#include <unistd.h>

#include "platform/charset.h"
#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/posix_write.h"
#include "platform/screen.h"
#include "platform/text_rows.h"

namespace platform {

namespace {

int OutFd = STDOUT_FILENO;

// The signature has no place for a descriptor, so this writes to the one ConsoleToDescriptor left
// in OutFd.
uint16_t WriteOut(const char* bytes, size_t count) {
  const int error = WriteFully(OutFd, bytes, count);
  return error == 0 ? 0 : DosError(error, IoKind::kWrite);
}

}  // namespace

void ShowRow(const uint8_t* cells, uint16_t count) { ShowTextRow(cells, count); }

void ConsoleToDescriptor(int fd, uint16_t width, uint16_t height, const char* codeset) {
  OutFd = fd;
  Glyph glyphs[256];
  FillGlyphs(codeset, glyphs);
  TextRowsTo(WriteOut, glyphs, "\n");
  ScreenReset(width, height);
}

void ConsoleToMemory(char* buffer, size_t capacity, uint16_t width, const char* codeset) {
  Glyph glyphs[256];
  FillGlyphs(codeset, glyphs);
  TextRowsToMemory(buffer, capacity, glyphs);
  // Height 0 gives a screen of 25 rows.
  ScreenReset(width, 0);
}

void ConsoleFlush() { FlushTextRows(); }

}  // namespace platform
