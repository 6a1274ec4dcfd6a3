/*
 * Checks the quoting of words and paths for both kinds of shell in tables of input and expected
 * text. The path tests hold only what the prefix for a leading dash adds to plain quoting. The
 * expected strings are C++ literals, so each backslash in them is written twice.
 */
#include "text/shell_words.h"

#include <gtest/gtest.h>

namespace text {
namespace {

struct Case {
  const char* word;
  const char* want;
  const char* why;
};

TEST(ShWord, QuotesWhatTheShellWouldTakeApart) {
  // it's comes out as 'it'\''s': three pieces with no blank between them, which the shell joins
  // into one word. The empty word needs its quotes, or the argument would vanish from the command.
  const Case kCases[] = {
      {"/home/jan/.pripomen/vyroci.txt", "/home/jan/.pripomen/vyroci.txt", "plain"},
      {"my lists/vyroci.txt", "'my lists/vyroci.txt'", "a blank"},
      {"it's", "'it'\\''s'", "a quote of its own"},
      {"$(rm -rf x)", "'$(rm -rf x)'", "a command in it"},
      {"~/v", "'~/v'", "a tilde the shell would expand"},
      {"", "''", "nothing at all is still a word"},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.want, ShWord(c.word)) << c.why;
}

TEST(ShPathWord, NamesAPathNoCommandTakesForAnOption) {
  // Quotes alone would not help: the shell removes them, and the command would still see a leading
  // dash. So the prefix is part of the word, inside the quotes where there are any.
  const Case kCases[] = {
      {"-o/vyroci.txt", "./-o/vyroci.txt", "a folder named like an option"},
      {"-n", "./-n", "a list named like one"},
      {"-my lists/vyroci.txt", "'./-my lists/vyroci.txt'", "quoted as before"},
      {"/home/-o/vyroci.txt", "/home/-o/vyroci.txt", "absolute: no option"},
      {"lists/-o", "lists/-o", "a dash inside the path"},
      {"vyroci.txt", "vyroci.txt", "plain"},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.want, ShPathWord(c.word)) << c.why;
}

TEST(CmdWord, QuotesWhatCmdWouldTakeApart) {
  // The bytes \xC3\xA1 are á in UTF-8; they are not among the plain characters, so they would call
  // for quotes even without the blank.
  const Case kCases[] = {
      {"C:\\Users\\jan\\pripomen\\vyroci.txt", "C:\\Users\\jan\\pripomen\\vyroci.txt", "plain"},
      {"Z:/tmp/vyroci.txt", "Z:/tmp/vyroci.txt", "slashes"},
      {"C:\\Users\\Jan Nov\xC3\xA1k\\vyroci.txt", "\"C:\\Users\\Jan Nov\xC3\xA1k\\vyroci.txt\"",
       "a blank, and a letter beyond ASCII"},
      {"Tom&Jerry\\v.txt", "\"Tom&Jerry\\v.txt\"", "cmd would start a second command"},
      {"a^b(c)|d>e<f;g,h=i", "\"a^b(c)|d>e<f;g,h=i\"", "the rest of cmd's own characters"},
      {"it's", "\"it's\"", "a single quote is a letter to cmd, but not a plain one"},
      {"", "\"\"", "nothing at all is still a word"},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.want, CmdWord(c.word)) << c.why;
}

TEST(CmdPathWord, NamesAPathNoCommandTakesForAnOption) {
  const Case kCases[] = {
      {"-o\\vyroci.txt", ".\\-o\\vyroci.txt", "a folder named like an option"},
      {"-my lists\\vyroci.txt", "\".\\-my lists\\vyroci.txt\"", "quoted as before"},
      {"C:\\-o\\vyroci.txt", "C:\\-o\\vyroci.txt", "absolute: no option"},
      {"vyroci.txt", "vyroci.txt", "plain"},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.want, CmdPathWord(c.word)) << c.why;
}

}  // namespace
}  // namespace text
