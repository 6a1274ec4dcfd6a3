// The built pripomen-list on fixture lists, address books and editors, and pripomen on what it
// writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "generated/version.h"
#include "tests/fixture_dir.h"
#include "tests/list_tool.h"
#include "tests/lists.h"
#include "tests/program.h"

namespace {

const std::string kExamples = PRIPOMEN_SOURCE_DIR "/examples";
const std::string kJan = Anniversary("Jan Nov\xA0k", "01.05.60", "24.06.00");

std::set<std::string> Names(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

class ListTool : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(temporary_);
    chmod(state_.c_str(), 0777);  // for the tool run as nobody too
  }

  ToolOutcome Run(std::vector<std::string> args, std::string input = "") {
    ToolLaunch launch;
    launch.args = std::move(args);
    launch.input = std::move(input);
    launch.env = {{"TMPDIR", temporary_}, {"XDG_STATE_HOME", state_}};
    return RunTool(launch);
  }

  // The texts edits kept, by their paths.
  std::set<std::string> KeptTexts() const {
    std::set<std::string> kept;
    if (!std::filesystem::exists(state_ + "/pripomen")) return kept;
    for (const std::string& name : Names(state_ + "/pripomen")) kept.insert(state_ + "/pripomen/" + name);
    return kept;
  }

  void ForgetKeptTexts() const { std::filesystem::remove_all(state_ + "/pripomen"); }

  // An editor: a shell script in the fixture directory.
  std::string Editor(const std::string& name, const std::string& body) {
    dir_.Write(name, "#!/bin/sh\n" + body);
    chmod(dir_.At(name).c_str(), 0755);
    return dir_.At(name);
  }

  ToolOutcome Edit(const std::string& editor, std::vector<std::string> args, bool terminal = false,
                   const std::string& typed = "", const std::string& type_when = "") {
    ToolLaunch launch;
    launch.args = {"edit"};
    launch.args.insert(launch.args.end(), args.begin(), args.end());
    launch.env = {{"TMPDIR", temporary_}, {"EDITOR", editor}, {"XDG_STATE_HOME", state_}};
    launch.terminal = terminal;
    launch.typed = typed;
    launch.type_when = type_when;
    return RunTool(launch);
  }

  // pripomen itself on the fixture's lists at date.
  Outcome RunPripomen(const std::string& date) { return RunProgram(LaunchOn(dir_.path(), date)); }

  // What pripomen shows of the fixture's lists at date, and what check finds in the anniversary
  // list, each finding after the list's path: the two read the list alike.
  void ExpectShownAndChecked(const std::string& date, const std::string& rows,
                             const std::vector<std::string>& findings) {
    const Outcome shown = RunPripomen(date);
    EXPECT_EQ(0, shown.status);
    EXPECT_EQ(rows, shown.out);
    const ToolOutcome checked = Run({"check", dir_.At("vyroci.txt")});
    EXPECT_EQ(1, checked.status);
    std::string want;
    for (const std::string& finding : findings) want += dir_.At("vyroci.txt") + finding + "\n";
    EXPECT_EQ(want, checked.out);
  }

  FixtureDir dir_;
  std::string temporary_ = dir_.At("tmp");  // the tool's own temporary files go here
  FixtureDir state_dir_;
  std::string state_ = state_dir_.path();  // the texts edits keep go here
};

TEST_F(ListTool, SaysHowItIsUsed) {
  const ToolOutcome help = Run({"--help"});
  EXPECT_EQ(0, help.status);
  EXPECT_EQ(0u, help.out.find("Usage: pripomen-list COMMAND"));
  EXPECT_NE(std::string::npos, help.out.find("  edit [DIR|LIST]"));
  const ToolOutcome version = Run({"--version"});
  EXPECT_EQ(0, version.status);
  EXPECT_EQ("pripomen-list " PRIPOMEN_VERSION "\n", version.out);
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case kCases[] = {
      {{}, "pripomen-list: no command given\n"},
      {{"frobnicate"}, "pripomen-list: no command frobnicate\n"},
      {{"check", "a", "b"}, "pripomen-list: check takes one directory or list\n"},
      {{"export", "a", "b"}, "pripomen-list: export takes one list\n"},
      {{"import", "--frob"}, "pripomen-list: import has no option --frob\n"},
  };
  for (const Case& c : kCases) {
    const ToolOutcome outcome = Run(c.args);
    EXPECT_EQ(2, outcome.status);
    EXPECT_EQ(c.err + "Try \"pripomen-list --help\".\n", outcome.err);
    EXPECT_EQ("", outcome.out);
  }
}

TEST_F(ListTool, ChecksBothListsOfADirectory) {
  const ToolOutcome shipped = Run({"check", kExamples});
  EXPECT_EQ(0, shipped.status);
  EXPECT_EQ("", shipped.out);
  EXPECT_EQ("", shipped.err);

  dir_.WriteLists(DosText({kJan, Anniversary("Eva \x1B]0;x\x07", "12.3.1980", "")}),
                  DosText({NameDay("Adam a Eva", "24.12.00"), "Karina"}));
  const ToolOutcome findings = Run({"check", dir_.path()});
  EXPECT_EQ(1, findings.status);
  EXPECT_EQ(dir_.At("vyroci.txt:2: a control character (0x1B, shown as ←) in column 5 (and 1 more)\n") +
                dir_.At("vyroci.txt:2: birth date \"12.3.1980\" is not in the list's columns; never "
                        "shown; write it as \"12.03.1980\" from column 24\n") +
                dir_.At("svatky.txt:2: no date: pripomen shows nothing for this line; the date "
                        "starts in column 25\n"),
            findings.out);
  EXPECT_EQ("", findings.err);

  // One list alone, and the lists of the current directory.
  const ToolOutcome alone = Run({"check", dir_.At("svatky.txt")});
  EXPECT_EQ(1, alone.status);
  EXPECT_EQ(dir_.At("svatky.txt:2: no date: pripomen shows nothing for this line; the date starts "
                    "in column 25\n"),
            alone.out);
  ToolLaunch here;
  here.args = {"check"};
  here.cwd = dir_.path();
  const ToolOutcome current = RunTool(here);
  EXPECT_EQ(1, current.status);
  EXPECT_EQ(0u, current.out.find("vyroci.txt:2: a control character"));
}

TEST_F(ListTool, SaysWhichListCannotBeRead) {
  dir_.Write("vyroci.txt", DosText({kJan, "Josef"}));
  const ToolOutcome outcome = Run({"check", dir_.path()});
  EXPECT_EQ(2, outcome.status);
  EXPECT_EQ(dir_.At("vyroci.txt:2: no date: pripomen shows nothing for this line; the birth date "
                    "starts in column 24, the name day in column 35\n"),
            outcome.out);
  EXPECT_EQ("pripomen-list: " + dir_.At("svatky.txt") + ": no such file\n", outcome.err);

  const ToolOutcome missing = Run({"check", dir_.At("nowhere")});
  EXPECT_EQ(2, missing.status);
  EXPECT_EQ("pripomen-list: " + dir_.At("nowhere") + ": no such file\n", missing.err);
}

