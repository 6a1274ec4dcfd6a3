// Reading a list a buffer at a time: each line as a view over the buffer, with how it ended.
// The bytes come from a source the caller gives, so the reader itself calls no system.
#pragma once

#include <cstddef>
#include <cstdint>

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
ListLine ReadLine(LineReader& reader, LinePartSink take = nullptr, void* take_context = nullptr);

// The bytes of the current bufferful that no line has taken: after a Ctrl-Z, the Ctrl-Z and what
// follows it there. Valid until the next read.
LineView ReaderUnread(const LineReader& reader);

}  // namespace reminder
