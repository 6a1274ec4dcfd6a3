// pripomen-list at a terminal whose locale is not UTF-8: what reaches the terminal.
#include <gtest/gtest.h>

#include <string>

#include "tests/charset_sets.h"
#include "tests/fixture_dir.h"
#include "tests/list_tool.h"
#include "tests/lists.h"
#include "tests/test_locales.h"

namespace {

class ListToolCharset : public ::testing::Test {
 protected:
  void SetUp() override {
    bool skip = false;
    const std::string missing = MakeTestLocales(&skip);
    if (skip) GTEST_SKIP() << missing;
    ASSERT_EQ("", missing);
  }

  ToolOutcome Run(std::vector<std::string> args, const std::string& locale, bool terminal) {
    ToolLaunch launch;
    launch.args = std::move(args);
    launch.env = {{"LC_ALL", locale}};
    launch.output_to_terminal = terminal;
    return RunTool(launch);
  }

  FixtureDir dir_;
};

TEST_F(ListToolCharset, ShowsAListOnATerminalInItsOwnSet) {
  // e with caron is C4 9B in UTF-8 and Y with acute C3 9D: CSI and OSC to an 8-bit terminal.
  const std::string list =
      DosText({Anniversary("\x88"
                           "2J\x9D"
                           "0;PWNED\xC3 Nov\xA0kov\xA0",
                           "01.05.60", "24.04.00")});
  dir_.Write("vyroci.txt", list);
  const std::string path = dir_.At("vyroci.txt");
  const std::string exported = Typed(
                                   "\xC4\x9B"
                                   "2J\xC3\x9D"
                                   "0;PWNED\xE2\x94\x9C Nov\xC3\xA1kov\xC3\xA1",
                                   "01.05.60", "24.04.00") +
                               "\n";
  // What follows the name of 21 characters: its dates in their columns.
  const std::string dates = Typed(std::string(21, 'x'), "01.05.60", "24.04.00").substr(21) + "\r\n";
  struct Case {
    const char* locale;
    bool terminal;
    std::string shown;  // what export shows: on the terminal, or on standard output
    const char* why;
  };
  const Case kCases[] = {
      {"cs_CZ.ISO-8859-2", true,
       "\xEC"
       "2J\xDD"
       "0;PWNED? Nov\xE1kov\xE1" +
           dates,
       "Latin-2 letters; box drawing the set lacks"},
      {"ru_RU.KOI8-R", true, "?2J?0;PWNED? Nov?kov?" + dates,
       "KOI8-R has its box drawing on 0x9C, a C1 control's byte"},
      {"en_US.ascii", true, "?2J?0;PWNED? Nov?kov?" + dates, "ASCII"},
      {"cs_CZ.UTF-8", true, exported.substr(0, exported.size() - 1) + "\r\n", "UTF-8 as it is"},
      {"cs_CZ.ISO-8859-2", false, exported, "a pipe gets the UTF-8 text itself"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.locale) + ": " + c.why);
    const ToolOutcome outcome = Run({"export", path}, c.locale, c.terminal);
    EXPECT_EQ(0, outcome.status);
    EXPECT_EQ(c.shown, c.terminal ? outcome.screen : outcome.out);
  }
  // Findings quote the list too: this name of 21 characters.
  const ToolOutcome check = Run({"check", path}, "cs_CZ.ISO-8859-2", true);
  EXPECT_EQ(1, check.status);
  EXPECT_NE(std::string::npos, check.screen.find("\"\xEC" "2J\xDD" "0;PWNED? Nov\xE1kov\xE1\""));
  EXPECT_EQ("", Unsafe(check.screen.substr(0, check.screen.find('\r')), true));
  // The locale is Czech, and so is the message: its letters in the terminal's set too.
  EXPECT_NE(std::string::npos, check.screen.find("jm\xE9no \"")) << check.screen;
  EXPECT_NE(std::string::npos, check.screen.find(" znak\xF9: ")) << check.screen;
}

TEST_F(ListToolCharset, QuotesWithPlainQuotesWhereTheTerminalsSetLacksCzechOnes) {
  dir_.Write("vyroci.txt", DosText({Anniversary("Jan Nov\xA0k", "31.02.60", "24.06.00")}));
  const std::string path = dir_.At("vyroci.txt");
  struct Case {
    const char* locale;
    std::string shown;  // the finding's start on the terminal
    const char* why;
  };
  const Case kCases[] = {
      {"cs_CZ.ISO-8859-2", ":1: datum narozen\xED \"31.02\": \xFAnor nem\xE1 den 31",
       "Latin-2 has no \u201E or \u201C: plain quotes, not question marks"},
      {"cs_CZ.CP1250", ":1: datum narozen\xED \"31.02\": \xFAnor nem\xE1 den 31",
       "Windows-1250 has both, on 0x84 and 0x93, which a terminal reads as C1 controls"},
      {"cs_CZ.UTF-8", ":1: datum narození „31.02“: únor nemá den 31", "UTF-8 as it is"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.locale) + ": " + c.why);
    const ToolOutcome outcome = Run({"check", path}, c.locale, true);
    EXPECT_EQ(1, outcome.status);
    EXPECT_EQ(0u, outcome.screen.find(path + c.shown)) << outcome.screen;
  }
}

}  // namespace