TEST_F(ListTool, PassesOverALineTooLongToHoldAndReadsOn) {
  // 300 kB: far past what any line, name or date is held to, and quick to make.
  const std::string endless(300000, 'x');
  const std::string eva = Anniversary("Eva Dvo\xA9\xA0kov\xA0", "03.12.75", "24.12.00");
  const std::string list = DosText({kJan, "Petr Svoboda " + endless, eva});
  dir_.Write("vyroci.txt", list);
  const std::string at = dir_.At("vyroci.txt") + ":2: a line of 300 kB; no list has one that long";
  // check finds it and every other line's faults; export writes the rest and says what it left
  // out; edit, whose save would lose the line, changes nothing.
  const ToolOutcome checked = Run({"check", dir_.At("vyroci.txt")});
  EXPECT_EQ(1, checked.status);
  // pripomen reads its first 255 bytes, as of any line: what they show is found too.
  EXPECT_EQ(0u, checked.out.find(at + "\n" + dir_.At("vyroci.txt") + ":2: the name \"Petr"))
      << checked.out;
  const ToolOutcome exported = Run({"export", dir_.At("vyroci.txt")});
  EXPECT_EQ(1, exported.status);
  EXPECT_EQ(
      "Jan Novák              01.05.60   24.06.00\nEva Dvořáková          03.12.75   24.12.00\n",
      exported.out);
  EXPECT_EQ("pripomen-list: " + at + "; it is left out\n", exported.err);
  const ToolOutcome edited = Edit(Editor("touch.sh", "echo >> \"$1\"\n"), {dir_.At("vyroci.txt")});
  EXPECT_EQ(2, edited.status);
  EXPECT_EQ("pripomen-list: " + at + "; the list cannot be edited, and is kept as it was\n",
            edited.err);
  EXPECT_EQ(list, ReadFileBytes(dir_.At("vyroci.txt")));
  // An input is read on past a line, or a name or a date, too long to hold; a value nothing
  // reads (a photo, a note) may be as long as it is.
  const std::string fold = " " + std::string(998, 'x') + "\r\n";
  std::string folded_name = "FN:Jan\r\n";
  std::string folded_date = "BDAY:19\r\n";
  for (int i = 0; i < 301; ++i) folded_name += fold, folded_date += fold;
  const std::string card_end = "\r\nEND:VCARD\r\n";
  const std::string next =
      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Eva\r\nBDAY:1975-12-03\r\nEND:VCARD\r\n";
  struct Input {
    const char* why;
    std::string name;
    std::string bytes;
    std::string said;  // after "FILE:"
    std::string imported;
  };
  const std::string eva_line = "Eva                    03.12.75   24.12.00\r\n";
  const Input kInputs[] = {
      {"a line of text", "long.txt", "Jan 1.5.1960 " + endless + "\nEva 3.12.1975\n",
       "1: a line of 300 kB; no line is that long, it is left out", eva_line},
      {"a folded name", "name.vcf",
       "BEGIN:VCARD\r\nVERSION:3.0\r\n" + folded_name + "BDAY:1960-05-01" + card_end + next,
       "3: a name of 300 kB; no name is that long, the card is left out", eva_line},
      {"a folded birthday", "date.vcf",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Jan\r\n" + folded_date + card_end + next,
       "4: a birthday of 300 kB; no date is that long, the card is left out", eva_line},
      {"a photo and a note on one line each", "photo.vcf",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Jan\r\nPHOTO;ENCODING=b:" + std::string(300000, 'A') +
           "\r\nNOTE:" + endless + "\r\nBDAY:1960-05-01" + card_end + next,
       "", "Jan                    01.05.60   24.06.00\r\n" + eva_line},
  };
  for (const Input& input : kInputs) {
    SCOPED_TRACE(input.why);
    dir_.Write(input.name, input.bytes);
    std::filesystem::remove(dir_.At("new.txt"));
    const ToolOutcome imported = Run({"import", dir_.At(input.name), "-o", dir_.At("new.txt")});
    EXPECT_EQ(0, imported.status) << imported.err;
    if (!input.said.empty()) {
      EXPECT_EQ(
          0u, imported.err.find("pripomen-list: " + dir_.At(input.name) + ":" + input.said + "\n"))
          << imported.err;
    }
    EXPECT_EQ(input.imported, ReadFileBytes(dir_.At("new.txt")));
  }
  // After a Ctrl-Z nothing is a line, and nothing of it is held: NUL bytes are only padding.
  dir_.Write("padded.txt", DosText({kJan}) + "\x1A");
  const int file = open(dir_.At("padded.txt").c_str(), O_WRONLY);
  ASSERT_EQ(0, ftruncate(file, off_t{257} << 20));
  close(file);
  const ToolOutcome padded = Run({"check", dir_.At("padded.txt")});
  EXPECT_EQ(0, padded.status) << padded.out << padded.err;
  EXPECT_EQ("", padded.out + padded.err);
}

TEST_F(ListTool, ExportsAndImportsBackByteForByte) {
  std::string every_byte;
  for (int byte = 0; byte < 256; ++byte) {
    if (byte != '\r' && byte != 0x1A) every_byte += static_cast<char>(byte);
  }
  const std::string list = DosText({kJan, every_byte, std::string(400, '\xA9'), "", "\n"});
  dir_.Write("vyroci.txt", list);
  const ToolOutcome exported = Run({"export", dir_.At("vyroci.txt")});
  EXPECT_EQ(0, exported.status);
  EXPECT_EQ(0u, exported.out.find(Typed("Jan Novák", "01.05.60", "24.06.00") + "\n"));
  const ToolOutcome imported = Run({"import"}, exported.out);
  EXPECT_EQ(0, imported.status);
  EXPECT_EQ("", imported.err);
  EXPECT_EQ(list, imported.out);
  // A directory stands for its vyroci.txt.
  EXPECT_EQ(exported.out, Run({"export", dir_.path()}).out);
}

// Lines that look like an address book are still a list's lines: the way back from export, and
// the text an editor saves, are never taken for cards.
TEST_F(ListTool, TakesAListThatLooksLikeCardsForAList) {
  const std::string list = DosText({"   ", "BEGIN:VCARD", "FN:x", "END:VCARD"});
  dir_.Write("vyroci.txt", list);
  const ToolOutcome exported = Run({"export", dir_.At("vyroci.txt")});
  EXPECT_EQ(0, exported.status);
  EXPECT_EQ("   \nBEGIN:VCARD\nFN:x\nEND:VCARD\n", exported.out);
  const ToolOutcome imported = Run({"import"}, exported.out);
  EXPECT_EQ(0, imported.status);
  EXPECT_EQ("", imported.err);
  EXPECT_EQ(list, imported.out);

  // Even cards in full, as an editor saves them, are the list's new lines: lines without a
  // date, which the user is asked about and saves anyway; only the line with a date outside the
  // columns is read as written the natural way, a name and its birthday.
  const std::string card = "BEGIN:VCARD\nVERSION:3.0\nFN:y\nBDAY:1980-03-22\nEND:VCARD\n";
  const ToolOutcome edited = Edit(Editor("card.sh", "printf '" + card + "' > \"$1\"\n"),
                                  {dir_.At("vyroci.txt")}, true, "s\n");
  EXPECT_EQ(0, edited.status) << edited.err;
  // The colon after the name is none of it.
  EXPECT_EQ(DosText({"BEGIN:VCARD", "VERSION:3.0", "FN:y", PaddedName("BDAY") + "22.03.80",
                     "END:VCARD"}),
            ReadFileBytes(dir_.At("vyroci.txt")));
}

TEST_F(ListTool, ExportStopsAtACtrlZAndSaysSo) {
  dir_.Write("vyroci.txt", DosText({kJan}) + "\x1A" + "rest\r\n");
  const ToolOutcome outcome = Run({"export", dir_.At("vyroci.txt")});
  EXPECT_EQ(0, outcome.status);
  EXPECT_EQ(Typed("Jan Novák", "01.05.60", "24.06.00") + "\n", outcome.out);
  EXPECT_EQ("pripomen-list: " + dir_.At("vyroci.txt") +
                ":2: a Ctrl-Z ends the list here; the 6 bytes after it, which pripomen never "
                "reads, are left out\n",
            outcome.err);
}

