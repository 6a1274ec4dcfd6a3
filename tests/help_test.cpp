// The built program asked what it is (--help, --version), on a terminal and without, and the
// arguments that only look like those questions and so name a directory.
#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "generated/version.h"
#include "tests/fixture_dir.h"
#include "tests/program.h"
#include "tests/run_program.h"

namespace {

// Compared byte for byte with the program's answer, so a change to the help text has to be made
// here too. The literal is UTF-8, and the locale test below converts this same text.
const std::string kUsage =
    "Použití: pripomen [ADRESÁŘ]\n"
    "         pripomen --help | --version\n"
    "Vypíše, kdo má dnes nebo v nejbližších dnech narozeniny nebo svátek.\n"
    "\n"
    "Čte dva seznamy z ADRESÁŘE (bez něj z aktuálního adresáře):\n"
    "  vyroci.txt  data narození a svátků lidí, hlásí je 7 dní předem\n"
    "  svatky.txt  kalendář jmen, hlásí je 2 dny předem\n"
    "Oba jsou text v kódování Kamenických (KEYBCS2) s konci řádků CR LF.\n"
    "\n"
    "Návratový kód: 0 po úplném běhu, jinak číslo chyby ze zprávy\n"
    "\"Runtime error NNN at ...\", například 2, když seznam chybí.\n"
    "\n"
    "Podrobnosti: man pripomen\n";
const std::string kVersion = "pripomen " PRIPOMEN_VERSION "\n";

// What a terminal shows for text written to it: its line discipline makes each LF a CR LF.
std::string OnTerminal(const std::string& text) {
  // Only LF is widened: "a\nb\n" becomes "a\r\nb\r\n", and other bytes pass unchanged.
  std::string shown;
  for (char c : text) shown += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return shown;
}

// Each case says what must reach the pipe and what must reach the screen. Both are compared, so an
// answer sent to the wrong one, or to both, fails.
TEST(Help, AnswersOnStandardOutput) {
  using Out = Launch::Out;
  struct Case {
    std::vector<std::string> args;
    bool terminal;
    Out out;
    std::string want_out;
    std::string want_screen;
    const char* why;
    // Stays last, since the cases fill the fields by position and most of them leave this one out.
    unsigned short columns = 80;
  };
  // The width of 14 matches the version line only while PRIPOMEN_VERSION has five characters:
  // "pripomen " takes 9, and 9 + 5 = 14. With a version of another length that case no longer
  // tests a line that just fills its row.
  const Case kCases[] = {
      {{"--help"}, false, Out::kPipe, kUsage, "", "usage, no terminal"},
      {{"--version"}, false, Out::kPipe, kVersion, "", "version, no terminal"},
      {{"--help", "/nowhere"}, false, Out::kPipe, kUsage, "", "further arguments are ignored"},
      {{"--version", "--help"}, false, Out::kPipe, kVersion, "", "only the first one counts"},
      {{"--help"}, true, Out::kPipe, kUsage, "", "a pipe beside a terminal still gets it"},
      {{"--version"}, true, Out::kPipe, kVersion, "", "the version too"},
      {{"--help"}, true, Out::kTerminal, "", OnTerminal(kUsage), "typed at a terminal"},
      {{"--version"}, true, Out::kTerminal, "", OnTerminal(kVersion), "the version typed"},
      {{"--version"}, true, Out::kTerminal, "", OnTerminal(kVersion),
       "a terminal just as wide: no empty row after it", 14},
      {{"--help"}, true, Out::kTerminal, "", OnTerminal(kUsage),
       "a narrow terminal folds the text itself: no line ends put into words", 30},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    Launch launch;
    launch.args = c.args;
    launch.terminal = c.terminal;
    launch.out = c.out;
    launch.columns = c.columns;
    const Outcome outcome = RunProgram(launch);
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(0, outcome.status);
    EXPECT_EQ(c.want_out, outcome.out);
    EXPECT_EQ(c.want_screen, outcome.screen);
  }
}

// An answer that is lost must show in the exit status: 39 for a full device, 6 for a closed
// standard output. Only the way the run ends is compared here.
TEST(Help, ReportsAnAnswerThatCannotBeWritten) {
  using Out = Launch::Out;
  struct Case {
    const char* arg;
    Out out;
    int status;
    const char* why;
  };
  const Case kCases[] = {
      {"--help", Out::kFull, 39, "usage to a full device"},
      {"--version", Out::kFull, 39, "version to a full device"},
      {"--help", Out::kClosed, 6, "usage to a closed standard output"},
      {"--version", Out::kClosed, 6, "version to a closed standard output"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    Launch launch;
    launch.args = {c.arg};
    launch.out = c.out;
    const Outcome outcome = RunProgram(launch);
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(c.status, outcome.status);
  }
}

TEST(Help, TakesAnythingElseForADirectory) {
  // A folder named like the question, with empty lists: a run gives its two empty lines.
  FixtureDir cwd;
  // Comes before the two writes, because opening a file does not create its parent folder. A
  // failed mkdir is not checked here but shows as a failure in Write.
  mkdir(cwd.At("--help").c_str(), 0755);
  cwd.Write("--help/vyroci.txt", "");
  cwd.Write("--help/svatky.txt", "");
  struct Case {
    std::string arg;
    bool terminal;
    std::string want_out;
    std::string want_screen;
    int status;
    const char* why;
  };
  // The empty line is printed before the error. In the terminal case below the two part: the LF
  // shows on the screen as CR LF, and the Runtime error line stays in out.
  const std::string kMissing = "\nRuntime error 003 at 0001:0001.\r\n";
  // The arguments that reach the folder made above end with 0; the others name no folder in cwd
  // and end with 3.
  const Case kCases[] = {
      {"./--help", false, "\n\n", "", 0, "the folder, reached by its path"},
      {"./--help", true, "", "\r\n\r\n", 0, "the folder, at a terminal"},
      {"--help/", false, "\n\n", "", 0, "a trailing slash makes it a folder"},
      {"-h", false, kMissing, "", 3, "no short form"},
      {"--HELP", false, kMissing, "", 3, "exactly, in case too"},
      {"--help ", false, kMissing, "", 3, "a trailing blank"},
      {"--versio", false, kMissing, "", 3, "no abbreviation"},
      {"-h", true, "Runtime error 003 at 0001:0001.\r\n",
       "\r\npripomen: -h/vyroci.txt: adresář neexistuje\r\n"
       "pripomen: nápovědu vypíše pripomen --help\r\n",
       3, "at a terminal, where standard error says where help is"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    Launch launch;
    launch.args = {c.arg};
    // The relative arguments are resolved here, beside the real --help folder.
    launch.cwd = cwd.path();
    launch.terminal = c.terminal;
    const Outcome outcome = RunProgram(launch);
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(c.status, outcome.status);
    EXPECT_EQ(c.want_out, outcome.out);
    EXPECT_EQ(c.want_screen, outcome.screen);
  }
}

// The usage in another character set: a Latin-2 locale made in a scratch folder.
TEST(Help, ShowsTheUsageInTheLocalesCharacterSet) {
  if (access("/usr/share/i18n/locales/cs_CZ", R_OK) != 0 ||
      access("/usr/share/i18n/charmaps/ISO-8859-2.gz", R_OK) != 0) {
    GTEST_SKIP() << "no locale sources to make cs_CZ.ISO-8859-2 from (Debian package locales)";
  }
  // Has to outlive the run below, which loads its locale from this folder.
  const FixtureDir locales;
  Child make;
  // The output name holds a slash, so localedef writes the locale to that path and not among the
  // system's own.
  make.argv = {"localedef", "-i", "cs_CZ", "-f", "ISO-8859-2", locales.At("cs_CZ.ISO-8859-2")};
  make.timeout_seconds = 120;
  const Ended made = RunChild(make);
  ASSERT_EQ(0, made.status) << made.out << made.err;

  iconv_t convert = iconv_open("ISO-8859-2", "UTF-8");
  ASSERT_NE(reinterpret_cast<iconv_t>(-1), convert);
  // As long as the UTF-8 text, which is enough: a Latin-2 letter takes one byte, while its UTF-8
  // form takes one or more.
  std::string latin2(kUsage.size(), '\0');
  // iconv wants a pointer to non-const input, though it only reads the text.
  char* in = const_cast<char*>(kUsage.data());
  size_t in_left = kUsage.size();
  char* out = latin2.data();
  size_t out_left = latin2.size();
  ASSERT_NE(static_cast<size_t>(-1), iconv(convert, &in, &in_left, &out, &out_left));
  iconv_close(convert);
  // iconv lowered out_left by what it wrote, so this cuts the unused zero bytes off the end.
  latin2.resize(latin2.size() - out_left);
  // Checks the conversion against bytes written by hand: ž is BE, í ED, Á C1 and Ř D8. Position 0
  // means the text begins with them.
  ASSERT_EQ(0u, latin2.find("Pou\xBEit\xED: pripomen [ADRES\xC1\xD8]\n"));

  Launch launch;
  launch.args = {"--help"};
  launch.locale = "cs_CZ.ISO-8859-2";
  launch.locpath = locales.path();
  const Outcome outcome = RunProgram(launch);
  EXPECT_EQ(0, outcome.status);
  EXPECT_EQ(latin2, outcome.out);
}

}  // namespace
