#include "reminder/line_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace reminder {
namespace {

// A list in memory, handed out at most chunk bytes at a time, as a file or a pipe might.
struct MemorySource {
  std::string bytes;
  size_t chunk;
  size_t at = 0;
  size_t calls = 0;
};

size_t FromMemory(void* context, uint8_t* to, size_t capacity) {
  auto& source = *static_cast<MemorySource*>(context);
  ++source.calls;
  size_t count = source.bytes.size() - source.at;
  if (count > capacity) count = capacity;
  if (count > source.chunk) count = source.chunk;
  source.bytes.copy(reinterpret_cast<char*>(to), count, source.at);
  source.at += count;
  return count;
}

void Gather(void* context, const uint8_t* bytes, size_t count) {
  static_cast<std::string*>(context)->append(reinterpret_cast<const char*>(bytes), count);
}

struct Line {
  std::string kept;
  LineEnd end;
  size_t skipped;
  std::string whole;  // what the sink got
  bool in_place;      // the view lies in the reader's buffer

  bool operator==(const Line& other) const {
    return kept == other.kept && end == other.end && skipped == other.skipped;
  }
};

std::ostream& operator<<(std::ostream& out, const Line& line) {
  return out << "{" << line.kept.size() << " bytes \"" << line.kept.substr(0, 40) << "\", end "
             << static_cast<int>(line.end) << ", skipped " << line.skipped << "}";
}

// How Lines reads: by ReadLine alone, or, as the run does, each line by ReadLine and the lines
// after it by ReadLinesInPlace.
enum class Way { kLineByLine, kInPlaceToo };

// Every line of bytes as the reader gives them, the source giving chunk bytes a call.
std::vector<Line> Lines(const std::string& bytes, size_t chunk = kReadSize,
                        Way way = Way::kLineByLine) {
  MemorySource source{bytes, chunk};
  auto reader = std::make_unique<LineReader>();
  ReaderStart(*reader, FromMemory, &source);
  std::vector<Line> lines;
  while (!ReaderAtEnd(*reader)) {
    if (way == Way::kInPlaceToo && !lines.empty()) {
      const size_t calls = source.calls;
      LineReader* const read = reader.get();
      const uint8_t* after = read->buffer + read->start;
      ReadLinesInPlace(*reader, [&](const uint8_t* from, size_t whole_span) {
        const LineView line = Kept(from, whole_span);
        const auto* buffer_end = read->buffer + kReadSize;
        ASSERT_TRUE(line.bytes >= read->buffer && line.bytes + line.length < buffer_end);
        EXPECT_EQ(after, line.bytes);  // each line starts where the last one ended
        // The line ends at the first CR from its start on, in the bufferful; the next starts
        // right after that CR and the LF that goes with it.
        const auto* cr = static_cast<const uint8_t*>(
            std::memchr(line.bytes, kCr, static_cast<size_t>(buffer_end - line.bytes)));
        ASSERT_NE(nullptr, cr);
        const bool lf = cr + 1 < buffer_end && cr[1] == kLf;
        after = cr + (lf ? 2 : 1);
        const auto span = static_cast<size_t>(cr - line.bytes);
        EXPECT_EQ(span, whole_span);
        EXPECT_EQ(span < kMaxLineLength ? span : kMaxLineLength, line.length);
        const std::string kept(reinterpret_cast<const char*>(line.bytes), line.length);
        lines.push_back({kept, lf ? LineEnd::kCrLf : LineEnd::kLoneCr, span - line.length, kept,
                         true});
      });
      EXPECT_EQ(calls, source.calls);  // no read
      // What is left unread starts right after the last line taken.
      EXPECT_EQ(after, read->buffer + read->start);
      if (ReaderAtEnd(*reader)) break;
    }
    std::string whole;
    const ListLine line = ReadLine(*reader, Gather, &whole);
    EXPECT_LE(line.text.length, kMaxLineLength);
    const auto* buffer_end = reader->buffer + kReadSize;
    const bool in_place = line.text.bytes >= reader->buffer && line.text.bytes < buffer_end;
    lines.push_back({std::string(reinterpret_cast<const char*>(line.text.bytes), line.text.length),
                     line.end, line.skipped, whole, in_place});
    // The sink gets every byte of the line: the kept ones first, then the skipped ones.
    EXPECT_EQ(line.text.length + line.skipped, whole.size());
    EXPECT_EQ(lines.back().kept, whole.substr(0, kMaxLineLength));
    if (lines.size() > bytes.size() + 1) {
      ADD_FAILURE() << "more lines than bytes";
      break;
    }
  }
  return lines;
}

using Want = std::vector<Line>;
constexpr LineEnd kCrLf = LineEnd::kCrLf;
constexpr LineEnd kLoneCr = LineEnd::kLoneCr;
constexpr LineEnd kAtCtrlZ = LineEnd::kAtCtrlZ;
constexpr LineEnd kAtEnd = LineEnd::kEndOfFile;

Line L(std::string kept, LineEnd end, size_t skipped = 0) {
  return {std::move(kept), end, skipped, "", false};
}

TEST(ReadLine, FollowsTheDosTextRules) {
  const std::string long_line(300, 'x');
  const std::string kept = long_line.substr(0, 255);
  struct Case { std::string bytes; Want want; const char* why; };
  const Case kCases[] = {
      {"", {}, "an empty file has no lines"},
      {"\x1A", {}, "a Ctrl-Z first: no lines"},
      {"\x1A" "abc\r\n", {}, "nothing after a Ctrl-Z is read"},
      {"a\r\nb\r\n", {L("a", kCrLf), L("b", kCrLf)}, "CR LF"},
      {"a\rb\r", {L("a", kLoneCr), L("b", kLoneCr)}, "lone CR"},
      {"a\nb\r\nc", {L("a\nb", kCrLf), L("c", kAtEnd)}, "a lone LF is part of the line"},
      {"a\r\n\nb\r\n", {L("a", kCrLf), L("\nb", kCrLf)}, "only one LF goes with the CR"},
      {"a\r\r\nb", {L("a", kLoneCr), L("", kCrLf), L("b", kAtEnd)}, "an empty line between"},
      {"\r\n", {L("", kCrLf)}, "one empty line"},
      {"last", {L("last", kAtEnd)}, "a last line without a line end"},
      {"ab\x1A" "cd\r\nef\r\n", {L("ab", kAtCtrlZ)}, "a Ctrl-Z inside a line ends it and the text"},
      {"ab\r\n\x1A" "cd\r\n", {L("ab", kCrLf)}, "a Ctrl-Z at a line start"},
      {"ab\r\x1A", {L("ab", kLoneCr)}, "a Ctrl-Z after a CR is no LF"},
      {long_line + "\r\nnext\r\n", {L(kept, kCrLf, 45), L("next", kCrLf)}, "cut at 255"},
      {long_line + "\x1A" "more\r\n", {L(kept, kAtCtrlZ, 45)}, "a Ctrl-Z in the skipped rest"},
      {long_line, {L(kept, kAtEnd, 45)}, "a long last line without an end"},
      {std::string(255, 'y') + "\r\n", {L(std::string(255, 'y'), kCrLf)}, "255 bytes: nothing cut"},
      {"a\nb\nc\n", {L("a\nb\nc\n", kAtEnd)}, "lone LF ends: one line"},
      {std::string("a\0b\r\n", 5), {L(std::string("a\0b", 3), kCrLf)}, "a NUL is a byte like any"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, Lines(c.bytes));
    // Short reads from the source change nothing.
    EXPECT_EQ(c.want, Lines(c.bytes, 1));
    EXPECT_EQ(c.want, Lines(c.bytes, 7));
    EXPECT_EQ(c.want, Lines(c.bytes, kReadSize, Way::kInPlaceToo));
  }
}

TEST(ReadLinesInPlace, GivesTheLinesReadLineGives) {
  // Lines of one length, which the quick way takes, broken by lines of other lengths, CRs and
  // LFs inside them, lone CRs, a Ctrl-Z, and an end without a line end.
  const std::string line(42, 'x');
  std::string with_cr = line;
  with_cr[5] = '\r';
  std::string with_lf = line;
  with_lf[20] = '\n';
  std::string long_line(300, 'y');
  const std::string many = line + "\r\n" + line + "\r\n" + line + "\r\n" + line + "\r\n";
  struct Case { std::string bytes; const char* why; };
  const Case kCases[] = {
      {many + line, "alike lines, the last without an end"},
      {many + with_cr + "\r\n" + many, "a CR inside a line of the length"},
      {many + with_lf + "\r\n" + many, "an LF inside a line is part of it"},
      {many + line + "\r" + line + "\r" + many, "lone CRs"},
      {many + line + "\r\n\n" + line + "\r\n" + many, "an LF after a CR LF starts a line"},
      {many + "ab\r\n" + many, "a shorter line"},
      {many + long_line + "\r\n" + long_line + "\r\n" + long_line + "\r\n" + many,
       "lines cut at 255"},
      {many + line + "\x1A" + many, "a Ctrl-Z ends the text"},
      {many + "\x1A", "a Ctrl-Z after the lines"},
      {many + "\x1A\n" + many, "a Ctrl-Z with an LF after it"},
      {many + line + "\r\x1A\n" + many, "a Ctrl-Z right after a CR"},
      {many + line + "\r", "a CR that ends the bytes"},
      {std::string(15, 'z') + "\r\n" + std::string(15, 'z') + "\r\n", "lines under 16 bytes"},
  };
  // The quick way takes every line after the first, up to the one without an end.
  MemorySource source{many + line, kReadSize};
  auto reader = std::make_unique<LineReader>();
  ReaderStart(*reader, FromMemory, &source);
  ASSERT_FALSE(ReaderAtEnd(*reader));
  ReadLine(*reader);
  int taken = 0;
  ReadLinesInPlace(*reader, [&](const uint8_t*, size_t) { ++taken; });
  EXPECT_EQ(3, taken);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    for (size_t chunk : {kReadSize, size_t{50}, size_t{7}}) {
      EXPECT_EQ(Lines(c.bytes, chunk), Lines(c.bytes, chunk, Way::kInPlaceToo)) << chunk;
    }
  }
}

