/*
 * Runs ReadListText over files and paths made in a fixture directory and checks what it hands
 * back. Each file of the first test is read twice, once with its lines kept and once streamed
 * through the two visitors, and either reading must give the file's bytes again. The second test
 * makes paths that cannot be read as a list, with mkdir and mkfifo among others, and checks the
 * whole message thrown for each.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

#include "lists/read/list_text.h"
#include "tests/fixture_dir.h"
#include "text/trouble.h"

namespace lists {
namespace {

// The part of a ListLine that the cases compare. It has no cut_length, since the longest line here
// is 300 bytes, far below kMaxLineBytes.
struct Line {
  std::string bytes;
  LineBreak end;
};

TEST(ReadListText, ReadsLinesAsTheRunDoesAndKeepsEveryByte) {
  const std::string k300(300, 'x');
  struct Case {
    std::string file;
    std::vector<Line> lines;
    size_t ctrl_z_line;  // 0: no Ctrl-Z
    std::string after;
    const char* why;
  };
  // One literal is split after its Ctrl-Z, because a hex escape takes every hex digit that
  // follows: in one piece, the b would become part of the escape.
  const Case kCases[] = {
      {"", {}, 0, "", "an empty file has no lines"},
      {"a\r\nb\r\n", {{"a", LineBreak::kCrLf}, {"b", LineBreak::kCrLf}}, 0, "", "CR LF"},
      {"a\rb",
       {{"a", LineBreak::kCr}, {"b", LineBreak::kNone}},
       0,
       "",
       "a lone CR, no end at the end"},
      {"a\nb\r\n", {{"a\nb", LineBreak::kCrLf}}, 0, "", "a lone LF is part of the line"},
      {"a\r\n\nb\r\n",
       {{"a", LineBreak::kCrLf}, {"\nb", LineBreak::kCrLf}},
       0,
       "",
       "one LF goes with the CR, the next starts a line"},
      {"\r\n\r\n", {{"", LineBreak::kCrLf}, {"", LineBreak::kCrLf}}, 0, "", "empty lines"},
      {k300 + "\r\n", {{k300, LineBreak::kCrLf}}, 0, "", "a long line is kept whole"},
      {"a\x1A"
       "b\r\nc",
       {{"a", LineBreak::kNone}},
       1,
       "b\r\nc",
       "a Ctrl-Z in a line"},
      {"a\r\n\x1A", {{"a", LineBreak::kCrLf}}, 2, "", "a Ctrl-Z that starts a line"},
      {"\x1A\r\n", {}, 1, "\r\n", "a Ctrl-Z first"},
      {"a\r\n\x1A" + std::string(200000, 'r'),
       {{"a", LineBreak::kCrLf}},
       2,
       std::string(200000, 'r'),
       "more after a Ctrl-Z than one read takes"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    FixtureDir dir;
    dir.Write("vyroci.txt", c.file);
    std::vector<std::string> seen;
    const ListText text =
        ReadListText(dir.At("vyroci.txt"), [&](size_t number, const ListLine& line) {
          // seen holds the lines visited so far, so the numbers must run from 1 without a gap or a
          // repeat.
          EXPECT_EQ(seen.size() + 1, number);
          // The run's own line: the first 255 bytes.
          const reminder::LineView kept = KeptBytes(line);
          EXPECT_EQ(line.bytes.substr(0, 255),
                    std::string(reinterpret_cast<const char*>(kept.bytes), kept.length));
          seen.push_back(line.bytes);
        });
    ASSERT_EQ(c.lines.size(), text.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(c.lines[i].bytes, text.lines[i].bytes);
      EXPECT_EQ(c.lines[i].end, text.lines[i].end);
    }
    EXPECT_EQ(c.lines.size(), seen.size());
    EXPECT_EQ(c.ctrl_z_line != 0, text.ctrl_z);
    EXPECT_EQ(c.ctrl_z_line, text.ctrl_z_line);
    EXPECT_EQ(c.after, text.after_ctrl_z);
    // This also proves the breaks: a CR taken for a CR LF would give back one byte more than the
    // file has.
    EXPECT_EQ(c.file, ListBytes(text));

    // Streamed: the lines pass through visit, the rest from the Ctrl-Z on through rest, and
    // the text holds neither.
    std::string streamed;
    std::string rest;
    size_t pieces = 0;
    const ListText none = ReadListText(
        dir.At("vyroci.txt"),
        [&](size_t, const ListLine& line) {
          EXPECT_TRUE(rest.empty()) << "every line comes before the rest";
          streamed += line.bytes;
          // A line that ends with kNone gets nothing added; where a Ctrl-Z ended it, that byte
          // comes first in rest.
          if (line.end == LineBreak::kCr) streamed += "\r";
          if (line.end == LineBreak::kCrLf) streamed += "\r\n";
        },
        false,
        [&](std::string_view bytes) {
          rest += bytes;
          ++pieces;
        });
    EXPECT_TRUE(none.lines.empty());
    EXPECT_EQ(c.ctrl_z_line != 0, none.ctrl_z);
    EXPECT_EQ(c.ctrl_z_line, none.ctrl_z_line);
    EXPECT_EQ("", none.after_ctrl_z);
    // Unlike after_ctrl_z, rest includes the Ctrl-Z itself.
    EXPECT_EQ(c.ctrl_z_line != 0 ? "\x1A" + c.after : "", rest);
    EXPECT_EQ(c.file, streamed + rest);
    // Only the case with 200000 bytes after the Ctrl-Z gets here; a short rest may well come in
    // one piece.
    if (c.after.size() > 64 * 1024) {
      EXPECT_LT(1u, pieces) << "a piece at a time";
    }
    // Streamed without rest: what follows the Ctrl-Z is dropped, never held.
    EXPECT_EQ("", ReadListText(dir.At("vyroci.txt"), nullptr, false).after_ctrl_z);
  }
}

TEST(ReadListText, NamesThePathAndTheReasonWhenItCannotRead) {
  FixtureDir dir;
  mkdir(dir.At("folder").c_str(), 0755);
  // Nothing writes to this fifo, so a plain blocking open for reading would hang the test instead
  // of failing it.
  mkfifo(dir.At("fifo").c_str(), 0644);
  struct Case {
    std::string path;
    std::string want;
  };
  // The system reports a missing file and a missing directory above it with the same error, so the
  // first two cases check that the message still tells them apart.
  const Case kCases[] = {
      {dir.At("missing.txt"), dir.At("missing.txt") + ": no such file"},
      {dir.At("nowhere/vyroci.txt"), dir.At("nowhere/vyroci.txt") + ": no such directory"},
      {dir.At("folder"), dir.At("folder") + ": is a directory"},
      {dir.At("fifo"), dir.At("fifo") + ": not a regular file"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.path);
    try {
      ReadListText(c.path);
      // Reached only when nothing was thrown.
      ADD_FAILURE() << "read";
    } catch (const text::Trouble& trouble) {
      EXPECT_EQ(c.want, trouble.what());
    }
  }
}

}  // namespace
}  // namespace lists
