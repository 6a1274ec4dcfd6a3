#include "reminder/line_reader.h"

#include <cstring>

namespace reminder {

namespace {

// Sixteen bytes compared at once, in the vectors the compiler has for the machine, whatever it
// is (GCC's and Clang's vector extension).
using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Words2 = uint64_t __attribute__((vector_size(16)));

// Marks the CRs of the 128 bytes at from (which lies on a 16-byte boundary) in two words of
// marks, and or's their Ctrl-Z compares into ctrl_z. No machine has an instruction for a byte's
// mark in every portable set, so the compares are gathered a bit a row: row k is bytes 16 k to
// 16 k + 15, and bit k of byte i of rows says whether byte i of row k is a CR. Each half of rows,
// an 8 x 8 matrix of bits, is then transposed: byte k of the first half says which of bytes
// 16 k to 16 k + 7 are CRs, of the second which of 16 k + 8 to 16 k + 15, so the two halves'
// bytes taken in turn are the marks in order.
void Mark128(const uint8_t* from, uint64_t* marks, Bytes16& ctrl_z) {
  Bytes16 rows{};
  for (int k = 7; k >= 0; --k) {
    Bytes16 bytes;
    std::memcpy(&bytes, from + 16 * k, sizeof bytes);
    ctrl_z |= reinterpret_cast<Bytes16>(bytes == kCtrlZ);
    // A compare gives all ones, -1, for each byte that is equal.
    rows = rows + rows - reinterpret_cast<Bytes16>(bytes == kCr);
  }
  Words2 x = reinterpret_cast<Words2>(rows);
  Words2 swap = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAu;
  x ^= swap ^ (swap << 7);
  swap = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCu;
  x ^= swap ^ (swap << 14);
  swap = (x ^ (x >> 28)) & 0x00000000F0F0F0F0u;
  x ^= swap ^ (swap << 28);
  // The bytes of the first half and of the second in turn: an interleave of two vectors' first
  // halves, which every vector machine has an instruction for.
  const Bytes16 first = reinterpret_cast<Bytes16>(x);
  const Bytes16 second = reinterpret_cast<Bytes16>(Words2{x[1], x[1]});
  const Bytes16 in_order = __builtin_shufflevector(first, second, 0, 16, 1, 17, 2, 18, 3, 19, 4,
                                                   20, 5, 21, 6, 22, 7, 23);
  std::memcpy(marks, &in_order, sizeof in_order);
}

// A Ctrl-Z ends a DOS text; nothing after it is data, and no CR there ends a line.
void EndAtCtrlZ(LineReader& reader) {
  const size_t end = reader.end;
  size_t ctrl_z_at = 0;
  while (reader.buffer[ctrl_z_at] != kCtrlZ) ++ctrl_z_at;
  reader.text_end = ctrl_z_at;
  if (ctrl_z_at % 64 != 0) reader.crs[ctrl_z_at / 64] &= ~(~uint64_t{0} << (ctrl_z_at % 64));
  for (size_t word = (ctrl_z_at + 63) / 64; word < (end + 63) / 64; ++word) reader.crs[word] = 0;
}

// Marks every CR of the bufferful and finds where its text ends: all at once, in one pass, so a
// line needs no search of its own (and the C library's, which reads a byte at a time on some
// systems, is never called).
void MarkCrs(LineReader& reader) {
  const size_t end = reader.end;
  const size_t whole = end - end % 128;
  Bytes16 ctrl_z{};
  for (size_t at = 0; at < whole; at += 128)
    Mark128(reader.buffer + at, reader.crs + at / 64, ctrl_z);
  bool any_ctrl_z =
      (reinterpret_cast<Words2>(ctrl_z)[0] | reinterpret_cast<Words2>(ctrl_z)[1]) != 0;
  for (size_t word = whole / 64; word < (end + 63) / 64; ++word) reader.crs[word] = 0;
  for (size_t at = whole; at < end; ++at) {
    const uint8_t byte = reader.buffer[at];
    if (byte == kCr) reader.crs[at / 64] |= uint64_t{1} << (at % 64);
    if (byte == kCtrlZ) any_ctrl_z = true;
  }
  reader.text_end = end;
  if (any_ctrl_z) EndAtCtrlZ(reader);
  reader.buffer[end] = 0;
  // A word of its own when the text ends at a word's end; else the text's last word.
  const size_t last = reader.text_end / 64;
  const uint64_t stop = uint64_t{1} << (reader.text_end % 64);
  reader.crs[last] = reader.text_end % 64 == 0 ? stop : reader.crs[last] | stop;
}

// Reads the next bufferful once the last is used up; at the end of the bytes nothing is added.
void Fill(LineReader& reader) {
  reader.start = 0;
  reader.end = reader.source(reader.context, reader.buffer, kReadSize);
  if (reader.end > kReadSize) reader.end = 0;  // a source that claims more than it was given
  MarkCrs(reader);
}

// The first CR from the reader's start on in the text, else the text's end.
size_t NextCr(const LineReader& reader) {
  const size_t start = reader.start;
  const size_t text_end = reader.text_end;
  if (start >= text_end) return text_end;
  const size_t words = (text_end + 63) / 64;
  size_t word = start / 64;
  uint64_t bits = reader.crs[word] & (~uint64_t{0} << (start % 64));
  while (bits == 0) {
    if (++word == words) return text_end;
    bits = reader.crs[word];
  }
  const size_t cr = word * 64 + LowestBit(bits);
  return cr < text_end ? cr : text_end;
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
  reader.start = reader.end = reader.text_end = 0;
}

bool ReaderAtEnd(LineReader& reader) {
  if (reader.start == reader.end) Fill(reader);
  return reader.start == reader.text_end;
}

LineView ReaderUnread(const LineReader& reader) {
  return {reader.buffer + reader.start, reader.end - reader.start};
}

ListLine ReadLineAcross(LineReader& reader, LinePartSink take, void* take_context) {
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
    const size_t cr_at = NextCr(reader);
    const bool found = cr_at < reader.text_end;
    const size_t span = cr_at - reader.start;
    if (take != nullptr) take(take_context, from, span);
    const size_t before = total;
    total += span;
    reader.start += span;
    const size_t length = total < kMaxLineLength ? total : kMaxLineLength;
    // A line that began in an earlier bufferful gathers in the carry; so does one whose CR ends
    // the bufferful, as the LF may lie in the next, which takes this one's place.
    const bool to_carry = carried || reader.start + (found ? 1 : 0) == reader.end;
    if (to_carry) {
      Carry(reader, before, from, span);
      carried = true;
    }
    if (found) {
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
