#include "reminder/line_reader.h"

#include <cstring>

namespace reminder {

namespace {

// Reads the next bufferful once the last is used up; at the end of the bytes nothing is added.
void Fill(LineReader& reader) {
  reader.start = 0;
  reader.end = reader.source(reader.context, reader.buffer, kReadSize);
  if (reader.end > kReadSize) reader.end = 0;  // a source that claims more than it was given
  // A Ctrl-Z ends a DOS text; nothing after it is data. Looked for once per bufferful, so a
  // line needs only the search for its CR.
  const auto* ctrl_z = static_cast<const uint8_t*>(std::memchr(reader.buffer, kCtrlZ, reader.end));
  reader.text_end = ctrl_z != nullptr ? static_cast<size_t>(ctrl_z - reader.buffer) : reader.end;
}

// Appends what fits of count bytes to the carry, which holds length bytes.
size_t Carry(LineReader& reader, size_t length, const uint8_t* bytes, size_t count) {
  if (length >= kMaxLineLength) return length;
  const size_t room = kMaxLineLength - length;
  const size_t kept = count < room ? count : room;
  std::memcpy(reader.carry + length, bytes, kept);
  return length + kept;
}

}  // namespace

void ReaderStart(LineReader& reader, ByteSource source, void* context) {
  reader.source = source;
  reader.context = context;
  reader.start = reader.end = reader.text_end = reader.last_span = 0;
}

bool ReaderAtEnd(LineReader& reader) {
  if (reader.start == reader.end) Fill(reader);
  return reader.start == reader.text_end;
}

LineView ReaderUnread(const LineReader& reader) {
  return {reader.buffer + reader.start, reader.end - reader.start};
}

ListLine ReadLineAcross(LineReader& reader, LinePartSink take,
                                          void* take_context) {
  // The whole line's length, and whether its kept bytes are in the carry rather than in place.
  size_t total = 0;
  bool carried = false;
  const uint8_t* kept = reader.buffer + reader.start;
  for (;;) {
    if (reader.start == reader.end) {
      Fill(reader);
      if (reader.start == reader.end) {  // a last line without a line end
        const size_t length = total < kMaxLineLength ? total : kMaxLineLength;
        return {{carried ? reader.carry : kept, length}, LineEnd::kEndOfFile, total - length};
      }
      kept = reader.buffer;
    }
    const uint8_t* from = reader.buffer + reader.start;
    const size_t left = reader.text_end - reader.start;
    const auto* cr = static_cast<const uint8_t*>(std::memchr(from, kCr, left));
    const size_t span = cr != nullptr ? static_cast<size_t>(cr - from) : left;
    if (take != nullptr) take(take_context, from, span);
    const size_t before = total;
    total += span;
    reader.start += span;
    const size_t length = total < kMaxLineLength ? total : kMaxLineLength;
    // A line that began in an earlier bufferful gathers in the carry; so does one whose CR ends
    // the bufferful, as the LF may lie in the next, which takes this one's place.
    const bool to_carry = carried || reader.start + (cr != nullptr ? 1 : 0) == reader.end;
    if (to_carry) {
      Carry(reader, before, from, span);
      carried = true;
    }
    if (cr != nullptr) {
      reader.last_span = total;
      ++reader.start;
      LineEnd end = LineEnd::kLoneCr;
      if (reader.start == reader.end) Fill(reader);
      if (reader.start < reader.end && reader.buffer[reader.start] == kLf) {
        ++reader.start;
        end = LineEnd::kCrLf;
      }
      return {{carried ? reader.carry : kept, length}, end, total - length};
    }
    // The Ctrl-Z stays unread, so the end-of-list test sees it.
    if (reader.start < reader.end) {
      return {{carried ? reader.carry : kept, length}, LineEnd::kAtCtrlZ, total - length};
    }
  }
}

}  // namespace reminder
