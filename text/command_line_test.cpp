/*
 * Runs whole command lines through SplitCommandLine and compares the arguments with a table of
 * expected ones. Split turns the packed output, arguments laid end to end with a 0 unit after
 * each, into a vector, relying on the returned count to know where to stop. The cases centre on
 * backslashes before quotes, where the splitter departs from the C runtime.
 */
#include "text/command_line.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace text {
namespace {

// The arguments of line, read from a buffer exactly as large as promised.
std::vector<std::u16string> Split(const std::u16string& line) {
  // Exactly the count + 1 units the contract asks for, with no slack, so that a memory checker can
  // catch a write past them. The bound is reached: "pripomen" is 8 units and comes out as 8 and a
  // 0.
  std::unique_ptr<char16_t[]> units(new char16_t[line.size() + 1]);
  const size_t count = SplitCommandLine(line.data(), line.size(), units.get());
  std::vector<std::u16string> arguments;
  const char16_t* at = units.get();
  for (size_t i = 0; i < count; ++i) {
    // Reads up to the 0 unit that ends the argument; without that 0 it would run on into the next
    // one or off the buffer.
    arguments.emplace_back(at);
    // The 1 steps over the ending 0. An empty argument has size 0 and still moves on by one unit.
    at += arguments.back().size() + 1;
  }
  return arguments;
}

TEST(SplitCommandLine, SplitsAsTheCRuntimeButKeepsTheBackslashBeforeAQuote) {
  struct Case {
    std::u16string line;
    std::vector<std::u16string> arguments;
    const char* why;
  };
  // A run of n backslashes before a quote is written as (n + 1) / 2: one gives 1, two give 1 and
  // three give 2, and the quote then opens or closes. This is why both spellings of the quoted
  // folder give the same argument. The last case passes its length, 5, since a string built from
  // the bare literal would stop at the zero unit and never carry it into the splitter.
  const Case kCases[] = {
      {u"pripomen", {u"pripomen"}, "the name alone"},
      {u"", {u""}, "nothing at all: an empty name"},
      {u"pripomen C:\\DATA", {u"pripomen", u"C:\\DATA"}, "one argument"},
      {u"pripomen  \tC:\\DATA\\ \t x  ",
       {u"pripomen", u"C:\\DATA\\", u"x"},
       "blanks and tabs between, before and after"},
      {u"pripomen \"C:\\sp ace\\\"",
       {u"pripomen", u"C:\\sp ace\\"},
       "a quoted folder with its backslash, as typed"},
      {u"pripomen \"C:\\sp ace\\\\\"",
       {u"pripomen", u"C:\\sp ace\\"},
       "the same, quoted as the C runtime wants it"},
      {u"pripomen-list import -o \"C:\\sp ace\\\" \"D:\\my contacts.vcf\"",
       {u"pripomen-list", u"import", u"-o", u"C:\\sp ace\\", u"D:\\my contacts.vcf"},
       "the quote after the backslash closes: the next argument is its own"},
      {u"p \\\\server\\share\\ \\\\\\\"x\"",
       {u"p", u"\\\\server\\share\\", u"\\\\x"},
       "backslashes before no quote are as they are; three before one are two"},
      {u"p C:\\\"Moje data\"\\x", {u"p", u"C:\\Moje data\\x"}, "quotes inside a word group"},
      {u"p \"\" \"a\"\"b c\"", {u"p", u"", u"ab c"}, "an empty argument; quotes never stand"},
      {u"p \"unclosed quote", {u"p", u"unclosed quote"}, "a quote left open ends at the end"},
      {u"\"C:\\Program Files\\pripomen\\pripomen.exe\" C:\\DATA",
       {u"C:\\Program Files\\pripomen\\pripomen.exe", u"C:\\DATA"},
       "a quoted program name"},
      {u"\"C:\\tools\\\" x",
       {u"C:\\tools\\", u"x"},
       "the program's name keeps its backslashes, before a quote too"},
      {u"p *.txt ?", {u"p", u"*.txt", u"?"}, "wildcards as typed"},
      {u"p Dvo\u0159\u00E1kovi", {u"p", u"Dvo\u0159\u00E1kovi"}, "any letters"},
      {std::u16string(u"p a\0b", 5), {u"p", u"a"}, "a zero unit ends the line"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.arguments, Split(c.line));
  }
}

}  // namespace
}  // namespace text
