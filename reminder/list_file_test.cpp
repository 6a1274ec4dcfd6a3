/*
 * Checks list reading in two ways. The line tests write bytes to a file in a fixture directory and
 * read it back through open, at-end test, read and close, comparing the lines with those wanted.
 * The field tests touch no file: they set CurrentLine directly, call a field reader and compare
 * what it leaves in the entry variables. Both go through the reader's globals, so one list is read
 * to its close before the next is opened.
 */
#include "reminder/list_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime.h"
#include "reminder/run_state.h"
#include "textcal/helpers.h"
#include "tests/fixture_dir.h"
#include "tests/lists.h"

namespace reminder {
namespace {

std::string Bytes(const textcal::ShortText& text) {
  return std::string(reinterpret_cast<const char*>(text.chars), text.length);
}

std::string Whole;  // the line ReadLine passed over, gathered by TakePart
// The sink has no context argument, so the bytes gather in a global. It appends because a line
// that crosses a bufferful comes in several calls.
void TakePart(const uint8_t* bytes, size_t count) {
  Whole.append(reinterpret_cast<const char*>(bytes), count);
}

// Every line of a list holding bytes, as ReadLine gives them; with whole, as the file holds them.
std::vector<std::string> Lines(const std::string& bytes, bool whole = false) {
  FixtureDir dir;
  dir.Write("list.txt", bytes);
  DataDir = dir.path().c_str();
  ListOpen("list.txt");
  EXPECT_EQ(0, platform::IoResult());
  std::vector<std::string> lines;
  // The at-end test must come before each read: at an unread Ctrl-Z, ReadLine gives an empty line
  // and does not advance, so a loop without the test would never end.
  while (!ListAtEnd()) {
    Whole.clear();
    ReadLine(whole ? TakePart : nullptr);
    lines.push_back(whole ? Whole : Bytes(CurrentLine));
    if (whole) {
      EXPECT_EQ(Whole.substr(0, 255), Bytes(CurrentLine));
    }
  }
  ListClose();
  EXPECT_EQ(0, platform::IoResult());
  // dir ends with this call, so DataDir must not go on naming it.
  DataDir = "";
  return lines;
}

using Want = std::vector<std::string>;

TEST(ReadLine, FollowsTheDosTextRules) {
  const std::string long_line(300, 'x');
  struct Case { std::string bytes; Want want; const char* why; };
  // Literals are split after \x1A because a hex escape takes in every hex digit after it, such as
  // the a, b and c here.
  const Case kCases[] = {
      {"", {}, "an empty file has no lines"},
      {"\x1A", {}, "a Ctrl-Z first: no lines"},
      {"\x1A" "abc\r\n", {}, "nothing after a Ctrl-Z is read"},
      {"a\r\nb\r\n", {"a", "b"}, "CR LF"},
      {"a\rb\r", {"a", "b"}, "lone CR"},
      {"a\nb\r\nc", {"a\nb", "c"}, "a lone LF is part of the line"},
      {"a\r\n\nb\r\n", {"a", "\nb"}, "only one LF goes with the CR"},
      {"a\r\r\nb", {"a", "", "b"}, "an empty line between"},
      {"\r\n", {""}, "one empty line"},
      {"last", {"last"}, "a last line without a line end"},
      {"ab\x1A" "cd\r\nef\r\n", {"ab"}, "a Ctrl-Z inside a line ends it and the text"},
      {"ab\r\n\x1A" "cd\r\n", {"ab"}, "a Ctrl-Z at a line start"},
      {long_line + "\r\nnext\r\n", {long_line.substr(0, 255), "next"}, "cut at 255"},
      {long_line + "\x1A" "more\r\n", {long_line.substr(0, 255)}, "a Ctrl-Z in the skipped rest"},
      {"a\nb\nc\n", {"a\nb\nc\n"}, "lone LF ends: one line"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, Lines(c.bytes));
  }
}

TEST(ReadLine, ReadsAcrossBufferBoundaries) {
  // Lines of every length near the read buffer's size, so that a CR, its LF or a cut meets the
  // boundary; the lines come back the same.
  std::string bytes;
  Want want;
  // Lengths run from 0 to 259, so 256 to 259 also meet the cut at 255. The changing letter makes a
  // lost or repeated line show.
  for (int i = 0; bytes.size() < 300 * 1024; ++i) {
    const std::string line(static_cast<size_t>(i % 260), static_cast<char>('a' + i % 26));
    bytes += line + "\r\n";
    want.push_back(line.substr(0, 255));
  }
  EXPECT_EQ(want, Lines(bytes));
}

TEST(ReadLine, HandsOnTheWholeLine) {
  const std::string long_line(300, 'x');
  // 153600 bytes against a buffer of 65536: after the 3 bytes of "a\r\n", full reads hand the line
  // on as 65533, 65536 and 22531 bytes.
  const std::string longer(150 * 1024, 'z');  // over two bufferfuls
  struct Case { std::string bytes; Want want; const char* why; };
  const Case kCases[] = {
      {"a\r\nb\nc\r\r\n", {"a", "b\nc", ""}, "no line end is handed on"},
      {long_line + "\r\nnext\r\n", {long_line, "next"}, "the bytes past 255 too"},
      {long_line + "\x1A" "more\r\n", {long_line}, "up to a Ctrl-Z"},
      {"a\r\n" + longer + "\r\n" + longer, {"a", longer, longer}, "across bufferfuls"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, Lines(c.bytes, true));
  }
}

TEST(ReadLine, SkipsAHugeLineWithoutAnEnd) {
  // The line fills 48 bufferfuls; only the empty read after them ends it, while the kept length
  // stays at 255.
  const std::string huge(3 * 1024 * 1024, 'y');
  EXPECT_EQ(Want{huge.substr(0, 255)}, Lines(huge));
}

TEST(ReadDateGroup, TakesTwoCharacterFields) {
  struct Case { std::string line; uint8_t column; int day, month, year; const char* why; };
  // column is the month's: for 27, the day is read at 24 and the year at 30. The results are cut
  // to 8 bits, so "-1" gives 255.
  const Case kCases[] = {
      {Anniversary("Jan Novak", "01.05.60", "24.06.00"), 27, 1, 5, 60, "birth date"},
      {Anniversary("Jan Novak", "01.05.60", "24.06.00"), 38, 24, 6, 0, "name day"},
      {NameDay("Adam a Eva", "24.12.00"), 28, 24, 12, 0, "name-day list"},
      {Anniversary("Jan Novak", " 1. 5.60", ""), 27, 1, 5, 60, "leading blanks"},
      {Anniversary("Jan Novak", "1 .5 .60", ""), 27, 0, 0, 60, "left-aligned reads 0"},
      {Anniversary("Jan Novak", "xx.yy.zz", ""), 27, 0, 0, 0, "no numbers"},
      {Anniversary("Jan Novak", "-1.$C.+9", ""), 27, 255, 12, 9, "sign and hexadecimal, low 8 bits"},
      {"Jan Novak", 27, 0, 0, 0, "a line shorter than 24: all zeros"},
      {NameArea("Jan Novak") + "01.0", 27, 1, 0, 0, "a field cut by the line end"},
      {NameArea("Jan Novak") + "01.5", 27, 1, 5, 0, "one character left of a field"},
      {"", 38, 0, 0, 0, "empty line"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    CurrentLine = textcal::ShortText(c.line.c_str());
    ReadDateGroup(c.column);
    EXPECT_EQ(c.day, EntryDay);
    EXPECT_EQ(c.month, EntryMonth);
    EXPECT_EQ(c.year, EntryYear);
  }
}

}  // namespace
}  // namespace reminder

namespace reminder {
namespace {

constexpr uint8_t kMonthColumn = 27;

TEST(ReadMonth, ReadsEveryFieldAsTextNumberDoes) {
  // The common forms are read in place; every pair of bytes, and a field cut by the line's end,
  // must still come out as TextNumber reads the field's text.
  std::string line = NameArea("X") + "01.";
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      // Drops the last pair, so the new one again lands in columns 27 and 28.
      line.resize(26);
      line += static_cast<char>(first);
      line += static_cast<char>(second);
      // At length 28 the field is whole; at 27 its second byte is cut off, which sends Field to
      // FieldAsText.
      for (size_t length : {line.size(), line.size() - 1}) {
        // The length is passed because the pair may hold a zero byte, which would end a C string
        // early.
        CurrentLine = textcal::ShortText(line.data(), length);
        const auto want = static_cast<uint8_t>(
            textcal::TextNumber(textcal::SubText(CurrentLine, kMonthColumn, 2)));
        ReadMonth(kMonthColumn);
        ASSERT_EQ(want, EntryMonth) << first << " " << second << " length " << length;
      }
    }
  }
}

}  // namespace
}  // namespace reminder