TEST(ReadLine, ReadsAcrossBufferBoundaries) {
  // Lines of every length near the read buffer's size, so that a CR, its LF or a cut meets the
  // boundary; the lines come back the same, and only those that cross a boundary are copied.
  std::string bytes;
  Want want;
  std::vector<bool> crosses;
  for (int i = 0; bytes.size() < 300 * 1024; ++i) {
    const std::string line(static_cast<size_t>(i % 260), static_cast<char>('a' + i % 26));
    const size_t start = bytes.size();
    bytes += line + "\r\n";
    want.push_back(L(line.substr(0, 255), kCrLf, line.size() > 255 ? line.size() - 255 : 0));
    // Up to its CR, the line must lie within one bufferful to be read in place.
    crosses.push_back(start / kReadSize != (start + line.size()) / kReadSize ||
                      (start + line.size() + 1) % kReadSize == 0);
  }
  const std::vector<Line> got = Lines(bytes);
  EXPECT_EQ(want, got);
  EXPECT_EQ(want, Lines(bytes, kReadSize, Way::kInPlaceToo));
  ASSERT_EQ(got.size(), crosses.size());
  size_t copied = 0;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(!crosses[i], got[i].in_place) << "line " << i;
    if (!got[i].in_place) ++copied;
  }
  EXPECT_GE(copied, 4u);  // the boundaries were met
}

