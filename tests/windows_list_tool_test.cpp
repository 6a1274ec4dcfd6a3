// pripomen-list.exe under Wine against the Linux build's: what it says and writes, the advice it
// gives to mend a list, and a list left whole wherever a write is killed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/fixture_dir.h"
#include "tests/list_tool.h"
#include "tests/lists.h"
#include "tests/program.h"
#include "tests/windows_wine.h"

namespace fs = std::filesystem;

namespace {

// --- pripomen-list -----------------------------------------------------------------------


// The names in dir and their bytes; folders as "NAME/".
std::map<std::string, std::string> Contents(const std::string& dir) {
  // A sorted map makes two folders comparable whatever order the directory iterator yields. Only
  // the top level is read: a folder counts by its name alone, so what lies inside it is not
  // compared.
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::directory_iterator(fs::u8path(dir))) {
    const std::string name = entry.path().filename().u8string();
    if (entry.is_directory()) {
      contents[name + "/"] = "";
    } else {
      contents[name] = ReadFileBytes(entry.path().u8string());
    }
  }
  return contents;
}

// text with every "from" replaced by "to".
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // The search goes on after the inserted text, so a replacement that holds the searched text is
  // not replaced again: "'" to "''" turns a'ce into a''ce and stops there. from must not be empty,
  // since an empty one would match at every position and the loop would not end.
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// One run of either build of pripomen-list: arguments where @DIR@ stands for the folder of the
// case's files, standard input, the files to start with.
struct ListCase {
  std::vector<std::string> args;
  std::string input;
  std::map<std::string, std::string> files;  // a name ending in "/" is a folder
  const char* why;
};

// Both runners fill this by position in a braced return, so a new field or another order must be
// followed in both.
struct ListOutcome {
  bool exited = false;
  int status = -1;
  std::string out;
  std::string err;
  std::map<std::string, std::string> left;  // the case's folder afterwards
};

// The map is walked in name order, which puts "NAME/" before any "NAME/file", so a folder exists
// before a file is written into it. Names must not be empty, as back() is called on them.
void PlaceFiles(const FixtureDir& dir, const std::map<std::string, std::string>& files) {
  for (const auto& [name, bytes] : files) {
    if (name.back() == '/') {
      fs::create_directory(fs::u8path(dir.At(name.substr(0, name.size() - 1))));
    } else {
      dir.Write(name, bytes);
    }
  }
}

// The Linux build's pripomen-list on the case, its folder's path in what it says as @DIR@.
ListOutcome RunLinuxList(const ListCase& c) {
  FixtureDir dir;
  PlaceFiles(dir, c.files);
  ToolLaunch launch;
  for (const std::string& arg : c.args) launch.args.push_back(Replaced(arg, "@DIR@", dir.path()));
  launch.input = c.input;
  // The case's folder is also the tool's TMPDIR, so a temporary file left there shows up in what
  // Contents finds.
  launch.env = {{"TMPDIR", dir.path()}};
  const ToolOutcome outcome = RunTool(launch);
  return {outcome.exited, outcome.status, Replaced(outcome.out, dir.path(), "@DIR@"),
          Replaced(outcome.err, dir.path(), "@DIR@"), Contents(dir.path())};
}

// The Windows build's on the case under Wine: the folder as Z:\..., and in what it says, its
// paths with "\" as the Linux build spells them with "/".
ListOutcome RunWindowsList(const ListCase& c, const std::string& exe = kListExe,
                           std::vector<std::string> env = {}) {
  FixtureDir dir;
  PlaceFiles(dir, c.files);
  FixtureDir input;
  input.Write("input", c.input);
  const std::string folder = WindowsPath(dir.path());
  Child command = Windows({exe}, env);
  for (const std::string& arg : c.args) command.argv.push_back(Replaced(arg, "@DIR@", folder));
  command.in = Child::In::kFile;
  command.input = input.At("input");
  const Ended result = RunChild(command);
  auto Linuxish = [&](const std::string& text) {
    return Replaced(Replaced(text, folder + "\\", "@DIR@/"), folder, "@DIR@");
  };
  // The list a folder stands for is joined to it by the system's separator.
  return {result.exited, result.status, Linuxish(result.out),
          Replaced(Linuxish(result.err), "\\vyroci.txt", "/vyroci.txt"), Contents(dir.path())};
}