// A failing standard output ends the command with one message, whatever was still to come.
TEST_F(ListTool, ReportsAFailingOutputOnce) {
  std::string lines;
  for (int i = 0; i < 3000; ++i) lines += "Josef\r\n";  // a finding for every line
  dir_.WriteLists(lines, lines);
  struct Case {
    std::string command;
    long file_size_limit;
    std::string err;
    const char* why;
  };
  const Case kCases[] = {
      {"exec \"$0\" export \"$1/vyroci.txt\" > /dev/full", -1,
       "pripomen-list: standard output: no space left on device\n", "a full device"},
      {"exec \"$0\" check \"$1\" > /dev/full", -1,
       "pripomen-list: standard output: no space left on device\n",
       "check stops at the first failure: no second message, no second list"},
      {"exec \"$0\" check \"$1\" > \"$1/out\"", 8 * 1024,
       "pripomen-list: standard output: file too large\n", "past the file size limit"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    ToolLaunch launch;
    launch.binary = "/bin/sh";
    launch.args = {"-c", c.command, PRIPOMEN_LIST_BINARY, dir_.path()};
    launch.file_size_limit = c.file_size_limit;
    const ToolOutcome outcome = RunTool(launch);
    EXPECT_TRUE(outcome.exited) << "ended by signal " << outcome.status;
    EXPECT_EQ(2, outcome.status);
    EXPECT_EQ(c.err, outcome.err);
  }
}

// Past the file size limit, a write fails as any other: the list as it was, the new file gone,
// the list named, never the end of the process by SIGXFSZ.
TEST_F(ListTool, StopsAtTheFileSizeLimitAndKeepsTheList) {
  std::string big;
  for (int i = 0; i < 5000; ++i) big += Typed("Jan Novák", "01.05.60", "24.06.00") + "\n";
  dir_.Write("big.txt", big);
  dir_.Write("vyroci.txt", DosText({kJan}));
  struct Case {
    std::vector<std::string> args;
    std::string cwd;
    std::string err;
  };
  const Case kCases[] = {
      {{"import", "big.txt", "-o", "vyroci.txt", "--replace"}, dir_.path(),
       "pripomen-list: ./vyroci.txt: file too large\n"},
      {{"import", dir_.At("big.txt"), "-o", dir_.path(), "--replace"}, "",
       "pripomen-list: " + dir_.At("vyroci.txt") + ": file too large\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.err);
    ToolLaunch launch;
    launch.args = c.args;
    launch.cwd = c.cwd;
    launch.file_size_limit = 64 * 1024;
    const ToolOutcome outcome = RunTool(launch);
    EXPECT_TRUE(outcome.exited) << "ended by signal " << outcome.status;
    EXPECT_EQ(2, outcome.status);
    EXPECT_EQ(c.err, outcome.err);
    EXPECT_EQ(DosText({kJan}), ReadFileBytes(dir_.At("vyroci.txt")));
    EXPECT_EQ((std::set<std::string>{"big.txt", "tmp", "vyroci.txt"}), Names(dir_.path()));
  }

  std::string lines;
  while (lines.size() < 200 * 1024) lines += std::string(1022, 'x') + "\r\n";
  dir_.Write("vyroci.txt", lines);
  ToolLaunch launch;
  launch.binary = "/bin/sh";
  launch.args = {"-c", std::string("exec \"$0\" export \"$1\" > \"$1.txt\""), PRIPOMEN_LIST_BINARY,
                 dir_.At("vyroci.txt")};
  launch.file_size_limit = 64 * 1024;
  const ToolOutcome exported = RunTool(launch);
  EXPECT_TRUE(exported.exited) << "ended by signal " << exported.status;
  EXPECT_EQ(2, exported.status);
  EXPECT_EQ("pripomen-list: standard output: file too large\n", exported.err);
}

TEST_F(ListTool, RefusesTextItCannotWriteAndWritesNothing) {
  dir_.Write("vyroci.txt", DosText({kJan}));
  // Lines without a date outside the columns are column text: a tab or a Ł is refused there.
  dir_.Write("mine.txt", "Eva\tNovák\n\xC5\x81ukasz\n");
  const ToolOutcome outcome = Run({"import", "-o", dir_.At("vyroci.txt"), dir_.At("mine.txt")});
  EXPECT_EQ(1, outcome.status);
  EXPECT_EQ("pripomen-list: " + dir_.At("mine.txt") +
                ":1:4: a tab: columns count characters, so use blanks\n"
                "pripomen-list: " + dir_.At("mine.txt") + ":2:1: Ł (U+0141) is not in Kamenický\n"
                "pripomen-list: nothing written\n",
            outcome.err);
  EXPECT_EQ(DosText({kJan}), ReadFileBytes(dir_.At("vyroci.txt")));
  EXPECT_EQ((std::set<std::string>{"mine.txt", "tmp", "vyroci.txt"}), Names(dir_.path()));
}

TEST_F(ListTool, RefusesAnAddressBookWithoutBirthdays) {
  dir_.Write("vyroci.txt", DosText({kJan}));
  dir_.Write("contacts.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Nobody\r\nEND:VCARD\r\n");
  const ToolOutcome outcome = Run({"import", dir_.At("contacts.vcf"), "-o", dir_.path()});
  EXPECT_EQ(1, outcome.status);
  EXPECT_EQ("pripomen-list: no contact has a birthday: 0 contacts taken, 1 skipped (no birthday)\n"
            "pripomen-list: nothing written\n",
            outcome.err);
  EXPECT_EQ(DosText({kJan}), ReadFileBytes(dir_.At("vyroci.txt")));
}

TEST_F(ListTool, RefusesACalendarWithoutNameDays) {
  dir_.Write("vyroci.txt", DosText({kJan}));
  dir_.Write("contacts.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Jan Novák\r\nBDAY:1980-03-22\r\n"
                             "END:VCARD\r\n");
  const std::string calendar = PRIPOMEN_SOURCE_DIR "/data/svatky.tsv";
  const ToolOutcome outcome =
      Run({"import", "--calendar", calendar, dir_.At("contacts.vcf"), "-o", dir_.path()});
  EXPECT_EQ(2, outcome.status);
  EXPECT_EQ("pripomen-list: " + calendar +
                ": no name day in it (a calendar is in svatky.txt's format: lines ended by CR LF, "
                "each date from column 25)\n",
            outcome.err);
  EXPECT_EQ(DosText({kJan}), ReadFileBytes(dir_.At("vyroci.txt")));
  EXPECT_EQ((std::set<std::string>{"contacts.vcf", "tmp", "vyroci.txt"}), Names(dir_.path()));
}

TEST_F(ListTool, WritesNoListToATerminal) {
  ToolLaunch launch;
  launch.args = {"import"};
  launch.input = "Jan\n";
  launch.output_to_terminal = true;
  const ToolOutcome outcome = RunTool(launch);
  EXPECT_EQ(2, outcome.status);
  EXPECT_EQ("", outcome.screen);
  EXPECT_EQ("pripomen-list: the list is Kamenický text for pripomen, not for a terminal; write it "
            "with -o LIST, or send the output to a file\n",
            outcome.err);
}

TEST_F(ListTool, TurnsAListWrittenInAnEditorIntoOnePripomenReads) {
  // As a new user writes it: UTF-8, LF line ends, a date the usual way.
  dir_.WriteLists(
      Typed("Jan Novák", "01.05.60", "24.06.00") + "\n" + Typed("Eva Nová", "12.3.1980") + "\n",
      ReadFileBytes(kExamples + "/svatky.txt"));
  const ToolOutcome first = Run({"check", dir_.path()});
  EXPECT_EQ(1, first.status);
  const std::string list = dir_.At("vyroci.txt");
  const std::string converted = dir_.At("vyroci-kamenicky.txt");
  EXPECT_EQ(list + ":1: the lines end in LF alone, not CR LF: pripomen reads the file as one line "
                   "and never reads the line after the first; convert it with: pripomen-list "
                   "import " + list + " -o " + converted + "\n" +
                list + ":1: the text is UTF-8, not Kamenický: pripomen shows \"Novák\" as "
                       "\"Nov├ík\"\n",
            first.out);
  // The advice writes a new file, the user's text staying as it was; the line with its date
  // written the usual way is read as written the natural way, and said.
  const ToolOutcome imported = Run({"import", list, "-o", converted});
  EXPECT_EQ(0, imported.status);
  EXPECT_EQ("pripomen-list: 1 line written the natural way taken, 0 skipped; 1 name day from the "
            "calendar\npripomen-list: wrote " + converted + ": 2 in all\n",
            imported.err);
  EXPECT_EQ(DosText({Anniversary("Jan Nov\xA0k", "01.05.60", "24.06.00"),
                     Anniversary("Eva Nov\xA0", "12.03.80", "24.12.00")}),
            ReadFileBytes(converted));
  EXPECT_EQ("", Run({"check", converted}).out);
  EXPECT_EQ(
      Typed("Jan Novák", "01.05.60", "24.06.00") + "\n" + Typed("Eva Nová", "12.3.1980") + "\n",
      ReadFileBytes(list));
}

TEST_F(ListTool, MendsAListInALatin2CodePageAsItAdvises) {
  // What check suggests, pasted into a shell, makes a new list that pripomen reads, beside the
  // one it was given, which stays as it was: the folder's name holds a blank and a quote, which
  // the suggestion quotes.
  const std::string folder = dir_.At("Jan's lists");
  ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
  const std::string list = folder + "/vyroci.txt";
  const std::string converted = folder + "/vyroci-kamenicky.txt";
  const std::string quoted = "'" + dir_.At("Jan'\\''s lists/vyroci.txt") + "'";
  const std::string quoted_new = "'" + dir_.At("Jan'\\''s lists/vyroci-kamenicky.txt") + "'";
  struct Case { std::string bytes; std::string utf8; const char* page; const char* why; };
  const Case kCases[] = {
      {DosText({Born("Jan Nov\xE1k", "01.05.60"), Born("\x8Atefan", "01.05.60")}),
       Typed("Jan Novák", "01.05.60") + "\n" + Typed("Štefan", "01.05.60") + "\n", "WINDOWS-1250",
       "Windows-1250"},
      {DosText({Born("\xA9t\xECp\xE1n", "26.12.60")}), Typed("Štěpán", "26.12.60") + "\n",
       "ISO-8859-2", "ISO-8859-2"},
  };
  const std::string tools = std::filesystem::path(PRIPOMEN_LIST_BINARY).parent_path().string();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    dir_.Write("Jan's lists/vyroci.txt", c.bytes);
    unlink(converted.c_str());
    const ToolOutcome found = Run({"check", list});
    EXPECT_EQ(1, found.status);
    const std::string advice = std::string("iconv -f ") + c.page + " -t UTF-8 " + quoted +
                               " | pripomen-list import -o " + quoted_new;
    const std::string end = "; convert it with: " + advice + "\n";
    ASSERT_GT(found.out.size(), end.size()) << found.out;
    EXPECT_EQ(end, found.out.substr(found.out.size() - end.size()));

    ToolLaunch shell;
    shell.binary = "/bin/sh";
    shell.args = {"-c", advice};
    shell.env = {{"PATH", tools + ":/usr/bin:/bin"}, {"TMPDIR", temporary_}};
    const ToolOutcome mended = RunTool(shell);
    EXPECT_EQ(0, mended.status) << mended.err;
    EXPECT_EQ(Run({"import"}, c.utf8).out, ReadFileBytes(converted));
    EXPECT_EQ(c.bytes, ReadFileBytes(list));
  }

  // A folder named like an option, given as it is to check: the advice names it so that no
  // command takes it for one. It is pasted only once it reads so: as it was, iconv wrote
  // /vyroci.txt.
  ASSERT_EQ(0, mkdir(dir_.At("-o").c_str(), 0755));
  const Case& c = kCases[0];
  dir_.Write("-o/vyroci.txt", c.bytes);
  dir_.Write("-o/svatky.txt", ReadFileBytes(kExamples + "/svatky.txt"));
  ToolLaunch check;
  check.args = {"check", "-o"};
  check.cwd = dir_.path();
  const ToolOutcome found = RunTool(check);
  EXPECT_EQ(1, found.status);
  const std::string advice =
      "iconv -f WINDOWS-1250 -t UTF-8 ./-o/vyroci.txt | pripomen-list import -o "
      "./-o/vyroci-kamenicky.txt";
  const std::string end = "; convert it with: " + advice + "\n";
  ASSERT_GT(found.out.size(), end.size()) << found.out;
  ASSERT_EQ(end, found.out.substr(found.out.size() - end.size()));
  ToolLaunch shell;
  shell.binary = "/bin/sh";
  shell.args = {"-c", advice};
  shell.cwd = dir_.path();
  shell.env = {{"PATH", tools + ":/usr/bin:/bin"}, {"TMPDIR", temporary_}};
  const ToolOutcome mended = RunTool(shell);
  EXPECT_EQ(0, mended.status) << mended.err;
  EXPECT_EQ(Run({"import"}, c.utf8).out, ReadFileBytes(dir_.At("-o/vyroci-kamenicky.txt")));
  EXPECT_EQ(c.bytes, ReadFileBytes(dir_.At("-o/vyroci.txt")));
}

// A phone's 2.1, a webmail's 3.0 and a desktop client's 4.0 in one address book.
const std::string kAddressBook =
    "BEGIN:VCARD\r\n"
    "VERSION:2.1\r\n"
    "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Dvo=C5=99=C3=A1k;Ji=C5=99=C3=AD;;;\r\n"
    "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Ji=C5=99=C3=AD Dvo=C5=99=\r\n"
    "=C3=A1k\r\n"
    "BDAY:--0424\r\n"
    "END:VCARD\r\n"
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "FN:Jana Nov\xC3\xA1kov\xC3\xA1\r\n"
    "N:Nov\xC3\xA1kov\xC3\xA1;Jana;;;\r\n"
    "BDAY:1980-04-25\r\n"
    "END:VCARD\r\n"
    "BEGIN:VCARD\r\n"
    "VERSION:4.0\r\n"
    "FN:Eli\xC5\xA1ka Mal\xC3\xA1\r\n"
    "item1.BDAY;VALUE=date:20050423\r\n"
    "END:VCARD\r\n"
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "FN:Kevin Smith\r\n"
    "BDAY:1999-04-22T00:00:00Z\r\n"
    "END:VCARD\r\n"
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "FN:No Birthday\r\n"
    "END:VCARD\r\n";

TEST_F(ListTool, ImportsAnAddressBookThatPripomenThenReads) {
  // libfaketime does not mix with the sanitizers.
  if (PRIPOMEN_SANITIZED) GTEST_SKIP() << "the sanitizer build runs no program under libfaketime";
  if (!HaveFaketime()) GTEST_SKIP() << "libfaketime is not installed (Debian package faketime)";
  dir_.Write("contacts.vcf", kAddressBook);
  dir_.Write("svatky.txt", ReadFileBytes(kExamples + "/svatky.txt"));
  const ToolOutcome imported = Run({"import", dir_.At("contacts.vcf"), "-o", dir_.path()});
  EXPECT_EQ(0, imported.status);
  EXPECT_EQ("pripomen-list: " + dir_.At("contacts.vcf") +
                ":21: no name day for \"Kevin Smith\": \"Kevin\" is not in the calendar\n"
                "pripomen-list: 4 contacts taken, 1 skipped (no birthday); 1 got no name day\n"
                "pripomen-list: wrote " + dir_.At("vyroci.txt") + ": 4 in all\n",
            imported.err);
  EXPECT_EQ(DosText({Anniversary("Ji\xA9\xA1 Dvo\xA9\xA0k", "24.04.", "24.04.00"),
                     Anniversary("Jana Nov\xA0kov\xA0", "25.04.80", "24.05.00"),
                     Anniversary("Eli\xA8ka Mal\xA0", "23.04.2005", "05.10.00"),
                     PaddedName("Kevin Smith") + "22.04.99"}),
            ReadFileBytes(dir_.At("vyroci.txt")));
  EXPECT_EQ(0, Run({"check", dir_.path()}).status);

  const Outcome outcome = RunPripomen("2026-04-22");
  EXPECT_EQ(0, outcome.status);
  EXPECT_EQ(
      "\n"
      "Jiří Dvořák        má pozítří     narozeniny\n"
      "Jiří Dvořák        má pozítří     svátek\n"
      "Jana Nováková      má za 3 dny    46. narozeniny\n"
      "Eliška Malá        má zítra       21. narozeniny\n"
      "Kevin Smith        má dnes        27. narozeniny\n"
      "\n"
      "Evženie            má dnes        svátek\n"
      "Vojtěch            má zítra       svátek\n"
      "Jiří               má pozítří     svátek\n",
      outcome.out);
}

// check names a control byte by the glyph pripomen shows for it, not the mark export writes.
TEST_F(ListTool, NamesControlBytesAsPripomenShowsThem) {
  if (PRIPOMEN_SANITIZED) GTEST_SKIP() << "the sanitizer build runs no program under libfaketime";
  if (!HaveFaketime()) GTEST_SKIP() << "libfaketime is not installed (Debian package faketime)";
  dir_.WriteLists(std::string("A\0b                    19.06.80\r\n", 33) +
                      "B\x15" "c                    19.06.80\r\n"
                      "Jan\nNovak              19.06.80\r\n",
                  "");
  ExpectShownAndChecked("2026-06-18",
                        "\n"
                        "A b                má zítra       46. narozeniny\n"
                        "B§c                má zítra       46. narozeniny\n"
                        "Jan◙Novak          má zítra       46. narozeniny\n"
                        "\n",
                        {":1: a control character (0x00, shown as a blank) in column 2",
                         ":2: a control character (0x15, shown as §) in column 2",
                         ":3: a control character (0x0A, shown as ◙) in column 4"});
}

// Text after an LF past the name area looks like a line of its own, but pripomen reads its bytes
// as the line's fields: check judges them as the run does, and tells the LF.
TEST_F(ListTool, JudgesTheFieldsAfterAnLFAsPripomenReadsThem) {
  if (PRIPOMEN_SANITIZED) GTEST_SKIP() << "the sanitizer build runs no program under libfaketime";
  if (!HaveFaketime()) GTEST_SKIP() << "libfaketime is not installed (Debian package faketime)";
  dir_.WriteLists(Born("Jan", "01.05.") + "\nabcd24.04.00\r\n" + Born("Eva", "01.05.60") +
                      "\nab25.04.\r\n" + Anniversary("Ivo", "25.04.60", "24.06.00") + "\n" +
                      Born("Josef", "24.04.60") + "\r\n",
                  "");
  ExpectShownAndChecked(
      "2026-04-24",
      "\n"
      "Jan                má za 7 dní    narozeniny\n"
      "Jan                má dnes        svátek\n"
      "Eva                má za 7 dní    66. narozeniny\n"
      "Eva                má zítra       svátek\n"
      "Ivo                má zítra       66. narozeniny\n"
      "\n",
      {":1: this line holds 1 more line ended by LF alone, without CR: pripomen reads it as part "
       "of this one, in this line's columns from column 31 on",
       ":1: a control character (0x0A, shown as ◙) in column 30",
       ":1: birth year \"◙abcd\": neither two digits, four digits nor left out; read as left out, "
       "so no age is shown",
       ":2: this line holds 1 more line ended by LF alone, without CR: pripomen reads it as part "
       "of this one, in this line's columns from column 33 on",
       ":2: a control character (0x0A, shown as ◙) in column 32",
       ":3: this line holds 1 more line ended by LF alone, without CR: pripomen reads it as part "
       "of this one and never shows it",
       ":3: a control character (0x0A, shown as ◙) in column 43"});
}

TEST_F(ListTool, EditsTheListInTheEditorAndKeepsTheOldOne) {
  dir_.Write("vyroci.txt", DosText({kJan}));
  const std::string editor = Editor("change.sh",
                                    "sed -i 's/Jan Novák /Jana Nová /' \"$1\"\n"
                                    "printf 'Josef\\n' >> \"$1\"\n"
                                    "sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status > \"$0.ignored\"\n");
  const ToolOutcome outcome = Edit(editor, {dir_.path()}, true, "s\n");
  EXPECT_EQ(0, outcome.status);
  // The tool ignores SIGXFSZ for itself; the editor finds it as the tool did.
  const unsigned long long ignored = std::stoull(ReadFileBytes(editor + ".ignored"), nullptr, 16);
  EXPECT_EQ(0u, ignored & (1ull << (SIGXFSZ - 1)));
  EXPECT_EQ(DosText({Anniversary("Jana Nov\xA0", "01.05.60", "24.06.00"), "Josef"}),
            ReadFileBytes(dir_.At("vyroci.txt")));
  EXPECT_EQ(DosText({kJan}), ReadFileBytes(dir_.At("vyroci.txt~")));
  // What check finds is shown, and the list written when the user says to save it anyway.
  EXPECT_NE(std::string::npos,
            outcome.screen.find("edit again, save anyway, or quit without saving? [e/s/q] "));
  EXPECT_EQ(dir_.At("vyroci.txt") + ":2: no date: pripomen shows nothing for this line; the birth "
                                    "date starts in column 24, the name day in column 35\n",
            outcome.out);
  EXPECT_EQ("pripomen-list: wrote " + dir_.At("vyroci.txt") + "; the old list is " +
                dir_.At("vyroci.txt~") + "\n",
            outcome.err);
  EXPECT_EQ(std::set<std::string>{}, Names(temporary_));
}

TEST_F(ListTool, WritesNothingForAnUnchangedText) {
  dir_.Write("vyroci.txt", DosText({kJan}));
  struct stat before;
  stat(dir_.At("vyroci.txt").c_str(), &before);
  const ToolOutcome outcome = Edit(Editor("leave.sh", "exit 0\n"), {dir_.At("vyroci.txt")});
  EXPECT_EQ(0, outcome.status);
  EXPECT_EQ("pripomen-list: no changes; " + dir_.At("vyroci.txt") + " is kept as it was\n",
            outcome.err);
  struct stat after;
  stat(dir_.At("vyroci.txt").c_str(), &after);
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
  EXPECT_EQ((std::set<std::string>{"leave.sh", "tmp", "vyroci.txt"}), Names(dir_.path()));
  EXPECT_EQ(std::set<std::string>{}, Names(temporary_));
}

// Names in Cyrillic go into the list in Czech transcription; a name of which no letter can be
// written keeps the text; a text changed only where the list does not see it is said so.
TEST_F(ListTool, WritesEveryNameTypedInAnyScriptOrKeepsTheText) {
  dir_.Write("vyroci.txt", DosText({kJan}));
  const ToolOutcome added =
      Edit(Editor("add.sh", "printf 'Иван Петров 01.02.1990\\nΕλένη 03.04.1985\\n' >> \"$1\"\n"),
           {dir_.path()});
  EXPECT_EQ(0, added.status) << added.err;
  EXPECT_EQ(DosText({kJan, Anniversary("Ivan Petrov", "01.02.90", "25.06.00"),
                     PaddedName("Eleni") + "03.04.85"}),
            ReadFileBytes(dir_.At("vyroci.txt")));
  EXPECT_NE(std::string::npos,
            added.err.find(":2: the name \"Иван Петров\" is written \"Ivan Petrov\", in Czech "
                           "transcription\n"))
      << added.err;
  EXPECT_EQ(std::set<std::string>{}, KeptTexts());

  const std::string before = ReadFileBytes(dir_.At("vyroci.txt"));
  const ToolOutcome lost =
      Edit(Editor("chinese.sh", "printf '王芳 01.01.1990\\n' >> \"$1\"\n"), {dir_.path()});
  EXPECT_EQ(1, lost.status);
  EXPECT_NE(std::string::npos,
            lost.err.find(":4:1: no letter of the name \"王芳\" can be written in a list, nor in "
                          "Czech transcription; write it in Latin letters\n"))
      << lost.err;
  EXPECT_EQ(before, ReadFileBytes(dir_.At("vyroci.txt")));
  const std::set<std::string> kept = KeptTexts();
  ASSERT_EQ(1u, kept.size());
  EXPECT_NE(std::string::npos, ReadFileBytes(*kept.begin()).find("王芳 01.01.1990\n"));

  // CR LF line ends: the same list, but not the text it was shown.
  const ToolOutcome same = Edit(Editor("crlf.sh", "sed -i 's/$/\\r/' \"$1\"\n"), {dir_.path()});
  EXPECT_EQ(0, same.status);
  EXPECT_NE(std::string::npos,
            same.err.find("pripomen-list: your text makes the same list; " + dir_.At("vyroci.txt") +
                          " is kept as it was\n"))
      << same.err;
  EXPECT_EQ(before, ReadFileBytes(dir_.At("vyroci.txt")));
}

TEST_F(ListTool, KeepsTheListWhenTheTextIsBrokenAndNobodyAnswers) {
  dir_.Write("vyroci.txt", DosText({kJan}));
  const std::string editor = Editor("break.sh", "printf 'Eva\\tNov\\n' >> \"$1\"\n");
  const std::string kept = "pripomen-list: " + dir_.At("vyroci.txt") + " is kept as it was\n";
  const std::string refusal =
      "pripomen-list: " + dir_.At("vyroci.txt") + ":2:4: a tab: columns count characters, so use blanks\n";
  // No terminal, then a terminal whose input ends, then one where the answer is to quit.
  const ToolOutcome none = Edit(editor, {dir_.path()});
  const ToolOutcome ended = Edit(editor, {dir_.path()}, true, "\x04");
  const ToolOutcome quit = Edit(editor, {dir_.path()}, true, "x\nq\n");
  // Ctrl-C at the question quits as "q" does.
  const ToolOutcome interrupted = Edit(editor, {dir_.path()}, true, "\x03", "[e/q] ");
  // Each keeps the text it was given, and the next edit names them all.
  const std::set<std::string> texts = KeptTexts();
  ASSERT_EQ(4u, texts.size());
  for (const ToolOutcome* outcome : {&none, &ended, &quit, &interrupted}) {
    EXPECT_EQ(1, outcome->status);
    ASSERT_NE(std::string::npos, outcome->err.find(refusal)) << outcome->err;
    const std::string last = outcome->err.substr(outcome->err.rfind("pripomen-list: " + dir_.At("vyroci.txt") + " is kept"));
    const std::string text = last.substr(last.find(" in ") + 4, last.size() - last.find(" in ") - 5);
    EXPECT_EQ(kept.substr(0, kept.size() - 1) + "; your text is kept in " + text + "\n", last);
    EXPECT_EQ(1u, texts.count(text)) << text;
    EXPECT_EQ("Jan Nov\u00E1k              01.05.60   24.06.00\nEva\tNov\n", ReadFileBytes(text));
  }
  const ToolOutcome again = Edit(Editor("same.sh", "true\n"), {dir_.path()});
  for (const std::string& text : texts) {
    EXPECT_NE(std::string::npos, again.err.find("pripomen-list: an unsaved edit of " + dir_.path() +
                                                "/vyroci.txt from "))
        << again.err;
    EXPECT_NE(std::string::npos, again.err.find(" is kept in " + text + "\n")) << again.err;
  }
  EXPECT_NE(std::string::npos,
            quit.screen.find("pripomen-list: edit again, or quit without saving? [e/q] "));
  // The end of input ends the question's line, so that what follows starts a line of its own.
  EXPECT_NE(std::string::npos, ended.screen.find("[e/q] \r\n")) << ended.screen;
  EXPECT_EQ(DosText({kJan}), ReadFileBytes(dir_.At("vyroci.txt")));
  EXPECT_EQ((std::set<std::string>{"break.sh", "same.sh", "tmp", "vyroci.txt"}),
            Names(dir_.path()));
  EXPECT_EQ(std::set<std::string>{}, Names(temporary_));
}

// Edited text that cannot be saved is not lost: its file stays, and is named.
TEST_F(ListTool, KeepsTheEditedTextWhenTheListCannotBeWritten) {
  // The tool may run as nobody, who must reach the editor and the folder for the text.
  ASSERT_EQ(0, chmod(temporary_.c_str(), 01777));  // as /tmp is: sticky, for nobody too
  const std::string editor = Editor("append.sh", "printf 'Josef\\n' >> \"$1\"\n");
  const std::string edited = Typed("Jan Novák", "01.05.60", "24.06.00") + "\nJosef\n";
  for (const char* folder : {"locked", "kept", "out"}) {
    ASSERT_EQ(0, mkdir(dir_.At(folder).c_str(), 0755));
    dir_.Write(std::string(folder) + "/vyroci.txt", DosText({kJan}));
    chmod(dir_.At(std::string(folder) + "/vyroci.txt").c_str(), 0644);
  }
  // Where the new list would go, no user can write, root aside: the tool runs as nobody then.
  ASSERT_EQ(0, chmod(dir_.At("locked").c_str(), 0555));
  // The old list cannot be kept: vyroci.txt~ is a folder with something in it.
  ASSERT_EQ(0, mkdir(dir_.At("kept/vyroci.txt~").c_str(), 0755));
  dir_.Write("kept/vyroci.txt~/x", "");
  enum class How { kAsNobody, kAsIs, kToFullDevice };
  struct Case {
    std::string folder;
    How how;
    std::string err;             // before the line that names the text's file
    std::set<std::string> left;  // in the folder afterwards
    const char* why;
  };
  const Case kCases[] = {
      {"locked", How::kAsNobody,
       "pripomen-list: cannot write a new list in " + dir_.At("locked") + ": permission denied\n",
       {"vyroci.txt"}, "a folder the tool cannot write in"},
      {"kept", How::kAsIs,
       "pripomen-list: cannot keep the old list as " + dir_.At("kept/vyroci.txt~") +
           ": is a directory\n",
       {"vyroci.txt", "vyroci.txt~"}, "the old list cannot be kept"},
      {"out", How::kToFullDevice, "pripomen-list: standard output: no space left on device\n",
       {"vyroci.txt"}, "the findings cannot be shown"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    ToolLaunch launch;
    if (c.how == How::kToFullDevice) {
      launch.binary = "/bin/sh";
      launch.args = {"-c", "exec \"$0\" edit \"$1\" > /dev/full", PRIPOMEN_LIST_BINARY,
                     dir_.At(c.folder)};
    } else {
      launch.args = {"edit", dir_.At(c.folder)};
      launch.unprivileged = c.how == How::kAsNobody;
    }
    launch.env = {{"TMPDIR", temporary_}, {"EDITOR", editor}, {"XDG_STATE_HOME", state_}};
    // The line without a date is saved anyway, where the tool gets as far as asking.
    launch.terminal = true;
    launch.typed = "s\n";
    const ToolOutcome outcome = RunTool(launch);
    EXPECT_EQ(2, outcome.status);
    EXPECT_EQ(std::set<std::string>{}, Names(temporary_)) << "the private copy goes";
    const std::set<std::string> texts = KeptTexts();
    ASSERT_EQ(1u, texts.size()) << outcome.err;
    const std::string text = *texts.begin();
    EXPECT_EQ(c.err + "pripomen-list: your text is kept in " + text + "\n", outcome.err);
    EXPECT_EQ(edited, ReadFileBytes(text));
    struct stat status;
    ASSERT_EQ(0, stat(text.c_str(), &status));
    EXPECT_EQ(0600u, status.st_mode & 07777);
    EXPECT_EQ(DosText({kJan}), ReadFileBytes(dir_.At(c.folder + "/vyroci.txt")));
    EXPECT_EQ(c.left, Names(dir_.At(c.folder)));
    ForgetKeptTexts();
  }
  chmod(dir_.At("locked").c_str(), 0755);
}

TEST_F(ListTool, EditsAgainUntilTheTextIsRight) {
  dir_.Write("vyroci.txt", DosText({kJan}));
  // (Ela: a name without a name day in the calendar, which edit would offer to fill.)
  // The first time a tab goes in; the second time it is taken out again.
  const std::string editor = Editor("twice.sh",
                                    "if [ -e \"$0.ran\" ]; then sed -i 's/\\t/ /' \"$1\"; else\n"
                                    "  printf 'Ela\\tNov                17.03.2005\\n' >> \"$1\";\n"
                                    "  touch \"$0.ran\"; fi\n");
  const ToolOutcome outcome = Edit(editor, {dir_.path()}, true, "e\n");
  EXPECT_EQ(0, outcome.status);
  EXPECT_EQ(DosText({kJan, PaddedName("Ela Nov") + "17.03.2005"}),
            ReadFileBytes(dir_.At("vyroci.txt")));
  EXPECT_NE(std::string::npos, outcome.screen.find("edit again, or quit without saving?"));
}

TEST_F(ListTool, AsksBeforeSavingALineThatPripomenWouldNotShowAsMeant) {
  // The first run writes a date February never has; the second, asked for by "e", mends it.
  const std::string editor =
      Editor("feb.sh",
             "if [ -e \"$0.ran\" ]; then sed -i 's/31\\.02/28.02/' \"$1\"; else\n"
             "  printf '" +
                 Born("Ela", "31.02.2005") +
                 "\\n' >> \"$1\";\n"
                 "  touch \"$0.ran\"; fi\n");
  // Quitting keeps the list, and the text where the next edit and check name it.
  const std::string kept = "pripomen-list: " + dir_.At("vyroci.txt") +
                           " is kept as it was; your text is kept in ";
  struct Case {
    bool terminal;
    const char* typed;
    int status;
    std::string list;
    const char* why;
  };
  const Case kCases[] = {
      {true, "s\n", 0, DosText({kJan, PaddedName("Ela") + "31.02.2005"}), "saved anyway"},
      {true, "x\nq\n", 1, DosText({kJan}), "quit, after an answer that is none"},
      {true, "\x04", 1, DosText({kJan}), "the end of input is quit"},
      {false, "", 1, DosText({kJan}), "no terminal to ask on is quit"},
      {true, "e\n", 0, DosText({kJan, PaddedName("Ela") + "28.02.2005"}), "edited again"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    dir_.Write("vyroci.txt", DosText({kJan}));
    std::filesystem::remove(editor + ".ran");
    std::filesystem::remove(dir_.At("vyroci.txt~"));
    ForgetKeptTexts();
    const ToolOutcome outcome = Edit(editor, {dir_.path()}, c.terminal, c.typed);
    EXPECT_EQ(c.status, outcome.status) << outcome.err;
    EXPECT_EQ(c.list, ReadFileBytes(dir_.At("vyroci.txt")));
    // The finding is shown before the question, whatever the answer.
    EXPECT_EQ(0u, outcome.out.find(dir_.At("vyroci.txt") + ":2: birth date \"31.02\""))
        << outcome.out;
    if (c.terminal) {
      EXPECT_NE(std::string::npos,
                outcome.screen.find("edit again, save anyway, or quit without saving? [e/s/q] "));
    }
    const std::set<std::string> texts = KeptTexts();
    if (c.status == 1) {
      ASSERT_EQ(1u, texts.size()) << outcome.err;
      EXPECT_EQ(kept + *texts.begin() + "\n", outcome.err);
      EXPECT_NE(std::string::npos,
                ReadFileBytes(*texts.begin()).find(Born("Ela", "31.02.2005") + "\n"));
    } else {
      EXPECT_EQ(std::set<std::string>{}, texts) << "a saved text is not kept";
    }
  }
}

TEST_F(ListTool, OpensANewListWithWhereItsColumnsAre) {
  // The editor keeps what it was given, and writes a line below it.
  const std::string editor = Editor("hint.sh",
                                    "cp \"$1\" \"$0.seen\"\n"
                                    "printf '" +
                                        Born("Eva", "17.03.2005") + "\\n' >> \"$1\"\n");
  const std::string hint =
      "# One person a line: the name in columns 1-23, the date of birth from\n"
      "# column 24 (DD.MM.YYYY), the name day from column 35 (DD.MM.). This block\n"
      "# is left out when the list is saved. A line written so, without the \"# \":\n"
      "# Jan Novák              25.12.1987 24.06.\n";
  for (const bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "an empty list" : "no list yet");
    std::filesystem::remove(dir_.At("vyroci.txt"));
    if (empty) dir_.Write("vyroci.txt", "");
    const ToolOutcome outcome = Edit(editor, {dir_.path()});
    EXPECT_EQ(0, outcome.status) << outcome.err;
    EXPECT_EQ(hint, ReadFileBytes(editor + ".seen"));
    EXPECT_EQ(DosText({PaddedName("Eva") + "17.03.2005"}), ReadFileBytes(dir_.At("vyroci.txt")));
  }
  // The example line, without its "# ", is a line of the list's own columns.
  EXPECT_EQ(DosText({Anniversary("Jan Nov\xA0k", "25.12.1987", "24.06.")}),
            Run({"import"}, Typed("Jan Novák", "25.12.1987", "24.06.") + "\n").out);
  // import drops the block as it was written, and only that: another line starting with "#", or
  // the block changed, is a line of the list.
  struct Case { std::string text; std::string first_line; long lines; const char* why; };
  const Case kCases[] = {
      {hint + "Eva\n", "Eva\r\n", 1, "the block as written"},
      {"# a note\n" + hint, "# a note\r\n", 5, "the block not at the start"},
      {"# One person to a line:" + hint.substr(hint.find(" the name")),
       "# One person to a line:", 4, "the block changed"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const ToolOutcome imported = Run({"import"}, c.text);
    EXPECT_EQ(0, imported.status) << imported.err;
    EXPECT_EQ(0u, imported.out.find(c.first_line));
    EXPECT_EQ(c.lines, std::count(imported.out.begin(), imported.out.end(), '\n'));
  }
  // A changed block keeps its example too, whose date stands outside the columns: a line written
  // the natural way, refused with its place when text follows its date.
  const ToolOutcome refused = Run({"import"}, hint.substr(0, hint.size() - 2) + "X\n");
  EXPECT_EQ(1, refused.status);
  EXPECT_EQ("", refused.out);
  EXPECT_EQ(
      "pripomen-list: standard input:4:37: \"24.06X\" after the date of birth; a line is a "
      "name, its date of birth and maybe its name day, as \"Jan Novák 25.12.1987 24.06.\"\n"
      "pripomen-list: nothing written\n",
      refused.err);
}

TEST_F(ListTool, NumbersEditsFindingsAsTheEditorShowsTheText) {
  // A new list opens with the hint's four lines: the line written below them is the fifth.
  const std::string editor =
      Editor("below.sh", "printf 'Eva                    31.02.2005\\n' >> \"$1\"\n");
  const ToolOutcome outcome = Edit(editor, {dir_.path()});
  EXPECT_EQ(1, outcome.status) << outcome.err;
  EXPECT_EQ(0u, outcome.out.find(dir_.At("vyroci.txt") + ":5: birth date \"31.02\""))
      << outcome.out;
  ForgetKeptTexts();
}

TEST_F(ListTool, CommandsGivenNoFolderUseSetupsFolderWhereItIsThereElseTheCurrentOne) {
  const FixtureDir home;
  const FixtureDir current;
  const auto run = [&](std::vector<std::string> args) {
    ToolLaunch launch;
    launch.args = std::move(args);
    launch.cwd = current.path();
    launch.env = {{"HOME", home.path()}, {"TMPDIR", temporary_}, {"XDG_STATE_HOME", state_}};
    return RunTool(launch);
  };
  // No ~/.pripomen: the current folder, named in full where a list is missing there.
  const std::string missing = "pripomen-list: vyroci.txt is missing in the current folder, " +
                              current.path() + ", where pripomen-list looks while there is no " +
                              home.At(".pripomen") + ", the folder pripomen-list setup makes\n";
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"check"}, {"export"}, {"ahead"}}) {
    SCOPED_TRACE(args[0]);
    const ToolOutcome outcome = run(args);
    EXPECT_EQ(2, outcome.status);
    EXPECT_EQ(0u, outcome.err.find(missing)) << outcome.err;
  }
  current.Write("vyroci.txt", DosText({kJan}));
  current.Write("svatky.txt", DosText({Anniversary("Jan", "", "24.06.00")}));
  const ToolOutcome here = run({"export"});
  EXPECT_EQ(0, here.status) << here.err;
  EXPECT_NE("", here.out);
  EXPECT_EQ(run({"export", current.At("vyroci.txt")}).out, here.out);
  // ~/.pripomen there: every command uses it, wherever it is started.
  std::filesystem::create_directories(home.At(".pripomen"));
  const ToolOutcome empty = run({"export"});
  EXPECT_EQ(2, empty.status);
  EXPECT_EQ("pripomen-list: vyroci.txt is missing in " + home.At(".pripomen") + "\n", empty.err);
  home.Write(".pripomen/vyroci.txt", DosText({PaddedName("Eva") + "31.02.2005"}));
  const ToolOutcome exported = run({"export"});
  EXPECT_EQ("Eva                    31.02.2005\n", exported.out);
  const ToolOutcome checked = run({"check"});
  EXPECT_EQ(2, checked.status) << "svatky.txt is missing there";
  EXPECT_EQ(0u, checked.out.find(home.At(".pripomen/vyroci.txt") + ":1: birth date \"31.02\""))
      << checked.out;
  EXPECT_EQ("pripomen-list: svatky.txt is missing in " + home.At(".pripomen") + "\n", checked.err);
}

