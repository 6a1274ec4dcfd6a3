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

// True when the glyph of every printable ASCII byte is that byte: then a stretch of them is
// copied as it is.
bool AsciiAsIs = false;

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
  AsciiAsIs = true;
  for (unsigned byte = 0x20; byte < 0x7F; ++byte) {
    const Glyph& glyph = Glyphs[byte];
    AsciiAsIs = AsciiAsIs && glyph.length == 1 && static_cast<uint8_t>(glyph.bytes[0]) == byte;
  }
}

// Eight cells tested at once; the compiler picks the machine's vector instructions.
constexpr uint16_t kStretch = 8;
using Bytes8 = uint8_t __attribute__((vector_size(kStretch)));

// True when the eight cells at cells are all printable ASCII bytes.
bool PlainAscii(const uint8_t* cells) {
  Bytes8 bytes;
  std::memcpy(&bytes, cells, sizeof bytes);
  const Bytes8 outside = (bytes - 0x20) > 0x5E;
  uint64_t any;
  std::memcpy(&any, &outside, sizeof any);
  return any == 0;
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
  // Kept in a local: a store of bytes could change any global, so the compiler would load it
  // again for every cell.
  size_t used = OutUsed;
  for (uint16_t column = 0; column < count;) {
    if (AsciiAsIs && count - column >= kStretch && PlainAscii(cells + column)) {
      std::memcpy(Out + used, cells + column, kStretch);
      used += kStretch;
      column = static_cast<uint16_t>(column + kStretch);
      continue;
    }
    // Eight cells, or what is left, one by one.
    const uint16_t stop =
        count - column > kStretch ? static_cast<uint16_t>(column + kStretch) : count;
    for (; column < stop; ++column) {
      const Glyph& glyph = Glyphs[cells[column]];
      std::memcpy(Out + used, glyph.bytes, kMaxGlyphBytes);
      used += glyph.length;
    }
  }
  // Both bytes go, as the glyphs do: a one-byte line end leaves the next row to cover the other.
  std::memcpy(Out + used, LineEnd, sizeof LineEnd);
  OutUsed = used + LineEndLength;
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
