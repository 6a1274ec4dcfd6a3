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

// Held by the caller (it is large: keep it static or in a long-lived object, not on a small
// stack); its fields are the reader's own.
struct LineReader {
  ByteSource source;
  void* context;
  size_t start;     // next byte to read
  size_t end;       // end of the bytes read so far
  size_t text_end;  // the first Ctrl-Z in the bytes read, else end: where the text stops
  size_t last_span; // the length of the last line read in place: a list's lines are alike
  uint8_t carry[kMaxLineLength];  // a line that crosses a buffer's end
  uint8_t buffer[kReadSize];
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
// end, a Ctrl-Z or the end of the bytes, or one of a new length.
ListLine ReadLineAcross(LineReader& reader, LinePartSink take, void* take_context);

// Sixteen bytes compared at once; the compiler picks the machine's vector instructions.
using Bytes16 = uint8_t __attribute__((vector_size(16)));

inline Bytes16 Load16(const uint8_t* at) {
  Bytes16 bytes;
  std::memcpy(&bytes, at, sizeof bytes);
  return bytes;
}

// True when none of the count bytes (at least 16) at from is a CR: the sixteens overlap, so no
// byte past them is touched.
inline bool NoCrIn(const uint8_t* from, size_t count) {
  const Bytes16 crs = Bytes16{} + kCr;
  Bytes16 found = (Load16(from) == crs) | (Load16(from + count - 16) == crs);
  if (count <= 47) {
    // Up to 47 bytes, a third sixteen in the middle covers what the first and last leave.
    found |= Load16(from + (count - 16) / 2) == crs;
  } else {
    for (size_t at = 16; at + 16 < count; at += 16) found |= Load16(from + at) == crs;
  }
  uint64_t halves[2];
  std::memcpy(halves, &found, sizeof halves);
  return (halves[0] | halves[1]) == 0;
}

// In the header, so that the run's loop reads a line without a call. Nearly every line lies
// whole in the bufferful, its CR and the byte after it too, and a list's lines are mostly of
// one length: the CR is looked for where the last line had it, which a check of the bytes
// before it confirms faster than a search finds it.
inline ListLine ReadLine(LineReader& reader, LinePartSink take, void* take_context) {
  const uint8_t* const from = reader.buffer + reader.start;
  const size_t span = reader.last_span;
  if (span >= 16 && reader.start + span + 1 < reader.text_end && from[span] == kCr &&
      NoCrIn(from, span)) {
    if (take != nullptr) take(take_context, from, span);
    reader.start += span + 1;
    LineEnd end = LineEnd::kLoneCr;
    if (reader.buffer[reader.start] == kLf) {
      ++reader.start;
      end = LineEnd::kCrLf;
    }
    const size_t length = span < kMaxLineLength ? span : kMaxLineLength;
    return {{from, length}, end, span - length};
  }
  return ReadLineAcross(reader, take, take_context);
}

// Hands each next line that ReadLine's quick way takes to each (called with a ListLine), in
// order, and stops before the first it does not take: the lines ReadLine would give, with the
// reader's state kept in locals between them. The source is never called, so ReaderAtEnd would
// say false before each of these lines.
template <typename Each>
inline void ReadLinesInPlace(LineReader& reader, Each each) {
  const size_t span = reader.last_span;
  if (span < 16) return;
  const uint8_t* const buffer = reader.buffer;
  const size_t text_end = reader.text_end;
  const size_t length = span < kMaxLineLength ? span : kMaxLineLength;
  size_t start = reader.start;
  while (start + span + 1 < text_end && buffer[start + span] == kCr &&
         NoCrIn(buffer + start, span)) {
    const uint8_t* const from = buffer + start;
    start += span + 1;
    LineEnd end = LineEnd::kLoneCr;
    if (buffer[start] == kLf) {
      ++start;
      end = LineEnd::kCrLf;
    }
    // Kept up to date: each may stop the run, and what is left unread must be right.
    reader.start = start;
    each(ListLine{{from, length}, end, span - length});
  }
}

// The bytes of the current bufferful that no line has taken: after a Ctrl-Z, the Ctrl-Z and what
// follows it there. Valid until the next read.
LineView ReaderUnread(const LineReader& reader);

}  // namespace reminder
