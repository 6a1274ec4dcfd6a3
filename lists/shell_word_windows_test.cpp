/*
 * Checks that ShellWord leaves plain Windows paths bare and puts double quotes round an empty word
 * or one holding a blank or a character cmd acts on.
 */
#include <gtest/gtest.h>

#include "lists/check.h"

namespace lists {
namespace {

TEST(ShellWord, QuotesWhatCmdWouldTakeApart) {
  struct Case { const char* word; const char* want; const char* why; };
  const Case kCases[] = {
      {"C:\\Users\\jan\\pripomen\\vyroci.txt", "C:\\Users\\jan\\pripomen\\vyroci.txt", "plain"},
      {"Z:/tmp/vyroci.txt", "Z:/tmp/vyroci.txt", "slashes"},
      {"C:\\Users\\Jan Nov\xC3\xA1k\\vyroci.txt", "\"C:\\Users\\Jan Nov\xC3\xA1k\\vyroci.txt\"",
       "a blank, and a letter beyond ASCII"},
      {"Tom&Jerry\\v.txt", "\"Tom&Jerry\\v.txt\"", "cmd would start a second command"},
      {"a^b(c)|d>e<f;g,h=i", "\"a^b(c)|d>e<f;g,h=i\"", "the rest of cmd's own characters"},
      {"", "\"\"", "nothing at all is still a word"},
  };
  for (const Case& c : kCases) {
    // The reason is printed with a failure, since every case fails at this same line; EXPECT_EQ
    // then lets the remaining cases run.
    EXPECT_EQ(c.want, ShellWord(c.word)) << c.why;
  }
}

}  // namespace
}  // namespace lists