TEST_F(ListTool, CreatesAMissingListAndGivesUpWithAFailedEditor) {
  const std::string editor =
      Editor("new.sh", "printf '" + Born("Eva", "17.03.2005") + "\\n' > \"$1\"\n");
  const ToolOutcome created = Edit(editor, {dir_.path()});
  EXPECT_EQ(0, created.status);
  EXPECT_EQ(PaddedName("Eva") + "17.03.2005\r\n", ReadFileBytes(dir_.At("vyroci.txt")));
  EXPECT_EQ("pripomen-list: wrote " + dir_.At("vyroci.txt") + "\n", created.err);

  // A failed editor writes nothing; what it changed is kept all the same.
  const ToolOutcome failed = Edit(Editor("fail.sh", "echo x >> \"$1\"; exit 3\n"), {dir_.path()});
  EXPECT_EQ(1, failed.status);
  ASSERT_EQ(1u, KeptTexts().size());
  EXPECT_EQ("pripomen-list: the editor exited with status 3; " + dir_.At("vyroci.txt") +
                " is kept as it was; your text is kept in " + *KeptTexts().begin() + "\n",
            failed.err);
  EXPECT_EQ(Born("Eva", "17.03.2005") + "\nx\n", ReadFileBytes(*KeptTexts().begin()));
  const ToolOutcome unchanged = Edit(Editor("fail2.sh", "exit 3\n"), {dir_.path()});
  EXPECT_EQ(1, unchanged.status);
  EXPECT_NE(std::string::npos, unchanged.err.find("pripomen-list: the editor exited with status 3; " +
                                                  dir_.At("vyroci.txt") + " is kept as it was\n"));
  EXPECT_EQ(1u, KeptTexts().size()) << "an unchanged text is not kept";
  const ToolOutcome missing = Edit(dir_.At("no-such-editor"), {dir_.path()});
  EXPECT_EQ(2, missing.status);
  EXPECT_NE(std::string::npos, missing.err.find("pripomen-list: the editor \"" +
                                                dir_.At("no-such-editor") + "\" cannot be run"));
  EXPECT_EQ(PaddedName("Eva") + "17.03.2005\r\n", ReadFileBytes(dir_.At("vyroci.txt")));
  EXPECT_EQ((std::set<std::string>{"fail.sh", "fail2.sh", "new.sh", "tmp", "vyroci.txt"}),
            Names(dir_.path()));
}

