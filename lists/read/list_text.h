// A list file as pripomen reads it: its lines with every byte, and where its text ends. The
// lines come from the program's own line reader, so nothing here can disagree with a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "reminder/line_reader.h"

namespace lists {

// The break a line was written with, which a writer gives it again: a CR and the LF after it, a
// CR alone, or none at the end of the text (the file's end or a Ctrl-Z). How the reader met the
// end is reminder::LineEnd.
enum class LineBreak { kCrLf, kCr, kNone };

struct ListLine {
  std::string bytes;  // every byte of the line, also those past the 255 that pripomen keeps, up
                      // to kMaxLineBytes
  LineBreak end = LineBreak::kCrLf;
  uint64_t cut_length = 0;  // the line's length where it was longer than kMaxLineBytes and bytes
                            // holds only their first; 0 for a line held whole
};

struct ListText {
  std::vector<ListLine> lines;
  bool ctrl_z = false;       // a Ctrl-Z ends the text
  size_t ctrl_z_line = 0;    // the line (from 1) that the Ctrl-Z stands in; lines.size() + 1 when
                             // it starts a line of its own
  std::string after_ctrl_z;  // the bytes after the Ctrl-Z, which nothing ever reads; held only
                             // where the lines are kept
  size_t too_long_line = 0;  // the first line longer than kMaxLineBytes (cut_length); 0: none
};

// The most the tool holds of one file: a list or input it keeps whole, or one line of a list it
// streams. Far beyond any list, and a bound for a file that never ends.
constexpr size_t kMaxFileBytes = 256u << 20;

// The most of one line or field that is held: far beyond anything a person writes in a list, a
// card or a cell. What is longer is read only as far as it can matter, then passed over and
// said, so that no shape of input makes the memory grow.
constexpr size_t kMaxLineBytes = 64 * 1024;

// A size in a message: "200 MB", "70 kB" (decimal units, rounded down).
std::string SizeText(uint64_t bytes);

// "a line of 200 MB; no list has one that long": a list's line that no reader holds.
std::string LineTooLong(uint64_t length);
// The same with its place: "FILE:LINE: a line of 200 MB; ...".
std::string LineTooLong(const std::string& file, size_t line, uint64_t length);

// The bytes of the line that a run keeps and tests: its first 255.
reminder::LineView KeptBytes(const ListLine& line);

// Called for every line, in order, as soon as it is read.
using LineVisitor = std::function<void(size_t number, const ListLine& line)>;

// Called, after the last line, with the bytes from a Ctrl-Z to the end of the file, the Ctrl-Z
// first, a piece at a time as they are read.
using RestVisitor = std::function<void(std::string_view bytes)>;

// Reads the list at path, once, with pripomen's line reader. Without keep_lines the lines only
// pass through visit, and the text holds none, nor what follows a Ctrl-Z: the list is streamed,
// of any size. With rest, what a Ctrl-Z leaves unread passes through it. A line longer than
// kMaxLineBytes is held only as far as that, its length in cut_length; the reading goes on.
// Throws Trouble ("PATH: reason") when it cannot be read or is no regular file, or, with
// keep_lines, is larger than kMaxFileBytes.
ListText ReadListText(const std::string& path, const LineVisitor& visit = nullptr,
                      bool keep_lines = true, const RestVisitor& rest = nullptr);

// The lines of a list held in memory, read as ReadListText reads a file.
ListText ListTextOfBytes(std::string_view bytes, const LineVisitor& visit = nullptr);

// The list's bytes again, each line ended as it was, then the Ctrl-Z and what follows it.
std::string ListBytes(const ListText& text);

}  // namespace lists
