/*
 * Checks the export on lists written to a fixture folder and read back with ReadListText. One test
 * compares the text with the glyphs wanted; the other sends it through ImportText and expects the
 * list's own bytes again, with nothing refused.
 */
#include "lists/export.h"

#include <gtest/gtest.h>

#include <string>

#include "lists/read/text_import.h"
#include "tests/fixture_dir.h"

namespace lists {
namespace {

// A fixture's bytes, NULs too.
template <size_t N>
std::string Bytes(const char (&text)[N]) {
  // N counts the literal's closing NUL, so N - 1 drops that one and keeps those inside.
  return std::string(text, N - 1);
}

std::string Exported(const std::string& list) {
  FixtureDir dir;
  dir.Write("vyroci.txt", list);
  return ExportText(ReadListText(dir.At("vyroci.txt")));
}

TEST(ExportText, WritesEveryByteAsItsGlyph) {
  struct Case {
    std::string list;
    std::string want;
    const char* why;
  };
  // The Ctrl-Z literal is split after \x1A because b is a hex digit and would join the escape.
  const Case kCases[] = {
      {"Jan Nov\xA0k              01.05.60   24.06.00\r\n",
       "Jan Novák              01.05.60   24.06.00\n", "a line in its columns"},
      {Bytes("\x00\x20\x15\xAD\r\n"), "␀ ␕§\n", "the bytes that share a glyph get marks"},
      {"\x1B[31m\x07\x09\r\n", "←[31m•○\n", "control bytes as PC glyphs"},
      {"a\nb\r\n", "a◙b\n", "a lone LF stays in its line"},
      {"a\rb", "a\nb\n", "a lone CR ends a line; the last line gets its LF"},
      {"a\r\n\x1A" "b\r\n", "a\n", "nothing after a Ctrl-Z"},
      {"", "", "an empty list"},
      {"\r\n", "\n", "one empty line"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, Exported(c.list));
  }
}

TEST(ExportText, ComesBackByteForByteThroughImport) {
  std::string every_byte;
  for (int byte = 0; byte < 256; ++byte) {
    // A CR ends a line and a Ctrl-Z the text, so neither could come back as a byte within the
    // line; a lone LF can, as ◙.
    if (byte != '\r' && byte != 0x1A) every_byte += static_cast<char>(byte);
  }
  const std::string kLists[] = {
      every_byte + "\r\n",
      "Jan Nov\xA0k              01.05.60   24.06.00\r\n\r\n\n\n\r\n",
      std::string(3000, '\xA9') + "\r\n" + std::string(256, ' ') + "\r\n",
      Bytes("\xFF\xFF  \r\n \x00\r\n"),
  };
  for (const std::string& list : kLists) {
    SCOPED_TRACE(list.substr(0, 40));
    const TextImport back = ImportText(Exported(list), "text");
    EXPECT_TRUE(back.refusals.empty());
    EXPECT_EQ(list, back.list);
  }
}

}  // namespace
}  // namespace lists
