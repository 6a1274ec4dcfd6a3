/*
 * Pins the Windows form of a path in the commands shown to the user: ".\" goes before a relative
 * path that begins with a dash, and double quotes enclose one with a space.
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
  const Case kCases[] = {
      {"-o\\vyroci.txt", ".\\-o\\vyroci.txt", "a folder named like an option"},
      {"-my lists\\vyroci.txt", "\".\\-my lists\\vyroci.txt\"", "quoted as before"},
      {"C:\\-o\\vyroci.txt", "C:\\-o\\vyroci.txt", "absolute: no option"},
      {"vyroci.txt", "vyroci.txt", "plain"},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.want, PathWord(c.path)) << c.why;
  // Both commands of the conversion name the list so, the new list beside it.
  const std::string advice = Latin2Conversion("-o\\vyroci.txt", text::CodePage::kLatin2);
  // Just the import command is matched, with its .utf8 input and its output both prefixed; the
  // advice is printed whole when it is not found.
  EXPECT_NE(std::string::npos, advice.find("pripomen-list import .\\-o\\vyroci.txt.utf8 -o "
                                           ".\\-o\\vyroci-kamenicky.txt"))
      << advice;
}

}  // namespace
}  // namespace lists
