#include "platform/text_rows.h"

#include <cstring>

#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/runtime.h"

namespace platform {

namespace {

Glyph Glyphs[256];
char LineEnd[2] = {'\n'};  // "\n" or "\r\n"
size_t LineEndLength = 1;
RowWriter Writer = nullptr;  // null: into Memory

char* Memory = nullptr;
size_t MemoryCapacity = 0;
size_t MemoryUsed = 0;

char Out[64 * 1024];  // shown rows not yet written
size_t OutUsed = 0;

void Start(RowWriter writer, const Glyph* glyphs, const char* line_end) {
  Writer = writer;
  std::memcpy(Glyphs, glyphs, sizeof Glyphs);
  LineEndLength = 0;
  while (line_end[LineEndLength] != '\0' && LineEndLength < sizeof LineEnd) {
    LineEnd[LineEndLength] = line_end[LineEndLength];
    ++LineEndLength;
  }
  OutUsed = 0;
}

}  // namespace

void TextRowsTo(RowWriter writer, const Glyph* glyphs, const char* line_end) {
  Start(writer, glyphs, line_end);
}

void TextRowsToMemory(char* buffer, size_t capacity, const Glyph* glyphs) {
  Memory = buffer;
  MemoryCapacity = capacity;
  MemoryUsed = 0;
  Start(nullptr, glyphs, "\n");
}

size_t ConsoleMemoryUsed() { return MemoryUsed; }

// Every cell has room for the longest glyph, so each is copied whole, at a fixed size that costs
// less than its exact length, and the next one covers what lies past its end.
void ShowTextRow(const uint8_t* cells, uint16_t count) {
  if (OutUsed + static_cast<size_t>(count) * kMaxGlyphBytes + sizeof LineEnd > sizeof Out) {
    FlushTextRows();
  }
  for (uint16_t column = 0; column < count; ++column) {
    const Glyph& glyph = Glyphs[cells[column]];
    std::memcpy(Out + OutUsed, glyph.bytes, kMaxGlyphBytes);
    OutUsed += glyph.length;
  }
  // Both bytes go, as the glyphs do: a one-byte line end leaves the next row to cover the other.
  std::memcpy(Out + OutUsed, LineEnd, sizeof LineEnd);
  OutUsed += LineEndLength;
}

void FlushTextRows() {
  if (OutUsed == 0) return;
  if (Writer != nullptr) {
    const uint16_t error = Writer(Out, OutUsed);
    if (error != 0) SetIoResult(error);
  } else if (MemoryUsed + OutUsed > MemoryCapacity) {
    SetIoResult(kDiskFull);
  } else {
    std::memcpy(Memory + MemoryUsed, Out, OutUsed);
    MemoryUsed += OutUsed;
  }
  // Written or failed, these rows are done with: a failure ends the run.
  OutUsed = 0;
}

}  // namespace platform
