// pripomen-list edit under Wine: the editor is a batch file for cmd, which gets the private file's
// path as %1.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fixture_dir.h"
#include "tests/lists.h"
#include "tests/test_locales.h"
#include "tests/windows_wine.h"

namespace fs = std::filesystem;

namespace {

// The editor: a batch file for cmd, which gets the private file's path as %1.
class WindowsListEdit : public ::testing::Test {
 protected:
  std::string Editor(const std::string& name, const std::string& body) {
    dir_.Write(name, "@echo off\r\n" + body);
    return WindowsPath(dir_.At(name));
  }

  Ended Edit(std::vector<std::string> env, const std::string& target = "") {
    return RunChild(
        Windows({kListExe, "edit", target.empty() ? WindowsPath(dir_.path()) : target}, env));
  }

  const std::string& list() {
    static std::string path;
    path = WindowsPath(dir_.At("vyroci.txt"));
    return path;
  }

  // The file a Windows path names, in the prefix's drive C or in Wine's drive Z, the root.
  static std::string LinuxPath(std::string path) {
    for (char& c : path) c = c == '\\' ? '/' : c;
    if (path.rfind("C:/", 0) == 0) return Prefix() + "/drive_c/" + path.substr(3);
    if (path.rfind("Z:/", 0) == 0) return path.substr(2);
    return path;
  }

