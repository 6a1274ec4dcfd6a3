/*
 * Pins how a path is written into the commands shown to a user of a POSIX shell. A relative path
 * that begins with a dash gets "./" before it, and the conversion advice must use that same form;
 * control characters come out as visible code points.
 */
#include <gtest/gtest.h>

#include "lists/check/advice_commands.h"
#include "lists/check/check.h"

namespace lists {
namespace {

TEST(PathWord, NamesAPathNoCommandTakesForAnOption) {
  struct Case {
    const char* path;
    const char* want;
    const char* why;
  };
  // The prefix goes inside the quotes, and a dash further along the path does not call for one.
  const Case kCases[] = {
      {"-o/vyroci.txt", "./-o/vyroci.txt", "a folder named like an option"},
      {"-n", "./-n", "a list named like one"},
      {"-my lists/vyroci.txt", "'./-my lists/vyroci.txt'", "quoted as before"},
      {"/home/-o/vyroci.txt", "/home/-o/vyroci.txt", "absolute: no option"},
      {"lists/-o", "lists/-o", "a dash inside the path"},
      {"vyroci.txt", "vyroci.txt", "plain"},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.want, PathWord(c.path)) << c.why;
  // A control in a path is shown, never sent to the terminal.
  EXPECT_EQ("'a<U+0009>b'", ShellWord("a\tb"));
  EXPECT_EQ(std::string::npos, ShellWord("a\x1b[2Jb").find('\x1b'));
  // The conversions name the list so, every time.
  EXPECT_EQ("end every line in CR LF (unix2dos ./-o/vyroci.txt does that)",
            LineEndConversion("-o/vyroci.txt"));
  // Both the list that is read and the new one carry the "./": a bare "-o/vyroci.txt" could be
  // taken for the option -o with the value "/vyroci.txt".
  EXPECT_EQ(
      "convert it with: iconv -f WINDOWS-1250 -t UTF-8 ./-o/vyroci.txt | pripomen-list "
      "import -o ./-o/vyroci-kamenicky.txt",
      Latin2Conversion("-o/vyroci.txt", text::CodePage::kWindows1250));
}

}  // namespace
}  // namespace lists