TEST_F(ListTool, GivesTheEditorThePathAsItIsAndPrefersVisual) {
  // A temporary directory whose name a shell would act on.
  temporary_ = dir_.At("a b;$(touch pwned)'");
  std::filesystem::create_directory(temporary_);
  dir_.Write("vyroci.txt", DosText({kJan}));
  // Run as "sh append.sh --an-option PATH".
  const std::string editor = Editor("append.sh",
                                    "printf '%s\\n' \"$2\" > \"$0.path\"\n"
                                    "printf '" +
                                        Born("Eva", "17.03.2005") + "\\n' >> \"$2\"\n");
  ToolLaunch launch;
  launch.args = {"edit", dir_.path()};
  launch.env = {{"TMPDIR", temporary_},
                {"VISUAL", "sh " + editor + " --an-option"},
                {"EDITOR", "false"}};
  const ToolOutcome outcome = RunTool(launch);
  EXPECT_EQ(0, outcome.status) << outcome.err;
  EXPECT_EQ(DosText({kJan, PaddedName("Eva") + "17.03.2005"}),
            ReadFileBytes(dir_.At("vyroci.txt")));
  EXPECT_FALSE(std::filesystem::exists(dir_.At("pwned")));
  const std::string path = ReadFileBytes(editor + ".path");
  // In a folder of the edit's own, under the list's name.
  EXPECT_EQ(0u, path.find(temporary_ + "/pripomen-"));
  EXPECT_EQ("/vyroci.txt\n", path.substr(path.size() - 12));
  EXPECT_EQ(temporary_.size() + 16, path.find("/vyroci.txt"));
}