  FixtureDir dir_;
};

TEST_F(WindowsListEdit, EditsTheListAndKeepsTheOldOne) {
  dir_.Write("vyroci.txt", DosText({kJanLine}));
  // Lines check finds nothing in, nor notes (Ela has no name day to fill): where nobody can
  // answer, a finding would keep the list.
  dir_.Write("edited.txt", "Jana Nová              01.05.60   24.06.00\n"
                           "Ela                    19.03.1980\n");
  const Ended run = Edit(
      {"EDITOR=" + Editor("change.cmd", "copy /y \"" + WindowsPath(dir_.At("edited.txt")) +
                                            "\" %1 >nul\r\n")});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(DosText({Anniversary("Jana Nov\xA0", "01.05.60", "24.06.00"),
                     PaddedName("Ela") + "19.03.1980"}),
            ReadFileBytes(dir_.At("vyroci.txt")));
  EXPECT_EQ(DosText({kJanLine}), ReadFileBytes(dir_.At("vyroci.txt~")));
  EXPECT_EQ("", run.out);
  EXPECT_EQ("pripomen-list: wrote " + list() + "; the old list is " + list() + "~\n", run.err);

  // A line pripomen would show nothing for, and nobody to ask whether to save it anyway: what
  // check finds is shown, and the list kept.
  dir_.Write("edited.txt", "Jana Nová              01.05.60   24.06.00\nJosef\n");
  const std::string before = ReadFileBytes(dir_.At("vyroci.txt"));
  const Ended asked = Edit(
      {"EDITOR=" + Editor("nodate.cmd", "copy /y \"" + WindowsPath(dir_.At("edited.txt")) +
                                            "\" %1 >nul\r\n")});
  EXPECT_EQ(1, asked.status) << asked.err;
  EXPECT_EQ(list() + ":2: no date: pripomen shows nothing for this line; the birth date starts in "
                     "column 24, the name day in column 35\r\n",
            asked.out);
  EXPECT_EQ(before, ReadFileBytes(dir_.At("vyroci.txt")));
}

TEST_F(WindowsListEdit, TellsWhatTheEditorDidAndKeepsTheListOtherwise) {
  dir_.Write("vyroci.txt", DosText({kJanLine}));
  const std::string kept = list() + " is kept as it was\n";
  // A text that was changed is kept where the next edit finds it: that much is said after.
  const std::string text_kept = list() + " is kept as it was; your text is kept in ";
  // What the editor left, seen by the editor itself, for the text kept to be compared with.
  const std::string seen = "copy /y %1 \"" + WindowsPath(dir_.At("seen.txt")) + "\" >nul\r\n";
  struct Case { std::string editor; int status; std::string err; const char* why; };
  const Case kCases[] = {
      {Editor("leave.cmd", "exit /b 0\r\n"), 0, "pripomen-list: no changes; " + kept,
       "nothing changed"},
      {Editor("fail.cmd", "echo x>> %1\r\n" + seen + "exit /b 3\r\n"), 1,
       "pripomen-list: the editor exited with status 3; " + text_kept, "the editor failed"},
      {Editor("break.cmd", "echo Eva	Nov>> %1\r\n" + seen), 1,
       "pripomen-list: " + list() + ":2:4: a tab: columns count characters, so use blanks\n"
       "pripomen-list: " + text_kept,
       "a broken text, and no console to ask whether to edit again"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const Ended run = Edit({"EDITOR=" + c.editor});
    EXPECT_EQ(c.status, run.status);
    const size_t said = run.err.find(c.err);
    EXPECT_NE(std::string::npos, said) << run.err;
    EXPECT_EQ(DosText({kJanLine}), ReadFileBytes(dir_.At("vyroci.txt")));
    EXPECT_FALSE(fs::exists(dir_.At("vyroci.txt~")));
    if (c.status == 0 || said == std::string::npos) continue;
    // The text kept is every byte the editor left.
    const size_t start = said + c.err.size();
    const std::string kept_path = run.err.substr(start, run.err.find('\n', start) - start);
    EXPECT_EQ(ReadFileBytes(dir_.At("seen.txt")), ReadFileBytes(LinuxPath(kept_path))) << kept_path;
  }
  // cmd says why first, in its own words.
  const std::string missing = WindowsPath(dir_.At("no-such-editor"));
  const Ended run = Edit({"EDITOR=" + missing});
  EXPECT_EQ(2, run.status);
  EXPECT_NE(std::string::npos, run.err.find("pripomen-list: the editor \"" + missing +
                                            "\" cannot be run; name one in VISUAL or EDITOR\n"))
      << run.err;
}

// An editor's path with blanks, set without quotes as Windows users write it: taken whole where
// it names a program; else the message says to quote it, in either language.
TEST_F(WindowsListEdit, TakesAnUnquotedEditorPathWithBlanksOrSaysToQuoteIt) {
  bool skip = false;
  const std::string missing = MakeTestLocales(&skip);
  if (skip) GTEST_SKIP() << missing;
  ASSERT_EQ("", missing);
  const char* locpath = std::getenv("LOCPATH");
  const std::string locales = std::string("LOCPATH=") + (locpath ? locpath : "");
  dir_.Write("vyroci.txt", DosText({kJanLine}));
  dir_.Write("edited.txt", "Jana Nová              01.05.60   24.06.00\n");
  fs::create_directories(dir_.At("Program Files/Můj editor"));
  const std::string editor =
      Editor("Program Files/Můj editor/notepad.cmd",
             "copy /y \"" + WindowsPath(dir_.At("edited.txt")) + "\" %1 >nul\r\n");
  const Ended run = Edit({"EDITOR=" + editor, "LC_ALL=cs_CZ.UTF-8", locales});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(DosText({Anniversary("Jana Nov\xA0", "01.05.60", "24.06.00")}),
            ReadFileBytes(dir_.At("vyroci.txt")));

  struct Case { const char* locale; std::string err; const char* why; };
  const std::string with_option = editor + " -n";
  const Case kCases[] = {
      {"C.UTF-8",
       "pripomen-list: the editor \"" + with_option +
           "\" cannot be run; a program whose path holds blanks goes in double quotes in VISUAL "
           "or EDITOR, its options after them\n",
       "an option after the unquoted path: where the path ends is not guessed"},
      {"cs_CZ.UTF-8",
       "pripomen-list: editor „" + with_option +
           "“ nelze spustit; program, v jehož cestě jsou mezery, patří ve VISUAL nebo EDITOR do "
           "uvozovek, jeho volby za ně\n",
       "the same in Czech"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const Ended failed =
        Edit({"EDITOR=" + with_option, std::string("LC_ALL=") + c.locale, locales});
    EXPECT_EQ(2, failed.status);
    EXPECT_EQ(c.err, failed.err);
  }
}

TEST_F(WindowsListEdit, AsksNothingWhereNobodyCanAnswer) {
  // Started with a console nobody sees, or none, it cannot ask whether to edit again: it says
  // why and keeps the list, as without a terminal, instead of waiting for ever.
  dir_.Write("vyroci.txt", DosText({kJanLine}));
  const std::string editor = Editor("break.cmd", "echo Eva\tNov>> %1\r\n");
  for (const char* flags : {kNoWindow, kDetached}) {
    SCOPED_TRACE(flags);
    const Ended run = RunSpawned(flags, 20, kListExe, {"edit", WindowsPath(dir_.path())}, "",
                                  {"EDITOR=" + editor});
    EXPECT_EQ(1, run.status) << "124: killed while it waited for an answer";
    EXPECT_NE(std::string::npos,
              run.err.find("pripomen-list: " + list() +
                           ":2:4: a tab: columns count characters, so use blanks\n"
                           "pripomen-list: " + list() + " is kept as it was; your text is kept in "))
        << run.err;
    EXPECT_EQ("", run.out);
    EXPECT_EQ(DosText({kJanLine}), ReadFileBytes(dir_.At("vyroci.txt")));
    EXPECT_FALSE(fs::exists(dir_.At("vyroci.txt~")));
  }
}

// The user's temporary folder, which Wine takes from the registry, for the life of the object.
class UserTemporaryFolder {
 public:
  explicit UserTemporaryFolder(const std::string& folder) {
    const Ended query = RunWindows("reg", {"query", "HKCU\\Environment", "/v", "TEMP"}, "");
    const std::string kType = "REG_SZ    ";
    const size_t at = query.out.find(kType);
    if (at != std::string::npos) {
      before_ = query.out.substr(at + kType.size(), query.out.find_first_of("\r\n", at) - at -
                                                        kType.size());
    }
    Set(folder);
  }
  ~UserTemporaryFolder() {
    if (!before_.empty()) Set(before_);
  }

 private:
  static void Set(const std::string& folder) {
    for (const char* name : {"TEMP", "TMP"}) {
      RunWindows("reg", {"add", "HKCU\\Environment", "/v", name, "/t", "REG_SZ", "/d", folder, "/f"},
                 "");
    }
  }
  std::string before_;
};

TEST_F(WindowsListEdit, GivesTheEditorAPlainNameAndPrefersVisual) {
  // A temporary folder whose name cmd would act on: the editor starts there and gets the file's
  // name alone, in which cmd finds nothing to act on.
  const std::string temporary = dir_.At("a b&%PATH%^!");
  fs::create_directory(fs::u8path(temporary));
  const UserTemporaryFolder user_temporary(WindowsPath(temporary));
  dir_.Write("vyroci.txt", DosText({kJanLine}));
  const std::string folder_record = WindowsPath(dir_.At("folder.txt"));
  const std::string name_record = WindowsPath(dir_.At("name.txt"));
  const Ended run = Edit({"VISUAL=" +
                              Editor("append.cmd", "cd > \"" + folder_record +
                                                       "\"\r\n"
                                                       "echo %~2> \"" +
                                                       name_record +
                                                       "\"\r\n"
                                                       ">> %2 echo " +
                                                       PaddedName("Eva") + "17.03.2005\r\n") +
                              " --an-option",
                          "EDITOR=" + Editor("wrong.cmd", "exit /b 9\r\n")});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(DosText({kJanLine, PaddedName("Eva") + "17.03.2005"}),
            ReadFileBytes(dir_.At("vyroci.txt")));
  // A folder of the edit's own in the temporary folder, the copy under the list's name.
  const std::string folder = ReadFileBytes(dir_.At("folder.txt"));
  EXPECT_EQ(0u, folder.find(WindowsPath(temporary) + "\\pripomen-")) << folder;
  EXPECT_EQ(WindowsPath(temporary).size() + 18, folder.size()) << folder;
  EXPECT_EQ("vyroci.txt\r\n", ReadFileBytes(dir_.At("name.txt")));
  EXPECT_TRUE(fs::is_empty(fs::u8path(temporary))) << "the private file is removed";
}

// cmd looks for a program in its current folder before PATH, and Wine's cmd does so whatever
// NoDefaultCurrentDirectoryInExePath says: the tool finds the editor on PATH itself, so that an
// editor planted in a shared temporary folder or in the current one never runs.
TEST_F(WindowsListEdit, RunsTheEditorOnPathNeverOnePlanted) {
  dir_.Write("vyroci.txt", DosText({kJanLine}));
  for (const char* folder : {"bin", "shared", "work"}) fs::create_directory(fs::u8path(dir_.At(folder)));
  const UserTemporaryFolder user_temporary(WindowsPath(dir_.At("shared")));
  const std::string planted = "@echo off\r\necho planted> \"" + WindowsPath(dir_.At("pwned.txt")) +
                              "\"\r\n";
  for (const char* name : {"notepad.cmd", "code.cmd"}) {
    dir_.Write(std::string("shared/") + name, planted);
    dir_.Write(std::string("work/") + name, planted);
  }
  // The real ones, in a folder PATH names first: notepad gets the file as %1, code as %2.
  // A line check finds nothing in, so that the edit saves it without asking.
  dir_.Write("bin/notepad.cmd", "@echo off\r\necho Eva                    17.03.2005>> %1\r\n");
  dir_.Write("bin/code.cmd", "@echo off\r\nif not \"%~1\"==\"--wait\" exit /b 5\r\n"
                             "echo Eva                    17.03.2005>> %2\r\n");
  struct Case { std::vector<std::string> env; const char* why; };
  const Case kCases[] = {
      {{}, "no EDITOR: notepad"},
      {{"EDITOR=code --wait"}, "EDITOR=code --wait"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    dir_.Write("vyroci.txt", DosText({kJanLine}));
    std::vector<std::string> env = {"WINEPATH=" + WindowsPath(dir_.At("bin"))};
    env.insert(env.end(), c.env.begin(), c.env.end());
    Child command = Windows({kListExe, "edit", list()}, env);
    command.cwd = dir_.At("work");
    const Ended run = RunChild(command);
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ(DosText({kJanLine, PaddedName("Eva") + "17.03.2005"}),
              ReadFileBytes(dir_.At("vyroci.txt")));
    EXPECT_FALSE(fs::exists(dir_.At("pwned.txt"))) << "a planted editor ran";
  }
}

TEST_F(WindowsListEdit, CreatesAListInAFolderNamedInCzech) {
  const std::string folder = dir_.At("Dvo\xC5\x99\xC3\xA1kovi");
  fs::create_directory(fs::u8path(folder));
  dir_.Write("new.txt", "Eva                    17.03.2005\n");
  const Ended run = Edit({"EDITOR=" + Editor("new.cmd", "copy /y \"" + WindowsPath(dir_.At("new.txt")) +
                                                             "\" %1 >nul\r\n")},
                          WindowsPath(folder));
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(PaddedName("Eva") + "17.03.2005\r\n", ReadFileBytes(folder + "/vyroci.txt"));
  EXPECT_EQ("pripomen-list: wrote " + WindowsPath(folder) + "\\vyroci.txt\n", run.err);
}

// UTF-8 text in another encoding, as iconv makes it ("UTF-16LE", "CP1250").
std::string Converted(const std::string& utf8, const char* to) {
  iconv_t convert = iconv_open(to, "UTF-8");
  if (convert == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv has no " << to;
    return "";
  }
  std::string in = utf8;
  std::string out(in.size() * 4 + 8, '\0');
  char* from = in.data();
  size_t from_left = in.size();
  char* into = out.data();
  size_t into_left = out.size();
  const size_t done = iconv(convert, &from, &from_left, &into, &into_left);
  iconv_close(convert);
  EXPECT_NE(static_cast<size_t>(-1), done) << "not in " << to << ": " << utf8;
  out.resize(out.size() - into_left);
  return out;
}

// What Notepad reads and keeps on every version: UTF-8 with its mark, lines ended by CR LF; and
// whatever it saves instead (UTF-8 without the mark, "Unicode" in either order, "ANSI" in the
// code page of a Czech Windows) is read back as that, said where it is no UTF-8, and the column
// hint a new list opens with is left out in each.
TEST_F(WindowsListEdit, HandsNotepadUtf8WithItsMarkAndReadsBackEveryFormItSaves) {
  const char* locpath = std::getenv("LOCPATH");
  const std::string locales = std::string("LOCPATH=") + (locpath ? locpath : "");
  const std::vector<std::string> czech = {"LC_ALL=cs_CZ.UTF-8", locales};
  const std::string seen = WindowsPath(dir_.At("seen.txt"));
  const std::string look = Editor("look.cmd", "copy /y %1 \"" + seen + "\" >nul\r\n");

  // The list as the editor gets it.
  dir_.Write("vyroci.txt", DosText({kJanLine}));
  std::vector<std::string> env = czech;
  env.push_back("EDITOR=" + look);
  EXPECT_EQ(0, Edit(env).status);
  const std::string jan = "Jan Nov\xC3\xA1k              01.05.60   24.06.00";
  EXPECT_EQ("\xEF\xBB\xBF" + jan + "\r\n", ReadFileBytes(dir_.At("seen.txt")));

  // A new list: the hint, in Czech, the same way.
  const FixtureDir empty;
  EXPECT_EQ(0, Edit(env, WindowsPath(empty.path())).status);
  const std::string hint = ReadFileBytes(dir_.At("seen.txt"));
  ASSERT_EQ(0u, hint.find("\xEF\xBB\xBF# ")) << hint;
  size_t lines = 0;
  size_t crlf = 0;
  for (size_t i = 0; i < hint.size(); ++i) {
    lines += hint[i] == '\n';
    crlf += hint[i] == '\n' && i > 0 && hint[i - 1] == '\r';
  }
  EXPECT_EQ(4u, lines) << hint;
  EXPECT_EQ(lines, crlf) << "every line ends in CR LF";

  // The hint and the list's line, Pavla Černá added, saved in each form.
  std::string pavla = Anniversary("Pavla #ern@", "01.05.1960", "24.06.");
  pavla.replace(pavla.find('#'), 1, "\xC4\x8C");
  pavla.replace(pavla.find('@'), 1, "\xC3\xA1");
  const std::string text = hint.substr(3) + jan + "\r\n" + pavla + "\r\n";
  const std::string listed = DosText({kJanLine, Anniversary("Pavla \x80" "ern\xA0", "01.05.1960", "24.06.")});
  struct Case { std::string bytes; const char* said; const char* why; };
  const Case kCases[] = {
      {"\xEF\xBB\xBF" + text, nullptr, "UTF-8 with its mark, as it was handed"},
      {text, nullptr, "UTF-8 without its mark, as Notepad of Windows 10 1903 on saves by default"},
      {"\xFF\xFE" + Converted(text, "UTF-16LE"), "UTF-16 LE", "\"Unicode\""},
      {"\xFE\xFF" + Converted(text, "UTF-16BE"), "UTF-16 BE", "\"Unicode big endian\""},
      {Converted(text, "CP1250"), "Windows-1250", "\"ANSI\" on a Czech Windows"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    dir_.Write("vyroci.txt", DosText({kJanLine}));
    dir_.Write("saved.txt", c.bytes);
    std::vector<std::string> save = czech;
    save.push_back("EDITOR=" + Editor("save.cmd", "copy /y \"" + WindowsPath(dir_.At("saved.txt")) +
                                                      "\" %1 >nul\r\n"));
    const Ended run = Edit(save);
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ(listed, ReadFileBytes(dir_.At("vyroci.txt")));
    const std::string note = "v\xC3\xA1\xC5\xA1 text byl ulo\xC5\xBE" "en v k\xC3\xB3" "dov\xC3\xA1n\xC3\xAD ";
    if (c.said == nullptr) {
      EXPECT_EQ(std::string::npos, run.err.find(note)) << run.err;
    } else {
      EXPECT_NE(std::string::npos, run.err.find(note + c.said + ";")) << run.err;
    }
  }
}

// A list Notepad saved as "Unicode": check names it and the command that converts it, which
// works; edit shows its text as it is and writes it back as a list.
TEST_F(WindowsListEdit, TellsAListInUtf16AndShowsItsTextRightly) {
  const std::string jan = "Jan Nov\xC3\xA1k              01.05.60   24.06.00\r\n";
  const std::string utf16 = "\xFF\xFE" + Converted(jan, "UTF-16LE");
  dir_.Write("vyroci.txt", utf16);
  const Ended checked = RunChild(Windows({kListExe, "check", list()}));
  EXPECT_EQ(1, checked.status) << checked.err;
  const std::string converted = WindowsPath(dir_.At("vyroci-kamenicky.txt"));
  EXPECT_EQ(list() + ":1: the list is text in UTF-16 LE, not Kamenick\xC3\xBD: pripomen reads it "
                     "byte by byte and misreads every line; convert it with: pripomen-list import " +
                list() + " -o " + converted + "\r\n",
            checked.out);
  const Ended import = RunChild(Windows({kListExe, "import", list(), "-o", converted}));
  EXPECT_EQ(0, import.status) << import.err;
  EXPECT_EQ(DosText({kJanLine}), ReadFileBytes(dir_.At("vyroci-kamenicky.txt")));

  const std::string seen = WindowsPath(dir_.At("seen.txt"));
  const Ended looked = Edit({"EDITOR=" + Editor("look.cmd", "copy /y %1 \"" + seen + "\" >nul\r\n")});
  EXPECT_EQ(0, looked.status) << looked.err;
  EXPECT_EQ("\xEF\xBB\xBF" + jan, ReadFileBytes(dir_.At("seen.txt")));
  EXPECT_NE(std::string::npos,
            looked.err.find(list() + " is text in UTF-16 LE, not a list, which pripomen reads byte "
                                     "by byte: it is shown as its text, and written back as a list "
                                     "when you save it"))
      << looked.err;
  EXPECT_EQ(utf16, ReadFileBytes(dir_.At("vyroci.txt"))) << "no changes: kept as it was";

  const Ended added = Edit({"EDITOR=" + Editor("add.cmd", "echo " + PaddedName("Eva") +
                                                              "17.03.2005>> %1\r\n")});
  EXPECT_EQ(0, added.status) << added.err;
  EXPECT_EQ(DosText({kJanLine, PaddedName("Eva") + "17.03.2005"}),
            ReadFileBytes(dir_.At("vyroci.txt")));
  EXPECT_EQ(utf16, ReadFileBytes(dir_.At("vyroci.txt~")));
}

}  // namespace