TEST(ReadLine, KeepsALfInTheNextBufferfulWithItsCr) {
  // The CR is the last byte of a bufferful, its LF the first of the next.
  const std::string first(kReadSize - 1, 'a');
  const std::vector<Line> got = Lines(first + "\r\nb\r\n");
  EXPECT_EQ((Want{L(first.substr(0, 255), kCrLf, first.size() - 255), L("b", kCrLf)}), got);
  const std::string line(kReadSize - 4, 'c');
  EXPECT_EQ((Want{L("ab", kCrLf), L(line.substr(0, 255), kCrLf, line.size() - 255),
                  L("d", kAtEnd)}),
            Lines("ab\r\n" + line + "\r\nd"));
  EXPECT_EQ((Want{L("ab", kCrLf), L(std::string(kReadSize - 5, 'e').substr(0, 255), kLoneCr,
                                    kReadSize - 5 - size_t{255})}),
            Lines("ab\r\n" + std::string(kReadSize - 5, 'e') + "\r"));
}

TEST(ReadLinesInPlace, StopsAtTheEndOfAShorterBufferful) {
  // A full bufferful of CRs, then one that ends on a word's end of the marks (or just before or
  // after it): what the first marked past the second's end is never taken for a CR.
  const std::string full(kReadSize, '\r');
  for (size_t tail : {size_t{63}, size_t{64}, size_t{65}, size_t{128}, size_t{130}}) {
    SCOPED_TRACE(tail);
    std::string last;
    Want want(kReadSize, L("", kLoneCr));
    while (last.size() + 4 <= tail) {
      last += "ab\r\n";
      want.push_back(L("ab", kCrLf));
    }
    if (last.size() < tail) {
      want.push_back(L(std::string(tail - last.size(), 'z'), kAtEnd));
      last += std::string(tail - last.size(), 'z');
    }
    EXPECT_EQ(want, Lines(full + last, kReadSize, Way::kInPlaceToo));
  }
}