// The file a link leads to is replaced, and its backup lies beside it: every message names that
// backup, not one beside the link.
TEST_F(ListTool, KeepsAListThatIsASymbolicLinkOne) {
  std::filesystem::create_directory(dir_.At("synced"));
  std::filesystem::create_directory(dir_.At("lists"));
  struct Case {
    std::string target;  // as the link holds it
    std::string backup;  // as the messages name it
    const char* why;
  };
  const Case kCases[] = {
      {dir_.At("synced/list.txt"), dir_.At("synced/list.txt~"), "a link to an absolute path"},
      {"../synced/list.txt", dir_.At("lists/../synced/list.txt~"), "a relative one"},
  };
  const std::string link = dir_.At("lists/vyroci.txt");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    dir_.Write("synced/list.txt", DosText({kJan}) + "\x1A" + "rest\r\n");
    std::filesystem::remove(dir_.At("synced/list.txt~"));
    std::filesystem::remove(link);
    std::filesystem::create_symlink(c.target, link);
    const ToolOutcome outcome =
        Edit(Editor("append.sh", "printf '" + Born("Eva", "17.03.2005") + "\\n' >> \"$1\"\n"),
             {dir_.At("lists")});
    EXPECT_EQ(0, outcome.status);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(DosText({kJan, PaddedName("Eva") + "17.03.2005"}),
              ReadFileBytes(dir_.At("synced/list.txt")));
    EXPECT_EQ(DosText({kJan}) + "\x1A" + "rest\r\n", ReadFileBytes(dir_.At("synced/list.txt~")));
    EXPECT_EQ("pripomen-list: " + link +
                  ":2: a Ctrl-Z ends the list here; what follows it, which pripomen never reads, is "
                  "not in the text to edit and goes when the list is saved (it stays in " +
                  c.backup + ")\n"
                  "pripomen-list: wrote " + link + "; the old list is " + c.backup + "\n",
              outcome.err);
    EXPECT_EQ((std::set<std::string>{"vyroci.txt"}), Names(dir_.At("lists")));
  }
}

