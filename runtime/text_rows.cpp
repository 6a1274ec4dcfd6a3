#include "runtime/text_rows.h"

#include <cstring>

#include "platform/dos_error.h"
#include "runtime/console.h"
#include "runtime/report.h"

namespace runtime {

namespace {

text::Glyph Glyphs[256];
// Each glyph's bytes again, in eight: a cell's are copied at one fixed size.
uint8_t GlyphBytes[256][8];
char LineEnd[2] = {'\n'};  // "\n" or "\r\n"
size_t LineEndLength = 1;
RowWriter Writer = nullptr;  // null: into Memory

char* Memory = nullptr;
size_t MemoryCapacity = 0;
size_t MemoryUsed = 0;

// True when the glyph of every printable ASCII byte is that byte: then a stretch of them is
// copied as it is.
bool AsciiAsIs = false;

// Shown rows not yet written: up to kOutSize bytes, and room for the fixed-size copies past them.
constexpr size_t kOutSize = 64 * 1024;
char Out[kOutSize + 16];
size_t OutUsed = 0;

void Start(RowWriter writer, const text::Glyph* glyphs, const char* line_end) {
  Writer = writer;
  std::memcpy(Glyphs, glyphs, sizeof Glyphs);
  for (unsigned byte = 0; byte < 256; ++byte) {
    std::memset(GlyphBytes[byte], 0, sizeof GlyphBytes[byte]);
    std::memcpy(GlyphBytes[byte], Glyphs[byte].bytes, text::kMaxGlyphBytes);
  }
  LineEndLength = 0;
  while (line_end[LineEndLength] != '\0' && LineEndLength < sizeof LineEnd) {
    LineEnd[LineEndLength] = line_end[LineEndLength];
    ++LineEndLength;
  }
  OutUsed = 0;
  AsciiAsIs = true;
  for (unsigned byte = 0x20; byte < 0x7F; ++byte) {
    const text::Glyph& glyph = Glyphs[byte];
    AsciiAsIs = AsciiAsIs && glyph.length == 1 && static_cast<uint8_t>(glyph.bytes[0]) == byte;
  }
}

// Eight cells tested at once; the compiler picks the machine's vector instructions.
constexpr uint16_t kStretch = 8;
using Bytes8 = uint8_t __attribute__((vector_size(kStretch)));

// The top bit of the byte of each of the eight cells at cells that is not printable ASCII.
uint64_t OtherCells(const uint8_t* cells) {
  Bytes8 bytes;
  std::memcpy(&bytes, cells, sizeof bytes);
  const Bytes8 outside = (bytes - 0x20) > 0x5E;
  uint64_t marks;
  std::memcpy(&marks, &outside, sizeof marks);
  return marks & 0x8080808080808080u;
}

// The first of the eight cells that a mark stands for, and the marks without it, whichever
// way the machine orders a word's bytes.
unsigned FirstMarked(uint64_t marks) {
  if constexpr (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) {
    return static_cast<unsigned>(__builtin_ctzll(marks)) / 8;
  } else {
    return static_cast<unsigned>(__builtin_clzll(marks)) / 8;
  }
}

uint64_t WithoutFirst(uint64_t marks) {
  if constexpr (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) {
    return marks & (marks - 1);
  } else {
    return marks & ~(uint64_t{1} << (63 - __builtin_clzll(marks)));
  }
}

// Each cell by its glyph, one by one.
size_t CellsOneByOne(const uint8_t* cells, uint16_t count, size_t used) {
  for (uint16_t column = 0; column < count; ++column) {
    std::memcpy(Out + used, GlyphBytes[cells[column]], 8);
    used += Glyphs[cells[column]].length;
  }
  return used;
}

}  // namespace

void TextRowsTo(RowWriter writer, const text::Glyph* glyphs, const char* line_end) {
  Start(writer, glyphs, line_end);
}

void TextRowsToMemory(char* buffer, size_t capacity, const text::Glyph* glyphs) {
  Memory = buffer;
  MemoryCapacity = capacity;
  MemoryUsed = 0;
  Start(nullptr, glyphs, "\n");
}

size_t ConsoleMemoryUsed() { return MemoryUsed; }

// Every cell has room for the longest glyph, so each is copied at a fixed size that costs less
// than its exact length, and what follows covers what lies past its end. Where printable ASCII
// shows as it is, the cells between two others go out in one copy of eight.
void ShowTextRow(const uint8_t* cells, uint16_t count) {
  if (OutUsed + static_cast<size_t>(count) * text::kMaxGlyphBytes + sizeof LineEnd > kOutSize) {
    FlushTextRows();
  }
  // Kept in a local: a store of bytes could change any global, so the compiler would load it
  // again for every cell.
  size_t used = OutUsed;
  uint16_t column = 0;
  if (AsciiAsIs) {
    for (; count - column >= kStretch; column = static_cast<uint16_t>(column + kStretch)) {
      // The stretch with room after it, so that a copy of eight from any of its cells reads
      // no byte past the row.
      uint8_t stretch[2 * kStretch] = {};
      std::memcpy(stretch, cells + column, kStretch);
      unsigned next = 0;  // the stretch's first cell not yet copied
      for (uint64_t others = OtherCells(stretch); others != 0; others = WithoutFirst(others)) {
        const unsigned other = FirstMarked(others);
        std::memcpy(Out + used, stretch + next, kStretch);
        used += other - next;
        std::memcpy(Out + used, GlyphBytes[stretch[other]], 8);
        used += Glyphs[stretch[other]].length;
        next = other + 1;
      }
      std::memcpy(Out + used, stretch + next, kStretch);
      used += kStretch - next;
    }
  }
  used = CellsOneByOne(cells + column, static_cast<uint16_t>(count - column), used);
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
    SetIoResult(platform::kDiskFull);
  } else {
    std::memcpy(Memory + MemoryUsed, Out, OutUsed);
    MemoryUsed += OutUsed;
  }
  // Written or failed, these rows are done with: a failure ends the run.
  OutUsed = 0;
}

}  // namespace runtime
