/*
 * Checks that ShellWord leaves a plain path bare and wraps in single quotes a word with a blank, a
 * quote, $( ) or a leading tilde.
 */
#include <gtest/gtest.h>

#include "lists/check.h"

namespace lists {
namespace {

TEST(ShellWord, QuotesWhatTheShellWouldTakeApart) {
  EXPECT_EQ("/home/jan/.pripomen/vyroci.txt", ShellWord("/home/jan/.pripomen/vyroci.txt"));
  EXPECT_EQ("'my lists/vyroci.txt'", ShellWord("my lists/vyroci.txt"));
  EXPECT_EQ("'it'\\''s'", ShellWord("it's"));
  EXPECT_EQ("'$(rm -rf x)'", ShellWord("$(rm -rf x)"));
  EXPECT_EQ("'~/v'", ShellWord("~/v"));
}

}  // namespace
}  // namespace lists
