/*
 * Drives list replacing with paths as Windows spells them: the code under test gets backslashes or
 * a bare file name, while contents are read back through the fixture's own paths. Names are UTF-8
 * in the tests and are converted to wide text at the system calls. As well as the contents, most
 * tests compare the full set of names in the folder, so a lock or temporary file left behind fails
 * them. Failing writes must throw text::Trouble and add no name.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <set>
#include <string>

#include "lists/write/safe_write.h"
#include "platform/wide_text_windows.h"
#include "tests/fixture_dir.h"
#include "text/trouble.h"

namespace lists {
namespace {

// u8path and u8string keep both directions in UTF-8; plain strings would go through the process's
// code page, which may lack some letters.
std::set<std::string> Names(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(dir))) {
    names.insert(entry.path().filename().u8string());
  }
  return names;
}

// The fixture's folder as Windows spells it.
std::string Backslashed(std::string path) {
  // Going byte by byte cannot split a letter: in UTF-8 the byte of '/' never occurs inside a
  // longer character.
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

TEST(ReplaceList, ReplacesTheListAndKeepsTheOldOne) {
  FixtureDir dir;
  dir.Write("vyroci.txt", "old\r\n");
  const std::string list = Backslashed(dir.At("vyroci.txt"));
  ReplaceList(list, "new\r\n");
  EXPECT_EQ("new\r\n", ReadFileBytes(dir.At("vyroci.txt")));
  EXPECT_EQ("old\r\n", ReadFileBytes(dir.At("vyroci.txt~")));
  EXPECT_EQ((std::set<std::string>{"vyroci.txt", "vyroci.txt~"}), Names(dir.path()));
  // The next write keeps the list before it.
  ReplaceList(list, "newer\r\n");
  EXPECT_EQ("newer\r\n", ReadFileBytes(dir.At("vyroci.txt")));
  EXPECT_EQ("new\r\n", ReadFileBytes(dir.At("vyroci.txt~")));
  EXPECT_EQ((std::set<std::string>{"vyroci.txt", "vyroci.txt~"}), Names(dir.path()));
}

TEST(ReplaceList, MakesAListThatIsNotThereYet) {
  FixtureDir dir;
  ReplaceList(Backslashed(dir.At("vyroci.txt")), "new\r\n");
  EXPECT_EQ("new\r\n", ReadFileBytes(dir.At("vyroci.txt")));
  EXPECT_EQ((std::set<std::string>{"vyroci.txt"}), Names(dir.path()));
}

TEST(ReplaceList, WritesInFoldersNamedInAnyScript) {
  FixtureDir dir;
  // Letters outside ASCII are written as escaped bytes, so the name does not depend on the
  // encoding the compiler assumes for the source.
  const std::string folder = dir.At("Dvo\xC5\x99\xC3\xA1kovi");
  // Asserted, as the writes below mean nothing without the folder.
  ASSERT_TRUE(CreateDirectoryW(platform::WideText(folder).c_str(), nullptr));
  const std::string list = Backslashed(folder) + "\\vyroci.txt";
  // The first write makes the list and the second replaces it, so both ways through Commit,
  // without and with a backup, meet this folder name.
  ReplaceList(list, "old\r\n");
  ReplaceList(list, "new\r\n");
  EXPECT_EQ("new\r\n", ReadFileBytes(folder + "/vyroci.txt"));
  EXPECT_EQ("old\r\n", ReadFileBytes(folder + "/vyroci.txt~"));
  EXPECT_EQ((std::set<std::string>{"vyroci.txt", "vyroci.txt~"}), Names(folder));
}

// With no folder in the path, the name is the whole target: 10 characters less 10 leaves an empty
// prefix, and the backup is plain "vyroci.txt~", relative to the current folder.
TEST(ReplaceList, TakesAListInTheCurrentFolderByItsNameAlone) {
  FixtureDir dir;
  dir.Write("vyroci.txt", "old\r\n");
  wchar_t before[MAX_PATH];
  ASSERT_NE(0u, GetCurrentDirectoryW(MAX_PATH, before));
  ASSERT_TRUE(SetCurrentDirectoryW(platform::WideText(dir.path()).c_str()));
  ReplaceList("vyroci.txt", "new\r\n");
  // The current folder is shared by the whole process, and Windows will not remove a folder while
  // a process has it as its current one.
  SetCurrentDirectoryW(before);
  EXPECT_EQ("new\r\n", ReadFileBytes(dir.At("vyroci.txt")));
  EXPECT_EQ("old\r\n", ReadFileBytes(dir.At("vyroci.txt~")));
}

TEST(ReplaceList, LeavesEverythingAsItWasWhenItCannotWrite) {
  FixtureDir dir;
  std::filesystem::create_directory(std::filesystem::u8path(dir.At("folder")));
  struct Case {
    std::string path;
    std::string want;
  };
  const std::string nowhere = Backslashed(dir.At("nowhere"));
  // The missing folder is found only when the new file is created; the existing folder is refused
  // earlier, by its kind.
  const Case kCases[] = {
      {nowhere + "\\vyroci.txt",
       "cannot write a new list in " + nowhere + ": no such file or directory"},
      {Backslashed(dir.At("folder")), Backslashed(dir.At("folder")) + ": not a regular file"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.path);
    try {
      ReplaceList(c.path, "new\r\n");
      ADD_FAILURE() << "written";
    } catch (const text::Trouble& trouble) {
      EXPECT_EQ(c.want, trouble.what());
    }
  }
  EXPECT_EQ((std::set<std::string>{"folder"}), Names(dir.path()));
}

TEST(ReplaceList, KeepsTheListWhenTheOldOneCannotBeKept) {
  FixtureDir dir;
  dir.Write("vyroci.txt", "old\r\n");
  // The old list cannot be renamed over a folder, so Commit throws while the list is still
  // untouched.
  std::filesystem::create_directory(std::filesystem::u8path(dir.At("vyroci.txt~")));
  dir.Write("vyroci.txt~/inside", "x");
  EXPECT_THROW(ReplaceList(Backslashed(dir.At("vyroci.txt")), "new\r\n"), text::Trouble);
  EXPECT_EQ("old\r\n", ReadFileBytes(dir.At("vyroci.txt")));
  EXPECT_EQ((std::set<std::string>{"vyroci.txt", "vyroci.txt~"}), Names(dir.path()));
}

TEST(PendingList, LeavesNothingBehindUnlessCommitted) {
  FixtureDir dir;
  dir.Write("vyroci.txt", "old\r\n");
  {
    PendingList pending(Backslashed(dir.At("vyroci.txt")), "new\r\n");
    EXPECT_EQ("new\r\n", ReadFileBytes(pending.path()));
    // The cut keeps the last backslash, so this checks both the folder and the separator before
    // the new file's name. Without a backslash, npos + 1 is 0 and the empty string fails the
    // comparison.
    EXPECT_EQ(Backslashed(dir.path()) + "\\",
              pending.path().substr(0, pending.path().find_last_of('\\') + 1));
    EXPECT_EQ(2u, Names(dir.path()).size());  // the list and the new one beside it
  }
  EXPECT_EQ("old\r\n", ReadFileBytes(dir.At("vyroci.txt")));
  EXPECT_EQ((std::set<std::string>{"vyroci.txt"}), Names(dir.path()));
}

}  // namespace
}  // namespace lists
