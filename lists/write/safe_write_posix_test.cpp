/*
 * Exercises list replacing on real files, then compares the bytes of the list and its backup, the
 * permission bits where they matter, and the exact set of names left in the folder. That set is
 * what catches a forgotten lock, temporary or half-kept file, since one extra name breaks the
 * equality. Failing writes go through the same ReplaceList call and must end in text::Trouble with
 * the folder's names as they were. The last test never calls Commit, to watch PendingList clean up
 * after itself.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "lists/write/safe_write.h"
#include "tests/fixture_dir.h"
#include "text/trouble.h"

namespace lists {
namespace {

// A sorted set, because directory_iterator promises no order. It yields links and dot files too,
// but not "." and "..".
std::set<std::string> Names(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// stat follows links, so this is the mode of the file led to. The mask drops the file type:
// 0100640 becomes 0640.
mode_t ModeOf(const std::string& path) {
  struct stat status;
  stat(path.c_str(), &status);
  return status.st_mode & 07777;
}

TEST(ReplaceList, ReplacesTheListAndKeepsTheOldOne) {
  FixtureDir dir;
  dir.Write("vyroci.txt", "old\r\n");
  // Under the common umask 022 a new file would get 0644, so 0640 afterwards shows the mode was
  // taken from the old list.
  chmod(dir.At("vyroci.txt").c_str(), 0640);
  ReplaceList(dir.At("vyroci.txt"), "new\r\n");
  EXPECT_EQ("new\r\n", ReadFileBytes(dir.At("vyroci.txt")));
  EXPECT_EQ("old\r\n", ReadFileBytes(dir.At("vyroci.txt~")));
  EXPECT_EQ(0640u, ModeOf(dir.At("vyroci.txt")));
  EXPECT_EQ((std::set<std::string>{"vyroci.txt", "vyroci.txt~"}), Names(dir.path()));
  // The next write keeps the list before it.
  ReplaceList(dir.At("vyroci.txt"), "newer\r\n");
  EXPECT_EQ("newer\r\n", ReadFileBytes(dir.At("vyroci.txt")));
  EXPECT_EQ("new\r\n", ReadFileBytes(dir.At("vyroci.txt~")));
  EXPECT_EQ((std::set<std::string>{"vyroci.txt", "vyroci.txt~"}), Names(dir.path()));
}

TEST(ReplaceList, MakesAListThatIsNotThereYet) {
  FixtureDir dir;
  // The umask belongs to the whole process, so it is put back before anything is checked. 0666 &
  // ~027 is 0640.
  const mode_t mask = umask(027);
  ReplaceList(dir.At("vyroci.txt"), "new\r\n");
  umask(mask);
  EXPECT_EQ("new\r\n", ReadFileBytes(dir.At("vyroci.txt")));
  EXPECT_EQ(0640u, ModeOf(dir.At("vyroci.txt")));  // as any new file: 0666 less the umask
  EXPECT_EQ((std::set<std::string>{"vyroci.txt"}), Names(dir.path()));
}

TEST(ReplaceList, ReplacesTheFileASymbolicLinkLeadsTo) {
  FixtureDir dir;
  std::filesystem::create_directories(dir.At("sync/lists"));
  dir.Write("sync/lists/real.txt", "old\r\n");
  // A link to a link, the last one relative to its own directory.
  std::filesystem::create_symlink("lists/real.txt", dir.At("sync/middle"));
  std::filesystem::create_symlink(dir.At("sync/middle"), dir.At("vyroci.txt"));
  ReplaceList(dir.At("vyroci.txt"), "new\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.At("vyroci.txt")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.At("sync/middle")));
  EXPECT_EQ("new\r\n", ReadFileBytes(dir.At("sync/lists/real.txt")));
  // The backup is named from the resolved target, so it is real.txt~ beside the real file, not
  // vyroci.txt~ beside the link.
  EXPECT_EQ("old\r\n", ReadFileBytes(dir.At("sync/lists/real.txt~")));
  EXPECT_EQ((std::set<std::string>{"real.txt", "real.txt~"}), Names(dir.At("sync/lists")));
}

TEST(ReplaceList, LeavesEverythingAsItWasWhenItCannotWrite) {
  FixtureDir dir;
  std::filesystem::create_directory(dir.At("folder"));
  std::filesystem::create_symlink("loop", dir.At("loop"));
  struct Case {
    std::string path;
    std::string want;
  };
  // Each path stops at a different step: the loop while links are followed, the folder at the
  // check of its kind, and the missing folder only when the new file is created, because a missing
  // list is no error by itself.
  const Case kCases[] = {
      {dir.At("nowhere/vyroci.txt"),
       "cannot write a new list in " + dir.At("nowhere") + ": no such file or directory"},
      {dir.At("folder"), dir.At("folder") + ": not a regular file"},
      {dir.At("loop"), dir.At("loop") + ": too many levels of symbolic links"},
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
  EXPECT_EQ((std::set<std::string>{"folder", "loop"}), Names(dir.path()));
}

TEST(ReplaceList, KeepsTheListWhenTheOldOneCannotBeKept) {
  FixtureDir dir;
  dir.Write("vyroci.txt", "old\r\n");
  // A folder in the backup's place makes the rename to LIST~ fail. Commit then removes the name it
  // kept the old list under and throws before the new list is renamed, and the destructor removes
  // the new file.
  std::filesystem::create_directory(dir.At("vyroci.txt~"));
  dir.Write("vyroci.txt~/inside", "x");
  EXPECT_THROW(ReplaceList(dir.At("vyroci.txt"), "new\r\n"), text::Trouble);
  EXPECT_EQ("old\r\n", ReadFileBytes(dir.At("vyroci.txt")));
  EXPECT_EQ((std::set<std::string>{"vyroci.txt", "vyroci.txt~"}), Names(dir.path()));
}

TEST(ReplaceList, NeedsAWritableDirectory) {
  FixtureDir dir;
  dir.Write("vyroci.txt", "old\r\n");
  chmod(dir.At("vyroci.txt").c_str(), 0666);  // the list may be written, its directory not
  chmod(dir.path().c_str(), 0555);
  // In a child, as nobody when the tests run as root, who writes into any directory.
  const pid_t child = fork();
  if (child == 0) {
    // The group is given up first: once the user is no longer root, setgid would be refused. Exit
    // codes tell the outcomes apart: 0 the wanted message, 1 no exception, 2 another message, 3
    // still root. _exit runs no destructors, so the child leaves the fixture to the parent.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    try {
      ReplaceList(dir.At("vyroci.txt"), "new\r\n");
    } catch (const text::Trouble& trouble) {
      const std::string want = "cannot write a new list in " + dir.path() + ": permission denied";
      _exit(trouble.what() == want ? 0 : 2);
    }
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Entries can be removed from the folder again only once it is writable.
  chmod(dir.path().c_str(), 0755);
  // The raw wait status is printed, with the exit code in its second byte: code 2 shows as 512.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ("old\r\n", ReadFileBytes(dir.At("vyroci.txt")));
  EXPECT_EQ((std::set<std::string>{"vyroci.txt"}), Names(dir.path()));
}

TEST(PendingList, LeavesNothingBehindUnlessCommitted) {
  FixtureDir dir;
  dir.Write("vyroci.txt", "old\r\n");
  {
    PendingList pending(dir.At("vyroci.txt"), "new\r\n");
    EXPECT_EQ("new\r\n", ReadFileBytes(pending.path()));
    // The new file must share the list's folder, since rename cannot cross file systems.
    EXPECT_EQ(dir.path(), std::filesystem::path(pending.path()).parent_path().string());
    EXPECT_EQ(2u, Names(dir.path()).size());  // the list and the new one beside it
  }
  EXPECT_EQ("old\r\n", ReadFileBytes(dir.At("vyroci.txt")));
  EXPECT_EQ((std::set<std::string>{"vyroci.txt"}), Names(dir.path()));
}

}  // namespace
}  // namespace lists
