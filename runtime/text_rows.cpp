#include "runtime/text_rows.h"

#include <cstring>

#include "platform/dos_error.h"
#include "runtime/console.h"
#include "runtime/report.h"
#include "runtime/screen.h"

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
char Out[kOutSize + 2 * kRowSlack];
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

// Sixteen cells tested at once; the compiler picks the machine's vector instructions.
constexpr uint16_t kStretch = 16;
using Bytes16 = uint8_t __attribute__((vector_size(kStretch)));
using Words2 = uint64_t __attribute__((vector_size(kStretch)));
static_assert(kRowSlack >= kStretch + 8, "a stretch's last copy of eight reads within the slack");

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

// The eight cells at cells into Out at used, printable ASCII as it is and each marked one (the
// top bit of its byte in others) by its glyph; returns where the next goes. Copies of eight:
// the cells up to the next marked one, whatever lies past it, go at once.
size_t EightCells(const uint8_t* cells, uint64_t others, size_t used) {
  unsigned next = 0;  // the first cell not yet copied
  for (; others != 0; others = WithoutFirst(others)) {
    const unsigned other = FirstMarked(others);
    std::memcpy(Out + used, cells + next, 8);
    used += other - next;
    std::memcpy(Out + used, GlyphBytes[cells[other]], 8);
    used += Glyphs[cells[other]].length;
    next = other + 1;
  }
  std::memcpy(Out + used, cells + next, 8);
  return used + 8 - next;
}

// The sixteen cells at cells, those marked in others (all ones) by their glyphs.
size_t Stretch(const uint8_t* cells, Words2 others, size_t used) {
  used = EightCells(cells, others[0] & 0x8080808080808080u, used);
  return EightCells(cells + 8, others[1] & 0x8080808080808080u, used);
}

// Each cell's place in a stretch.
constexpr Bytes16 kPlaces = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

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
// shows as it is, the cells between two others go out in copies of eight, sixteen cells tested
// at once; the cells past the row that the last stretch reads count as ASCII and are taken back.
void ShowTextRow(const uint8_t* cells, uint16_t count) {
  if (OutUsed + static_cast<size_t>(count) * text::kMaxGlyphBytes + sizeof LineEnd > kOutSize) {
    FlushTextRows();
  }
  // Kept in a local: a store of bytes could change any global, so the compiler would load it
  // again for every cell.
  size_t used = OutUsed;
  if (AsciiAsIs) {
    for (uint16_t column = 0; column < count; column = static_cast<uint16_t>(column + kStretch)) {
      Bytes16 bytes;
      std::memcpy(&bytes, cells + column, sizeof bytes);
      const Words2 outside = reinterpret_cast<Words2>((bytes - 0x20) > 0x5E);
      const unsigned left = count - column;
      if (left < kStretch) {
        // Only cells of the row are marked; whatever lies past it is copied as ASCII and taken
        // back.
        const Words2 in_row = reinterpret_cast<Words2>(kPlaces < static_cast<uint8_t>(left));
        used = Stretch(cells + column, outside & in_row, used) - (kStretch - left);
        break;
      }
      used = Stretch(cells + column, outside, used);
    }
  } else {
    used = CellsOneByOne(cells, count, used);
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
    SetIoResult(platform::kDiskFull);
  } else {
    std::memcpy(Memory + MemoryUsed, Out, OutUsed);
    MemoryUsed += OutUsed;
  }
  // Written or failed, these rows are done with: a failure ends the run.
  OutUsed = 0;
}

}  // namespace runtime