// What the Windows build writes on standard output where the Linux build writes out: the text
// meant for reading, an exported list's too, ends its lines in CR LF, and the usage names paths
// and the editor as Windows does; lists are the same bytes.
std::string WindowsListOut(const ListCase& c, const std::string& out) {
  const std::string command = c.args.empty() ? "" : c.args[0];
  if (command != "--help" && command != "--version" && command != "check" &&
      command != "export") {
    return out;
  }
  const std::string linux_editor =
      "in $VISUAL or\n"
      "                             $EDITOR; checked, then replaced safely, the old list kept\n"
      "                             as LIST~; a text not saved, and what the editor kept of\n"
      "                             it, stay in the state folder and are named\n";
  const std::string windows_editor =
      "in %VISUAL%,\n"
      "                             else %EDITOR%, else notepad; checked, then replaced\n"
      "                             safely, the old list kept as LIST~; a text not saved,\n"
      "                             and what the editor kept of it, stay in the state folder\n"
      "                             and are named\n";
  return CrLf(Replaced(Replaced(out, "DIR/", "DIR\\"), linux_editor, windows_editor));
}

TEST(WindowsListTool, SaysAndWritesWhatTheLinuxBuildDoes) {
  // Holds 254 of the 256 bytes, NUL and LF among them. CR and 0x1A stay out because they end a
  // line or the list, so the round trip below could not bring them back.
  std::string every_byte;
  for (int byte = 0; byte < 256; ++byte) {
    if (byte != '\r' && byte != 0x1A) every_byte += static_cast<char>(byte);
  }
  const std::string odd_list = DosText({kJanLine, every_byte, std::string(400, '\xA9'), "", "\n"});
  const std::string examples = ReadFileBytes(kSourceDir + "/examples/vyroci.txt");
  const std::string calendar = ReadFileBytes(kSourceDir + "/examples/svatky.txt");
  // Five cards, each with its own trouble: quoted-printable with a soft line break inside a name
  // and a birthday without a year; plain UTF-8 with a dashed date; a grouped BDAY with a compact
  // date; a birthday with a time after it; and no birthday at all.
  const std::string address_book =
      "BEGIN:VCARD\r\nVERSION:2.1\r\n"
      "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Dvo=C5=99=C3=A1k;Ji=C5=99=C3=AD;;;\r\n"
      "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Ji=C5=99=C3=AD Dvo=C5=99=\r\n=C3=A1k\r\n"
      "BDAY:--0424\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Jana Nov\xC3\xA1kov\xC3\xA1\r\n"
      "N:Nov\xC3\xA1kov\xC3\xA1;Jana;;;\r\nBDAY:1980-04-25\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Eli\xC5\xA1ka Mal\xC3\xA1\r\n"
      "item1.BDAY;VALUE=date:20050423\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Kevin Smith\r\nBDAY:1999-04-22T00:00:00Z\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:No Birthday\r\nEND:VCARD\r\n";
  // The table holds no expected status or text, as the Linux run supplies both. What the test
  // proves is that the two builds agree.
  const ListCase kCases[] = {
      {{"--help"}, "", {}, "the usage"},
      {{"--version"}, "", {}, "the version"},
      {{}, "", {}, "no command"},
      {{"frobnicate"}, "", {}, "no such command"},
      {{"check", "a", "b"}, "", {}, "too many arguments"},
      {{"import", "--frob"}, "", {}, "no such option"},
      {{"check", "@DIR@"}, "", {{"vyroci.txt", examples}, {"svatky.txt", calendar}},
       "the shipped lists: nothing to find"},
      {{"check", "@DIR@"}, "",
       {{"vyroci.txt", DosText({kJanLine, Anniversary("Eva \x1B]0;x\x07", "12.3.1980", "")})},
        {"svatky.txt", DosText({NameDay("Adam a Eva", "24.12.00"), "Karina"})}},
       "findings in both lists"},
      {{"check", "@DIR@"}, "", {{"vyroci.txt", DosText({kJanLine, "Josef"})}},
       "a list that cannot be read"},
      {{"check", "@DIR@/nowhere"}, "", {}, "a folder that is not there"},
      {{"check", "@DIR@"}, "",
       {{"vyroci.txt", "Jan Nov\xC3\xA1k              01.05.60   24.06.00\nEva\n"},
        {"svatky.txt", ""}},
       "a list written in UTF-8 with LF line ends"},
      {{"export", "@DIR@/vyroci.txt"}, "", {{"vyroci.txt", odd_list}}, "every byte, exported"},
      {{"export", "@DIR@"}, "", {{"vyroci.txt", DosText({kJanLine}) + "\x1A" + "rest\r\n"}},
       "a Ctrl-Z ends the export"},
      {{"import"}, "Jan Novák              01.05.60   24.06.00\nEva                    17.03.2005\r\n",
       {}, "text from standard input, to standard output"},
      {{"import", "-o", "@DIR@/vyroci.txt", "@DIR@/mine.txt"}, "",
       {{"vyroci.txt", DosText({kJanLine})}, {"mine.txt", "Eva\tNovák 01.05.60\n\xC5\x81ukasz\n"}},
       "text it refuses: nothing written"},
      {{"import", "-o", "@DIR@", "@DIR@/mine.txt"}, "",
       {{"vyroci.txt", "old\r\n"},
        {"mine.txt", "Jan Novák              01.05.60   24.06.00\n"}},
       "text written safely, the old list kept"},
      {{"import", "@DIR@/contacts.vcf", "-o", "@DIR@"}, "",
       {{"contacts.vcf", address_book}, {"svatky.txt", calendar}},
       "an address book of every vCard version"},
      {{"import", "-o", "@DIR@/Dvo\xC5\x99\xC3\xA1kovi", "@DIR@/mine.txt"}, "",
       {{"Dvo\xC5\x99\xC3\xA1kovi/", ""}, {"mine.txt", "Eva                    17.03.2005\n"}},
       "into a folder named in Czech"},
  };
  for (const ListCase& c : kCases) {
    SCOPED_TRACE(c.why);
    const ListOutcome linux_outcome = RunLinuxList(c);
    const ListOutcome windows = RunWindowsList(c);
    EXPECT_TRUE(windows.exited);
    EXPECT_EQ(linux_outcome.status, windows.status);
    EXPECT_EQ(WindowsListOut(c, linux_outcome.out), windows.out);
    EXPECT_EQ(linux_outcome.err, windows.err);
    // Compares the whole folder, so a backup, a leftover temporary file or a list written in spite
    // of a refusal counts as a difference when only one build makes it.
    EXPECT_EQ(linux_outcome.left, windows.left);
  }
  // The round trip: what Windows exports, Windows imports back byte for byte.
  const ListOutcome exported = RunWindowsList({{"export", "@DIR@/vyroci.txt"}, "",
                                               {{"vyroci.txt", odd_list}}, ""});
  // The text comes in on standard input and the list leaves on standard output, so a line end
  // translated on either way would show as a difference from odd_list.
  const ListOutcome imported = RunWindowsList({{"import"}, exported.out, {}, ""});
  EXPECT_EQ(0, imported.status) << imported.err;
  EXPECT_EQ(odd_list, imported.out);
}

