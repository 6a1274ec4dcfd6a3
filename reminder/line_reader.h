// Reading a list a buffer at a time: each line as a view over the buffer, with how it ended.
// The bytes come from a source the caller gives, so the reader itself calls no system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "reminder/list_format.h"

namespace reminder {

// How a line ended: a CR with the LF after it, a CR alone, a Ctrl-Z (which stays unread), or the
// end of the bytes.
enum class LineEnd : uint8_t { kCrLf, kLoneCr, kAtCtrlZ, kEndOfFile };

// The kept bytes of a line, at most kMaxLineLength; valid until the next read.
struct LineView {
  const uint8_t* bytes;
  size_t length;
};

// The line's bytes as text, for the format's routines (NameArea).
inline std::string_view Text(LineView line) {
  return {reinterpret_cast<const char*>(line.bytes), line.length};
}

struct ListLine {
  LineView text;   // the first 255 bytes, in place in the buffer where the line lies whole in it
  LineEnd end;
  size_t skipped;  // how many bytes past the 255 kept the line held
};

// Fills to with up to capacity bytes of the list; returns how many, 0 at its end (or on a
// failure, which the source keeps for its caller).
using ByteSource = size_t (*)(void* context, uint8_t* to, size_t capacity);
// Takes every byte of a line, the skipped ones too, in stretches, but not its end.
using LinePartSink = void (*)(void* context, const uint8_t* bytes, size_t count);

// 64 KiB at a time read a long list in few calls of the source, and a short list leaves little
// of the buffer touched, so the memory a run takes hardly grows with the list.
constexpr size_t kReadSize = 64 * 1024;
// The CRs of a bufferful are marked a bit a byte, 64 bytes to a word, and one word more for the
// mark at the text's end when it ends at a word's end.
constexpr size_t kMarkWords = kReadSize / 64 + 1;

// Held by the caller (it is large: keep it static or in a long-lived object, not on a small
// stack); its fields are the reader's own.
struct LineReader {
  ByteSource source;
  void* context;
  size_t start;     // next byte to read
  size_t end;       // end of the bytes read so far
  size_t text_end;  // the first Ctrl-Z in the bytes read, else end: where the text stops
  // Bit b of word w is set when byte 64 w + b of the bufferful is a CR before text_end: each
  // line's end is found there, all of a bufferful's at once, instead of by a search a line. The
  // bit of text_end itself is set too, and the byte there is no CR (a Ctrl-Z, or the 0 put after
  // the bytes read), so a search stops there without a bound of its own.
  uint64_t crs[kMarkWords];
  uint8_t carry[kMaxLineLength];  // a line that crosses a buffer's end
  // Two bytes more: the 0 after the bytes read, and the byte a look at a pair there reads.
  alignas(16) uint8_t buffer[kReadSize + 2];
};

// Starts reading from source; nothing is read yet.
void ReaderStart(LineReader& reader, ByteSource source, void* context);

// True when no byte is left or the next one is a Ctrl-Z. Asks the source for more when the
// buffer is used up.
bool ReaderAtEnd(LineReader& reader);

// The next line: it ends at a CR, and an LF right after that CR goes with it; a lone LF is part
// of the line. A Ctrl-Z ends the line and the text, and stays unread. Only the first 255 bytes
// are kept; the rest is skipped. When take is given, it gets every byte of the line as well.
inline ListLine ReadLine(LineReader& reader, LinePartSink take = nullptr,
                         void* take_context = nullptr);

// ReadLine for a line that the quick way below does not take: one that meets the bufferful's
// end, a Ctrl-Z or the end of the bytes, or one whose CR lies in a later word of the marks.
ListLine ReadLineAcross(LineReader& reader, LinePartSink take, void* take_context);

// The lowest set bit's place; bits is not 0.
inline size_t LowestBit(uint64_t bits) {
  return static_cast<size_t>(static_cast<unsigned>(__builtin_ctzll(bits)));
}

// The kept bytes of a line of span bytes at from: its first kMaxLineLength.
inline LineView Kept(const uint8_t* from, size_t span) {
  return {from, span < kMaxLineLength ? span : kMaxLineLength};
}

// The line at start, which ends at the CR at cr, when the CR and the byte after it lie in the
// text.
inline ListLine LineAt(const uint8_t* buffer, size_t start, size_t cr) {
  const size_t span = cr - start;
  const LineView kept = Kept(buffer + start, span);
  return {kept, buffer[cr + 1] == kLf ? LineEnd::kCrLf : LineEnd::kLoneCr, span - kept.length};
}

// Where the line after the one ending at the CR at cr starts.
inline size_t AfterLine(const uint8_t* buffer, size_t cr) {
  return cr + (buffer[cr + 1] == kLf ? 2 : 1);
}

// In the header, so that the run's loop reads a line without a call. Nearly every line lies
// whole in the bufferful, its CR and the byte after it too, and its CR is marked in the word of
// its start or the next.
inline ListLine ReadLine(LineReader& reader, LinePartSink take, void* take_context) {
  const size_t start = reader.start;
  const size_t text_end = reader.text_end;
  if (start < text_end) {
    size_t base = start - start % 64;
    uint64_t bits = reader.crs[start / 64] & (~uint64_t{0} << (start % 64));
    if (bits == 0 && base + 64 < text_end) {
      base += 64;
      bits = reader.crs[base / 64];
    }
    if (bits != 0) {
      const size_t cr = base + LowestBit(bits);
      if (cr + 1 < text_end) {
        reader.start = AfterLine(reader.buffer, cr);
        if (take != nullptr) take(take_context, reader.buffer + start, cr - start);
        return LineAt(reader.buffer, start, cr);
      }
    }
  }
  return ReadLineAcross(reader, take, take_context);
}

// A CR and the LF after it, as the number a copy of the two bytes into 16 bits makes of them.
constexpr uint16_t kCrLfPair =
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? uint16_t{kLf << 8 | kCr} : uint16_t{kCr << 8 | kLf};

// Hands each next line that ends in a CR LF lying whole in the bufferful to each, in order, as
// its first byte and its length up to the CR (not cut to kMaxLineLength: each cuts it where it
// needs the line's kept bytes, Kept), and stops before the first line that does not: one that
// ends in a lone CR, a Ctrl-Z or the bufferful's end, which ReadLine then takes. The lines are
// those ReadLine would give, taken from the marks of their CRs one after the other, with the
// reader's state kept in locals between them. The reader's state is brought up to date when
// the lines stop, so each must not use the reader. The source is never called, so ReaderAtEnd
// would say false before each of these lines.
template <typename Each>
inline void ReadLinesInPlace(LineReader& reader, Each each) {
  const uint8_t* const buffer = reader.buffer;
  if (reader.start >= reader.text_end) return;
  // Pointers, not places: the loop then holds fewer numbers than the machine has registers.
  const uint8_t* start = buffer + reader.start;
  const uint64_t* word = reader.crs + reader.start / 64;
  const uint8_t* base = buffer + (reader.start - reader.start % 64);
  uint64_t bits = *word & (~uint64_t{0} << (reader.start % 64));
  for (;;) {
    // The mark at the text's end stops this.
    while (bits == 0) {
      bits = *++word;
      base += 64;
    }
    const uint8_t* const cr = base + LowestBit(bits);
    // One look tells a CR LF from a lone CR, a CR whose LF may lie in the next bufferful (the
    // 0 after the bytes read follows it) and the mark at the text's end, which is no CR.
    uint16_t pair;
    std::memcpy(&pair, cr, sizeof pair);
    if (pair != kCrLfPair) break;
    bits &= bits - 1;
    // The next line's start is worked out after each, from what each needs anyway, so that no
    // further number is held through it.
    const auto span = static_cast<size_t>(cr - start);
    each(start, span);
    start += span + 2;
  }
  reader.start = static_cast<size_t>(start - buffer);
}

// The bytes of the current bufferful that no line has taken: after a Ctrl-Z, the Ctrl-Z and what
// follows it there. Valid until the next read.
LineView ReaderUnread(const LineReader& reader);

}  // namespace reminder
