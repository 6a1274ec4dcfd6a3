/*
 * Checks that WithoutProfileLines undoes what ProfileLine adds with the user's own bytes kept, and
 * pins the line's exact text.
 */
#include "lists/setup.h"

#include <gtest/gtest.h>

namespace lists {
namespace {

TEST(WithoutProfileLines, TakesOnlySetupsLinesAway) {
  const std::string ours = ProfileLine("/usr/bin/pripomen", "/home/jan/.pripomen");
  struct Case {
    std::string profile;
    std::string want;
    const char* why;
  };
  // The fifth profile has the opening words of setup's mark but not the rest, so matching those
  // alone would fail.
  const Case kCases[] = {
      {"umask 022\n" + ours + "\n", "umask 022\n", "the line after the user's"},
      {ours + "\numask 022\n", "umask 022\n", "the line before the user's"},
      {ours, "", "the line without its end"},
      {"umask 022", "umask 022", "the user's last line without its end stays so"},
      {"# pripomen at log-in\n", "# pripomen at log-in\n", "the user's own words about it"},
      {ours + "\n" + ProfileLine("pripomen", "/tmp/x y") + "\n", "", "every line setup made"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, WithoutProfileLines(c.profile));
  }
}

TEST(ProfileLine, RunsPripomenOnlyAtATerminalWithTheFolderQuoted) {
  // The quote in the folder's name closes the quoted word, stands escaped, and opens it again:
  // lists's is written lists'\''s.
  EXPECT_EQ(
      "if [ -t 1 ]; then /usr/bin/pripomen '/home/jan/my lists'\\''s'; fi # pripomen at "
      "log-in; pripomen-list setup --remove takes it away",
      ProfileLine("/usr/bin/pripomen", "/home/jan/my lists's"));
}

}  // namespace
}  // namespace lists