// Text redirected into a file is what Notepad and PowerShell read as UTF-8: a BOM at the start
// of the file, CR LF after every line, whatever the command. The calendar and a list keep their
// own bytes; a pipe gets none, nor a file added to.
TEST(WindowsListTool, WritesTextToAFileWithABomAndCrLf) {
  FixtureDir dir;
  dir.Write("vyroci.txt", ReadFileBytes(kSourceDir + "/examples/vyroci.txt"));
  dir.Write("svatky.txt", ReadFileBytes(kSourceDir + "/examples/svatky.txt"));
  dir.Write("broken.txt", DosText({kJanLine, "Josef"}));
  dir.Write("mine.txt", "Jan Novák              01.05.60   24.06.00\n");
  const std::string folder = WindowsPath(dir.path());
  const std::string bom = "\xEF\xBB\xBF";
  struct Case { std::vector<std::string> args; bool text; const char* why; };
  const Case kCases[] = {
      {{"ahead", folder, "--from", "18.06.2026"}, true, "ahead"},
      {{"export", folder + "\\vyroci.txt"}, true, "a list's text"},
      {{"check", folder + "\\broken.txt"}, true, "findings"},
      {{"--version"}, true, "the version"},
      {{"export", "--ics", folder + "\\vyroci.txt"}, false, "the calendar: as it is"},
      {{"import", folder + "\\mine.txt"}, false, "a list on standard output: its bytes"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    Child piped = Windows({kListExe});
    piped.argv.insert(piped.argv.end(), c.args.begin(), c.args.end());
    const Ended through_pipe = RunChild(piped);
    EXPECT_NE(0u, through_pipe.out.rfind(bom, 0)) << "a BOM in a pipe";
    Child to_file = piped;
    to_file.out = Child::Out::kFile;
    to_file.out_file = dir.At("out.txt");
    const Ended run = RunChild(to_file);
    EXPECT_EQ(through_pipe.status, run.status) << run.err;
    const std::string written = ReadFileBytes(dir.At("out.txt"));
    if (!c.text) {
      // The calendar's stamp is the moment it was made: all but that line the same.
      EXPECT_NE(0u, written.rfind(bom, 0));
      EXPECT_EQ(through_pipe.out.size(), written.size());
      continue;
    }
    ASSERT_EQ(0u, written.rfind(bom, 0)) << written;
    EXPECT_EQ(bom + through_pipe.out, written);
    EXPECT_EQ(CrLf(written), written) << "a line ends in LF alone";
    EXPECT_EQ(std::string::npos, written.find("\r\r"));
    EXPECT_EQ('\n', written.back());
  }
  // Added to a file with ">>", the text gets no BOM in the middle; cmd makes the file anew with
  // ">", and the BOM comes first.
  const std::string ahead = "\"" + WindowsPath(kListExe) + "\" ahead \"" + folder + "\" --from 18.06.2026";
  dir.Write("twice.cmd", "@echo off\r\n" + ahead + " > \"" + folder + "\\log.txt\"\r\n" + ahead +
                             " >> \"" + folder + "\\log.txt\"\r\n");
  const Ended twice = RunWindows("cmd", {"/c", folder + "\\twice.cmd"}, "");
  EXPECT_EQ(0, twice.status) << twice.err;
  const std::string both = ReadFileBytes(dir.At("log.txt"));
  ASSERT_EQ(0u, both.rfind(bom, 0));
  EXPECT_EQ(std::string::npos, both.find(bom, 1)) << "a BOM in the middle";
  EXPECT_EQ(CrLf(both), both);
  EXPECT_EQ(both.size() % 2, 1u) << "the same text twice after one BOM";
}

TEST(WindowsListTool, AdvisesWindowsOwnToolsToMendAList) {
  FixtureDir dir;
  const std::string folder = dir.At("sp a'ce");
  ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
  const std::string list = WindowsPath(folder + "/vyroci.txt");
  const std::string cmd_list = "\"" + list + "\"";
  // The advice converts into a new file beside the list, never over the list itself.
  const std::string cmd_new =
      "\"" + list.substr(0, list.size() - 4) + "-kamenicky" + list.substr(list.size() - 4) + "\"";
  const std::string shell_list = Replaced(list, "'", "''");
  // A Czech locale makes Wine's UI language Czech, and the advice with it; the commands stay.
  auto PowerShell = [&](const char* page, bool czech) {
    const std::string command = "powershell -c \"[IO.File]::WriteAllText('" + shell_list +
                                ".utf8', [IO.File]::ReadAllText('" + shell_list +
                                "', [Text.Encoding]::GetEncoding(" + page + ")))\"";
    const std::string import = "pripomen-list import \"" + list + ".utf8\" -o " + cmd_new;
    return czech ? "převeďte ho příkazem: " + command + " a pak: " + import
                 : "convert it with: " + command + " and then: " + import;
  };
  const std::string windows_1250 = DosText({"Jan Nov\xE1k              01.05.60",
                                            "\x8Atefan                 01.05.60"});
  const std::string iso_8859_2 = DosText({"\xA9t\xECp\xE1n                 26.12.60"});
  struct Case { std::string bytes; const char* locale; std::string advice; const char* why; };
  const Case kCases[] = {
      {windows_1250, "cs_CZ.UTF-8",
       "otevřete ho v Poznámkovém bloku a uložte jako UTF-8, pak ho převeďte příkazem: "
       "pripomen-list import " +
           cmd_list + " -o " + cmd_new,
       "Windows-1250 where it is the system's code page: Notepad reads it right (in Czech)"},
      {windows_1250, "en_US.UTF-8", PowerShell("1250", false),
       "Windows-1250 on a Windows of another code page, where Notepad would not"},
      {iso_8859_2, "cs_CZ.UTF-8", PowerShell("28592", true),
       "ISO-8859-2, which Notepad never reads (in Czech)"},
      {"Jan Nov\xA0k              01.05.60\nEva                    12.03.80\n", "cs_CZ.UTF-8",
       "ukončete každý řádek CR LF", "Kamenický with LF ends: Windows has no unix2dos (in Czech)"},
      {"Jan Nov\xA0k              01.05.60\nEva                    12.03.80\n", "en_US.UTF-8",
       "end every line in CR LF", "Kamenický with LF ends, in English"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    std::ofstream(folder + "/vyroci.txt", std::ios::binary) << c.bytes;
    Child command = Windows({kListExe, "check", list});
    // Wine takes the system's code page from the locale's name.
    command.set.emplace_back("LC_ALL", c.locale);
    const Ended run = RunChild(command);
    EXPECT_EQ(1, run.status) << run.err;
    EXPECT_EQ(0u, run.out.rfind(list + ":1: ", 0)) << run.out;
    const std::string end = "; " + c.advice + "\r\n";
    EXPECT_EQ(end, run.out.substr(run.out.size() < end.size() ? 0 : run.out.size() - end.size()))
        << run.out;
  }
}

TEST(WindowsListTool, ImportsAnAddressBookThatPripomenThenReads) {
  FixtureDir dir;
  dir.Write("contacts.vcf",
            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Jana Nov\xC3\xA1kov\xC3\xA1\r\n"
            "N:Nov\xC3\xA1kov\xC3\xA1;Jana;;;\r\nBDAY:1980-04-25\r\nEND:VCARD\r\n");
  dir.Write("svatky.txt", ReadFileBytes(kSourceDir + "/examples/svatky.txt"));
  const Ended imported = RunWindows(kListExe, {"import", WindowsPath(dir.At("contacts.vcf")), "-o",
                                                WindowsPath(dir.path())}, "");
  ASSERT_EQ(0, imported.status) << imported.err;
  const Ended run = RunWindows(kExe, {WindowsPath(dir.path())}, "2026-04-22");
  EXPECT_EQ(0, run.status);
  // Born on 25 April 1980 and run for 22 April 2026: three days ahead, and 2026 - 1980 = 46. The
  // name days come from the svatky.txt copied in above.
  EXPECT_EQ("\r\nJana Nováková      má za 3 dny    46. narozeniny\r\n\r\n"
            "Evženie            má dnes        svátek\r\n"
            "Vojtěch            má zítra       svátek\r\n"
            "Jiří               má pozítří     svátek\r\n",
            run.out);
}

// A list made read-only (attrib +r) is not replaced by import -o: the tool says so, in either
// language, and the list stays as it was, read-only.
TEST(WindowsListTool, ReplacesNoReadOnlyList) {
  struct Case { const char* locale; const char* says; const char* why; };
  const Case kCases[] = {
      {"en_US.UTF-8", " is read-only, so it is not replaced; nothing written (attrib -r ",
       "in English"},
      {"cs_CZ.UTF-8", " je jen pro čtení, proto se nenahrazuje; nic nezapsáno (attrib -r ",
       "in Czech"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    FixtureDir dir;
    dir.Write("vyroci.txt", DosText({kJanLine}));
    dir.Write("new.txt", "Eva                    17.03.2005\n");
    const std::string list = WindowsPath(dir.At("vyroci.txt"));
    ASSERT_EQ(0, RunWindows("attrib", {"+r", list}, "").status);
    Child command = Windows({kListExe, "import", WindowsPath(dir.At("new.txt")), "-o", list},
                            {std::string("LC_ALL=") + c.locale});
    const Ended run = RunChild(command);
    EXPECT_EQ(2, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.err.find(list + c.says)) << run.err;
    EXPECT_EQ(DosText({kJanLine}), ReadFileBytes(dir.At("vyroci.txt")));
    EXPECT_FALSE(fs::exists(dir.At("vyroci.txt~")));
    const Ended attributes = RunWindows("attrib", {list}, "");
    EXPECT_NE(std::string::npos, attributes.out.substr(0, attributes.out.find(':')).find('R'))
        << "still read-only: " << attributes.out;
  }
}

// Killed at each step of writing, the list is the old one or the new one, whole.
TEST(WindowsListTool, LeavesTheOldListOrTheNewOneWhereverItIsKilled) {
  const std::string old_list = DosText({kJanLine});
  const std::string new_list = DosText({kJanLine, PaddedName("Eva") + "17.03.2005"});
  FixtureDir source;
  source.Write("new.txt", "Jan Novák              01.05.60   24.06.00\n"
                          "Eva                    17.03.2005\n");
  ExpectEveryKillLeavesAWholeList(old_list, new_list, [&](const std::string& step,
                                                           const std::string& list) {
    Child command = Windows({kWindowsBuild + "/pripomen-list-stopping.exe", "import",
                             WindowsPath(source.At("new.txt")), "-o", WindowsPath(list)},
                            {"PRIPOMEN_LIST_STOP_AT=" + step});
    const Ended run = RunChild(command);
    EXPECT_EQ(137, run.status) << "not stopped there: " << run.err;
  });
  // The shipped program has no such switch.
  FixtureDir lists;
  Child command = Windows({kListExe, "import", WindowsPath(source.At("new.txt")), "-o",
                           WindowsPath(lists.At("vyroci.txt"))},
                          {"PRIPOMEN_LIST_STOP_AT=created"});
  const Ended run = RunChild(command);
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(new_list, ReadFileBytes(lists.At("vyroci.txt")));
}

}  // namespace
