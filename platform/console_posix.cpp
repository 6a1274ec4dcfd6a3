#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/charset.h"
#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/posix_write.h"
#include "platform/runtime.h"
#include "platform/screen.h"

namespace platform {

namespace {

Glyph Glyphs[256];  // set by FillGlyphs

int OutFd = STDOUT_FILENO;
char* Memory = nullptr;  // when set, shown rows go here instead of OutFd
size_t MemoryCapacity = 0;
size_t MemoryUsed = 0;

char Out[64 * 1024];  // shown rows not yet written
size_t OutUsed = 0;

void ResetScreen(uint16_t width, uint16_t height) {
  ScreenReset(width, height);
  OutUsed = 0;
}

}  // namespace

// Every cell has room for the longest glyph, so each is copied whole, at a fixed size that costs
// less than its exact length, and the next one covers what lies past its end.
void ShowRow(const uint8_t* cells, uint16_t count) {
  if (OutUsed + static_cast<size_t>(count) * kMaxGlyphBytes + 1 > sizeof Out) ConsoleFlush();
  for (uint16_t column = 0; column < count; ++column) {
    const Glyph& glyph = Glyphs[cells[column]];
    std::memcpy(Out + OutUsed, glyph.bytes, kMaxGlyphBytes);
    OutUsed += glyph.length;
  }
  Out[OutUsed++] = '\n';
}

void ConsoleToDescriptor(int fd, uint16_t width, uint16_t height, const char* codeset) {
  OutFd = fd;
  Memory = nullptr;
  FillGlyphs(codeset, Glyphs);
  ResetScreen(width, height);
}

void ConsoleToMemory(char* buffer, size_t capacity, uint16_t width, const char* codeset) {
  Memory = buffer;
  MemoryCapacity = capacity;
  MemoryUsed = 0;
  FillGlyphs(codeset, Glyphs);
  ResetScreen(width, 0);
}

size_t ConsoleMemoryUsed() { return MemoryUsed; }

void ConsoleFlush() {
  if (OutUsed == 0) return;
  if (Memory != nullptr) {
    if (MemoryUsed + OutUsed > MemoryCapacity) {
      SetIoResult(DosError(ENOSPC, IoKind::kWrite));
    } else {
      std::memcpy(Memory + MemoryUsed, Out, OutUsed);
      MemoryUsed += OutUsed;
    }
  } else {
    const int error = WriteFully(OutFd, Out, OutUsed);
    if (error != 0) SetIoResult(DosError(error, IoKind::kWrite));
  }
  // Written or failed, these rows are done with: a failure ends the run.
  OutUsed = 0;
}

}  // namespace platform
