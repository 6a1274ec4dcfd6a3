/*
 * Checks the splitting of a command, the search for its program and the line built to run it,
 * without touching a disk. Each machine is a set of lower-case paths, and is_file lowers a
 * candidate before looking it up, so any case matches as on Windows. The expected paths keep the
 * case of the search's own input, which shows from which folder and extension a result was put
 * together.
 */
#include "text/program_search.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace text {
namespace {

// Windows' file names are found in any case: the machines below are given in lower case.
std::string Lower(std::string text) {
  // In the default C locale only ASCII letters change, so the bytes of ů stay as they are and the
  // paths that hold it still match.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST(SplitProgram, TakesTheFirstWordAsCmdDoes) {
  struct Case {
    const char* command;
    const char* program;
    const char* rest;
    const char* why;
  };
  // The unclosed quote takes the blank in Program Files into the program, where an unquoted word
  // would end. In the row with blanks around, those before the rest are dropped but the one inside
  // it stays.
  const Case kCases[] = {
      {"notepad", "notepad", "", "a name alone"},
      {"code --wait", "code", "--wait", "a name and its option"},
      {"  code \t --wait -n", "code", "--wait -n", "blanks around"},
      {"\"C:\\Program Files\\Vim\\gvim.exe\" -f", "C:\\Program Files\\Vim\\gvim.exe", "-f",
       "a quoted path with a blank"},
      {"\"C:\\Program Files\\x.exe", "C:\\Program Files\\x.exe", "", "a quote never closed"},
      {"", "", "", "nothing"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const CommandWords words = SplitProgram(c.command);
    EXPECT_EQ(c.program, words.program);
    EXPECT_EQ(c.rest, words.rest);
  }
}

TEST(FindProgram, LooksInPathsFoldersNeverTheCurrentOne) {
  // What the machine holds: a planted code.cmd and notepad.cmd in the current folder and in the
  // temporary folder, the real ones in PATH's folders.
  const std::set<std::string> kFiles = {
      "c:\\users\\eva\\appdata\\local\\temp\\notepad.cmd",
      "c:\\users\\eva\\appdata\\local\\temp\\code.cmd",
      "c:\\work\\notepad.cmd",
      "c:\\work\\code.cmd",
      "c:\\work\\tools\\ed.exe",
      "c:\\windows\\system32\\notepad.exe",
      "c:\\program files\\vs code\\bin\\code.cmd",
      "c:\\program files\\vim\\gvim.exe",
      "d:\\bin\\my.editor.exe",
  };
  const auto is_file = [&](const std::string& path) { return kFiles.count(Lower(path)) > 0; };
  ProgramSearch search;
  // Three forms in one PATH: an empty entry between two semicolons, which must not come to mean
  // the current folder, a quoted folder with a blank, and a folder whose closing backslash must
  // not be doubled.
  search.path = "C:\\Windows\\system32;;\"C:\\Program Files\\VS Code\\bin\";D:\\bin\\";
  search.extensions = ".COM;.EXE;.BAT;.CMD";
  search.current_folder = "C:\\work";
  struct Case {
    const char* program;
    // An added extension comes out as PATHEXT spells it (notepad.EXE), while one that the user
    // typed stays as typed (notepad.exe).
    std::optional<std::string> want;
    const char* why;
  };
  const Case kCases[] = {
      {"notepad", "C:\\Windows\\system32\\notepad.EXE", "PATH's, not the current folder's .cmd"},
      {"code", "C:\\Program Files\\VS Code\\bin\\code.CMD", "a quoted PATH folder"},
      {"notepad.cmd", std::nullopt, "named in full, the planted one is still not looked for"},
      {"notepad.exe", "C:\\Windows\\system32\\notepad.exe", "with its extension"},
      {"my.editor", "D:\\bin\\my.editor.EXE", "a dot that is no known extension"},
      {"C:\\Program Files\\Vim\\gvim.exe", "C:\\Program Files\\Vim\\gvim.exe", "a full path"},
      {"C:\\Program Files\\Vim\\gvim", "C:\\Program Files\\Vim\\gvim.EXE",
       "a full path without its extension"},
      {"tools\\ed", "C:\\work\\tools\\ed.EXE", "a relative path: read against the current folder"},
      {".\\code", "C:\\work\\code.CMD", "named so, the current folder's is the user's choice"},
      {"vim", std::nullopt, "nowhere"},
      {"", std::nullopt, "no program"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, FindProgram(c.program, search, is_file));
  }
}

TEST(FindProgram, TakesPathextsOrderAndItsDefault) {
  // Both files lie in one folder, so the order of the extensions alone decides between them.
  const std::set<std::string> kFiles = {"c:\\bin\\ed.bat", "c:\\bin\\ed.exe"};
  const auto is_file = [&](const std::string& path) { return kFiles.count(Lower(path)) > 0; };
  ProgramSearch search;
  search.path = "C:\\bin";
  search.current_folder = "C:\\work";
  // The extensions are still empty here, so the built-in list holds, in which .EXE comes before
  // .BAT.
  EXPECT_EQ(std::optional<std::string>("C:\\bin\\ed.EXE"), FindProgram("ed", search, is_file))
      << "the default order";
  search.extensions = ".bat;.exe";
  EXPECT_EQ(std::optional<std::string>("C:\\bin\\ed.bat"), FindProgram("ed", search, is_file))
      << "PATHEXT's order";
}

TEST(FindCommand, TakesAWholeUnquotedPathWithBlanksThatNamesAProgram) {
  const std::set<std::string> kFiles = {
      "c:\\program files\\můj editor\\notepad.exe",
      "c:\\program files\\vim\\gvim.exe",
      "c:\\windows\\system32\\code.cmd",
      "c:\\tools\\ed.exe",
      "c:\\tools\\ed -x.exe",
  };
  const auto is_file = [&](const std::string& path) { return kFiles.count(Lower(path)) > 0; };
  ProgramSearch search;
  search.path = "C:\\Windows\\system32";
  search.current_folder = "C:\\work";
  struct Case {
    const char* command;
    std::optional<std::string> program;
    const char* rest;
    // MayNeedQuotes looks at the text alone and not at the files, so it is checked for commands
    // that are found too.
    bool may_need_quotes;  // were it not found
    const char* why;
  };
  // In the row with gvim.exe -f unquoted, the whole value ends in .exe -f, which is no known
  // extension, and no file has that name with one added; the first word, C:\Program, is no program
  // either. For ed.exe -y the whole value fails in the same way, but the first word
  // C:\tools\ed.exe is there.
  const Case kCases[] = {
      {"C:\\Program Files\\Můj editor\\notepad.exe", "C:\\Program Files\\Můj editor\\notepad.exe", "",
       true, "unquoted, the whole value names the program"},
      {" C:\\Program Files\\Můj editor\\notepad ", "C:\\Program Files\\Můj editor\\notepad.EXE",
       "", true, "blanks around, without its extension"},
      {"\"C:\\Program Files\\Vim\\gvim.exe\" -f", "C:\\Program Files\\Vim\\gvim.exe", "-f", false,
       "quoted, with an option"},
      {"C:\\Program Files\\Vim\\gvim.exe -f", std::nullopt, "", true,
       "unquoted with an option: no guess at where the path ends"},
      {"code --wait", "C:\\Windows\\system32\\code.CMD", "--wait", false,
       "a name and its option"},
      {"C:\\tools\\ed -x", "C:\\tools\\ed -x.EXE", "", true,
       "the whole value first, where both would name a program"},
      {"C:\\tools\\ed.exe -y", "C:\\tools\\ed.exe", "-y", true, "a path without blanks"},
      {"vim -f", std::nullopt, "", false, "no such program, and no folder to quote"},
      {"", std::nullopt, "", false, "nothing"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const std::optional<CommandWords> found = FindCommand(c.command, search, is_file);
    // Compared as optionals, so that a program found where none is wanted fails as well as the
    // reverse.
    EXPECT_EQ(c.program, found ? std::optional<std::string>(found->program) : std::nullopt);
    if (found) {
      EXPECT_EQ(c.rest, found->rest);
    }
    EXPECT_EQ(c.may_need_quotes, MayNeedQuotes(c.command));
  }
}

TEST(EditorCmdLine, QuotesTheProgramAndTheFile) {
  EXPECT_EQ("\"C:\\Program Files\\VS Code\\bin\\code.cmd\" --wait \"vyroci.txt\"",
            EditorCmdLine("C:\\Program Files\\VS Code\\bin\\code.cmd", "--wait", "vyroci.txt"));
  EXPECT_EQ("\"C:\\Windows\\notepad.exe\" \"vyroci.txt\"",
            EditorCmdLine("C:\\Windows\\notepad.exe", "", "vyroci.txt"));
  // Blanks, parentheses and & are plain letters to cmd inside double quotes; a % may still start a
  // variable there.
  EXPECT_TRUE(CmdTakesAsIs("C:\\Program Files (x86)\\a&b\\e.exe"));
  EXPECT_FALSE(CmdTakesAsIs("C:\\100%\\e.exe"));
}

}  // namespace
}  // namespace text
