// A list file as pripomen reads it: its lines with every byte, and where its text ends. The
// lines come from the program's own line reader, so nothing here can disagree with a run.
#pragma once

#include <cstddef>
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
  std::string bytes;  // every byte of the line, also those past the 255 that pripomen keeps
  LineBreak end = LineBreak::kCrLf;
};

struct ListText {
  std::vector<ListLine> lines;
  bool ctrl_z = false;       // a Ctrl-Z ends the text
  size_t ctrl_z_line = 0;    // the line (from 1) that the Ctrl-Z stands in; lines.size() + 1 when
                             // it starts a line of its own
  std::string after_ctrl_z;  // the bytes after the Ctrl-Z, which nothing ever reads; held only
                             // where the lines are kept
  size_t too_long_line = 0;  // where a line passed kMaxFileBytes; the reading stopped there
};

// The most the tool holds of one file: a list or input it keeps whole, or one line of a list it
// streams. Far beyond any list, and a bound for a file that never ends.
constexpr size_t kMaxFileBytes = 256u << 20;

// "FILE:LINE: a line longer than 256 MiB; no list has one": what no reader holds.
std::string LineTooLong(const std::string& file, size_t line);

// The bytes of the line that a run keeps and tests: its first 255.
reminder::LineView KeptBytes(const ListLine& line);

// Called for every line, in order, as soon as it is read.
using LineVisitor = std::function<void(size_t number, const ListLine& line)>;

// Called, after the last line, with the bytes from a Ctrl-Z to the end of the file, the Ctrl-Z
// first, a piece at a time as they are read.
using RestVisitor = std::function<void(std::string_view bytes)>;

// Reads the list at path, once, with pripomen's line reader. Without keep_lines the lines only
// pass through visit, and the text holds none, nor what follows a Ctrl-Z: the list is streamed,
// of any size. With rest, what a Ctrl-Z leaves unread passes through it. Throws Trouble
// ("PATH: reason") when it cannot be read or is no regular file, or what it would hold is larger
// than kMaxFileBytes: the list kept whole, else one line of it.
ListText ReadListText(const std::string& path, const LineVisitor& visit = nullptr,
                      bool keep_lines = true, const RestVisitor& rest = nullptr);

// The lines of a list held in memory, read as ReadListText reads a file.
ListText ListTextOfBytes(std::string_view bytes, const LineVisitor& visit = nullptr);

// The list's bytes again, each line ended as it was, then the Ctrl-Z and what follows it.
std::string ListBytes(const ListText& text);

}  // namespace lists
