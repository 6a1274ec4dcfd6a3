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
// The CRs of a bufferful are marked a bit a byte, 64 bytes to a word; one word more marks a CR
// past the text's end, so that a search stops there without a bound of its own.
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
  // word after the last of the text has its first bit set.
  uint64_t crs[kMarkWords];
  uint8_t carry[kMaxLineLength];  // a line that crosses a buffer's end
  alignas(16) uint8_t buffer[kReadSize];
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

// The line at start, which ends at the CR at cr, when the CR and the byte after it lie in the
// text.
inline ListLine LineAt(const uint8_t* buffer, size_t start, size_t cr) {
  const size_t span = cr - start;
  const size_t length = span < kMaxLineLength ? span : kMaxLineLength;
  return {{buffer + start, length},
          buffer[cr + 1] == kLf ? LineEnd::kCrLf : LineEnd::kLoneCr,
          span - length};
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

// Hands the kept bytes (a LineView, as ReadLine gives them) of each next line that lies whole in
// the bufferful, its CR and the byte after it too, to each, in order, and stops before the
// first line that does not: the lines ReadLine would give, taken from the marks of their CRs one
// after the other, with the reader's state kept in locals between them. Only the bytes: a whole
// ListLine, handed on, is kept in memory rather than in registers. The reader's state is brought
// up to date when the lines stop, so each must not use the reader. The source is never called,
// so ReaderAtEnd would say false before each of these lines.
template <typename Each>
inline void ReadLinesInPlace(LineReader& reader, Each each) {
  const uint8_t* const buffer = reader.buffer;
  const size_t text_end = reader.text_end;
  if (reader.start >= text_end) return;
  // Pointers, not places: the loop then holds fewer numbers than the machine has registers.
  const uint8_t* start = buffer + reader.start;
  // A CR at the text's last byte, or past it, is left for ReadLineAcross.
  const uint8_t* const last = buffer + text_end - 1;
  const uint64_t* word = reader.crs + reader.start / 64;
  const uint8_t* base = buffer + (reader.start - reader.start % 64);
  uint64_t bits = *word & (~uint64_t{0} << (reader.start % 64));
  for (;;) {
    // The mark past the text stops this.
    while (bits == 0) {
      bits = *++word;
      base += 64;
    }
    const uint8_t* const cr = base + LowestBit(bits);
    if (cr >= last) break;
    bits &= bits - 1;
    const uint8_t* const from = start;
    start = cr + (cr[1] == kLf ? 2 : 1);
    const auto span = static_cast<size_t>(cr - from);
    each(LineView{from, span < kMaxLineLength ? span : kMaxLineLength});
  }
  reader.start = static_cast<size_t>(start - buffer);
}

// The bytes of the current bufferful that no line has taken: after a Ctrl-Z, the Ctrl-Z and what
// follows it there. Valid until the next read.
LineView ReaderUnread(const LineReader& reader);

}  // namespace reminder
