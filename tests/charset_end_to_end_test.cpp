// The built program in the locales of many character sets: the bytes that reach the screen.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "tests/charset_sets.h"
#include "tests/fixture_dir.h"
#include "tests/lists.h"
#include "tests/program.h"
#include "tests/test_locales.h"

namespace {

const char kDate[] = "2026-06-18";
constexpr size_t kNameColumns = 19;  // the phrase from column 20 covers the rest of a name

class CharsetEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveFaketime()) GTEST_SKIP() << "libfaketime is not installed (Debian package faketime)";
    bool skip = false;
    const std::string missing = MakeTestLocales(&skip);
    if (skip) GTEST_SKIP() << missing;
    ASSERT_EQ("", missing);
  }

  Outcome RunIn(const std::string& locale, bool terminal = false) {
    Launch launch = LaunchOn(dir_.path(), kDate);
    launch.locale = locale;
    launch.terminal = terminal;
    return RunProgram(launch);
  }

  FixtureDir dir_;
};

std::vector<std::string> Rows(const std::string& shown) {
  std::vector<std::string> rows;
  for (size_t at = 0; at < shown.size();) {
    size_t end = shown.find('\n', at);
    if (end == std::string::npos) end = shown.size();
    rows.push_back(shown.substr(at, end - at));
    at = end + 1;
  }
  return rows;
}

// How many one-column characters the locale reads in row; -1 if anything else is there.
int Columns(const std::string& row) {
  std::mbstate_t state{};
  int columns = 0;
  size_t at = 0;
  // The string's closing NUL ends the last character: in TCVN5712-1 a letter may take a mark
  // from the byte after it, so the set reads a byte ahead and gives what it read there at the
  // next call, which then takes no byte.
  while (at < row.size() || !std::mbsinit(&state)) {
    wchar_t wide = 0;
    const size_t left = row.size() + 1 - at;
    const size_t length = std::mbrtowc(&wide, row.c_str() + at, left, &state);
    if (length >= left || wide == 0 || wcwidth(wide) != 1) return -1;
    at += length;
    ++columns;
  }
  return columns;
}

TEST_F(CharsetEndToEnd, ShowsEveryByteOfANameAsOneColumnAndNoControl) {
  // Every byte but CR, which ends a line, and Ctrl-Z, which ends the list: 19 to a name.
  std::string bytes;
  for (int byte = 0; byte < 256; ++byte) {
    if (byte != '\r' && byte != 0x1A) bytes += static_cast<char>(byte);
  }
  std::string list;
  std::string utf8 = "\n\n";
  for (size_t at = 0; at < bytes.size(); at += kNameColumns) {
    const std::string name = bytes.substr(at, kNameColumns);
    list += NameDay(name, "18.06.00") + "\r\n";
    std::string row = ShownAs(name);
    row.append(kNameColumns - name.size(), ' ');
    utf8 += row + "má dnes        svátek\n";
  }
  dir_.WriteLists("", list);

  struct Case {
    std::string locale;
    std::string reads_in;  // the locale the test reads the rows in
    bool c1_controls;
    bool utf8;  // shown in UTF-8, each glyph as it is
    std::string why;
  };
  std::vector<Case> cases = {
      {"C", "cs_CZ.UTF-8", false, true, "taken as UTF-8"},
      {"POSIX", "cs_CZ.UTF-8", false, true, "taken as UTF-8"},
      {"xx_XX.UTF-8", "cs_CZ.UTF-8", false, true, "a locale the machine lacks: the plain one"},
      {"xx_XX", "cs_CZ.UTF-8", false, true, "one the machine lacks, its name giving no set"},
      {"xx_XX.ISO-8859-2", "cs_CZ.UTF-8", true, false,
       "one the machine lacks, named for an 8-bit set: ASCII, no UTF-8 byte a C1 control there"},
  };
  for (const Set& set : kSets) {
    cases.push_back({set.locale, set.locale, set.c1_controls,
                     std::string(set.locale) == "cs_CZ.UTF-8", set.why});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale + ": " + c.why);
    const Outcome outcome = RunIn(c.locale);
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(0, outcome.status);
    if (c.utf8) {
      EXPECT_EQ(utf8, outcome.out);
    }
    const std::vector<std::string> rows = Rows(outcome.out);
    ASSERT_EQ(2 + (bytes.size() + kNameColumns - 1) / kNameColumns, rows.size());
    const InLocale in(c.reads_in.c_str());
    ASSERT_TRUE(in.taken());
    for (size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE("row " + std::to_string(i));
      EXPECT_EQ("", Unsafe(rows[i], c.c1_controls));
      // Name, phrase and subject in their columns, whatever the set shows for each glyph.
      EXPECT_EQ(i < 2 ? 0 : 40, Columns(rows[i]));
    }
  }
}

TEST_F(CharsetEndToEnd, ShowsTheseGlyphsInTheirSets) {
  for (const Example& c : kExamples) {
    SCOPED_TRACE(std::string(c.locale) + ": " + c.why);
    const std::string name = c.kamenicky;
    ASSERT_LE(name.size(), kNameColumns);
    dir_.WriteLists("", DosText({NameDay(name, "18.06.00")}));
    const Outcome outcome = RunIn(c.locale);
    EXPECT_EQ(0, outcome.status);
    const std::string row = std::string(c.shown) + std::string(kNameColumns - name.size(), ' ');
    EXPECT_EQ("\n\n" + row, outcome.out.substr(0, 2 + row.size()));
  }
}

TEST_F(CharsetEndToEnd, ShowsInAsciiALocaleTheMachineLacksNamedForAnotherSet) {
  // In UTF-8, e with caron would be C4 9B: CSI to a Latin-2 terminal in 8-bit mode.
  dir_.WriteLists("", NameDay("Kv\x88" "2J \xA0\x1B", "18.06.00") + "\r\n");
  struct Case { const char* locale; const char* shown; const char* why; };
  const Case kCases[] = {
      {"xx_XX.ISO-8859-2", "Kv?2J ??", "the set of the locale's name"},
      {"xx_XX.koi8r@euro", "Kv?2J ??", "the set in any spelling, before a modifier"},
      {"xx_XX.utf8", "Kv\xC4\x9B" "2J \xC3\xA1\xE2\x86\x90", "UTF-8 by its other name"},
      {"xx_XX", "Kv\xC4\x9B" "2J \xC3\xA1\xE2\x86\x90", "no set in the name: UTF-8"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.locale) + ": " + c.why);
    const Outcome outcome = RunIn(c.locale);
    EXPECT_EQ(0, outcome.status);
    const std::string row = std::string(c.shown) + std::string(kNameColumns - 8, ' ');
    EXPECT_EQ("\n\n" + row, outcome.out.substr(0, 2 + row.size()));
  }
}

TEST_F(CharsetEndToEnd, KeepsC1ControlsOffAnEightBitTerminal) {
  // On a real terminal in KOI8-R, what would clear the screen and set its title.
  dir_.WriteLists(DosText({Born("\xF5"
                                "2J\xFD"
                                "0;PWNED\xF8",
                                "18.06.60")}),
                  "");
  const Outcome outcome = RunIn("ru_RU.KOI8-R", true);
  EXPECT_EQ(0, outcome.status);
  EXPECT_EQ("", outcome.out);
  EXPECT_EQ("\r\n?2J?0;PWNED?       m? dnes        66. narozeniny\r\n\r\n", outcome.screen);
}

}  // namespace