// Killed at each step of writing, the list is the old one or the new one, whole.
TEST_F(ListTool, LeavesTheOldListOrTheNewOneWhereverItIsKilled) {
  const std::string old_list = DosText({kJan});
  const std::string new_list = DosText({kJan, PaddedName("Eva") + "17.03.2005"});
  dir_.Write("new.txt",
             Typed("Jan Novák", "01.05.60", "24.06.00") + "\n" + Born("Eva", "17.03.2005") + "\n");
  ExpectEveryKillLeavesAWholeList(
      old_list, new_list,
      [&](const std::string& step, const std::string& list) {
        ToolLaunch launch;
        launch.binary = PRIPOMEN_LIST_STOPPING_BINARY;
        launch.args = {"import", dir_.At("new.txt"), "-o", list};
        launch.env = {{"PRIPOMEN_LIST_STOP_AT", step}};
        const ToolOutcome outcome = RunTool(launch);
        EXPECT_FALSE(outcome.exited);
        EXPECT_EQ(SIGKILL, outcome.status);
      },
      [&](const std::string& list) {
        // What the kill left beside the list is named by check, until the next write removes
        // it (and takes over the lock its writer held).
        const std::string folder = std::filesystem::u8path(list).parent_path().u8string();
        const bool there = std::filesystem::exists(list);
        std::set<std::string> left = Names(folder);
        for (const char* name : {"vyroci.txt", "vyroci.txt~", "vyroci.txt.lock"}) left.erase(name);
        if (there) {
          const ToolOutcome checked = Run({"check", list});
          for (const std::string& name : left) {
            EXPECT_NE(std::string::npos,
                      checked.err.find("pripomen-list: " + folder + "/" + name +
                                       " is left from a pripomen-list that was ended while "
                                       "writing " + list + " (process "))
                << checked.err;
          }
        }
        ToolLaunch again;
        again.args = {"import", dir_.At("new.txt"), "-o", list};
        const ToolOutcome written = RunTool(again);
        EXPECT_EQ(0, written.status) << written.err;
        EXPECT_EQ(new_list, ReadFileBytes(list));
        EXPECT_EQ(there ? (std::set<std::string>{"vyroci.txt", "vyroci.txt~"})
                        : (std::set<std::string>{"vyroci.txt"}),
                  Names(folder));
      });
  // The shipped program has no such switch.
  FixtureDir lists;
  ToolLaunch launch;
  launch.args = {"import", dir_.At("new.txt"), "-o", lists.At("vyroci.txt")};
  launch.env = {{"PRIPOMEN_LIST_STOP_AT", "created"}};
  const ToolOutcome outcome = RunTool(launch);
  EXPECT_TRUE(outcome.exited);
  EXPECT_EQ(0, outcome.status);
  EXPECT_EQ(new_list, ReadFileBytes(lists.At("vyroci.txt")));
}

}  // namespace