TEST(ReadLine, HandsOnTheWholeLine) {
  const std::string long_line(300, 'x');
  const std::string longer(150 * 1024, 'z');  // over two bufferfuls
  struct Case { std::string bytes; std::vector<std::string> want; const char* why; };
  const Case kCases[] = {
      {"a\r\nb\nc\r\r\n", {"a", "b\nc", ""}, "no line end is handed on"},
      {long_line + "\r\nnext\r\n", {long_line, "next"}, "the bytes past 255 too"},
      {long_line + "\x1A" "more\r\n", {long_line}, "up to a Ctrl-Z"},
      {"a\r\n" + longer + "\r\n" + longer, {"a", longer, longer}, "across bufferfuls"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    for (size_t chunk : {kReadSize, size_t{1000}}) {
      std::vector<std::string> got;
      for (const Line& line : Lines(c.bytes, chunk)) got.push_back(line.whole);
      EXPECT_EQ(c.want, got) << "chunk " << chunk;
    }
  }
}

TEST(ReadLine, SkipsAHugeLineWithoutAnEnd) {
  const std::string huge(3 * 1024 * 1024, 'y');
  EXPECT_EQ(Want{L(huge.substr(0, 255), kAtEnd, huge.size() - 255)}, Lines(huge));
  EXPECT_EQ((Want{L(huge.substr(0, 255), kCrLf, huge.size() - 255), L("z", kAtEnd)}),
            Lines(huge + "\r\nz"));
}

TEST(ReaderAtEnd, AsksTheSourceOnlyWhenTheBufferIsUsedUp) {
  // The run shows waiting rows before each call of its source, so when the source is called
  // is part of what a run writes.
  MemorySource source{"a\r\nb\r\n", kReadSize};
  auto reader = std::make_unique<LineReader>();
  ReaderStart(*reader, FromMemory, &source);
  EXPECT_EQ(0u, source.calls);
  EXPECT_FALSE(ReaderAtEnd(*reader));
  EXPECT_EQ(1u, source.calls);
  ReadLine(*reader);
  EXPECT_FALSE(ReaderAtEnd(*reader));
  ReadLine(*reader);
  EXPECT_EQ(1u, source.calls);
  EXPECT_TRUE(ReaderAtEnd(*reader));
  EXPECT_EQ(2u, source.calls);
  // A Ctrl-Z ends the text without another call.
  MemorySource ended{"a\x1A", kReadSize};
  ReaderStart(*reader, FromMemory, &ended);
  ReadLine(*reader);
  EXPECT_TRUE(ReaderAtEnd(*reader));
  EXPECT_TRUE(ReaderAtEnd(*reader));
  EXPECT_EQ(1u, ended.calls);
}

}  // namespace
}  // namespace reminder
