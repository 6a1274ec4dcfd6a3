/*
 * Runs the POSIX file operations on real files and links in a fixture directory and compares what
 * they return and what is then on disk. Path questions are checked from tables of cases whose last
 * field says what the case is about. The NewFile tests go through its calls in the order a
 * replacement uses them: create, rights or contents, sync, close.
 */
#include "platform/file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/fixture_dir.h"

namespace platform {
namespace {

TEST(LookAt, TellsAFileFromWhatIsNone) {
  FixtureDir dir;
  dir.Write("vyroci.txt", "x\r\n");
  ASSERT_EQ(0, symlink("vyroci.txt", dir.At("link").c_str()));
  // A link may be made to a name that does not exist; LookAt must take it for a missing file, not
  // for an error.
  ASSERT_EQ(0, symlink("nowhere", dir.At("dangling").c_str()));
  struct Case { std::string path; FileKind want; bool error; const char* why; };
  const Case kCases[] = {
      {dir.At("vyroci.txt"), FileKind::kRegular, false, "a list"},
      {dir.At("link"), FileKind::kRegular, false, "a link to one"},
      {dir.At("missing"), FileKind::kMissing, false, "nothing there: it is made"},
      {dir.At("dangling"), FileKind::kMissing, false, "a link to nothing: that is made"},
      {dir.path(), FileKind::kOther, false, "a directory"},
      {"/dev/null", FileKind::kOther, false, "a device"},
      {dir.At("vyroci.txt/x"), FileKind::kMissing, true, "a file taken for a folder"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const FileLook look = LookAt(c.path);
    EXPECT_EQ(c.error, static_cast<bool>(look.error));
    // When error is set the kind means nothing, so it is compared only without one.
    if (!c.error) {
      EXPECT_EQ(c.want, look.kind);
    }
  }
}

TEST(NewFile, IsMadeBesideTheListUnderANameOfItsOwn) {
  FixtureDir dir;
  NewFile first;
  NewFile second;
  ASSERT_FALSE(first.Create(dir.path(), ".vyroci.txt.42."));
  ASSERT_FALSE(second.Create(dir.path(), ".vyroci.txt.42."));
  // Both got the same prefix, so only the random part can tell them apart.
  EXPECT_NE(first.path(), second.path());
  EXPECT_EQ(0u, first.path().find(dir.path() + "/.vyroci.txt.42."));
  // The 22 are the separator, the 15 characters of the prefix and the six random ones.
  EXPECT_EQ(dir.path().size() + 22, first.path().size()) << "six random characters after it";
  EXPECT_FALSE(first.Write("new\r\n"));
  EXPECT_FALSE(first.Sync());
  EXPECT_FALSE(first.Close());
  EXPECT_EQ("new\r\n", ReadFileBytes(first.path()));
  NewFile nowhere;
  // The folder does not exist, so the error of the failed creation must come back as it is.
  EXPECT_EQ(std::errc::no_such_file_or_directory, nowhere.Create(dir.At("missing"), "v"));
}

// The old file's own rights are KeepAccess's (platform/file_access_posix_test.cpp).
TEST(NewFile, StaysPrivateUntilGivenTheOldRightsOrTakesTheUmasks) {
  FixtureDir dir;
  dir.Write("vyroci.txt", "old\r\n");
  ASSERT_EQ(0, chmod(dir.At("vyroci.txt").c_str(), 0644));
  NewFile like_old;
  ASSERT_FALSE(like_old.Create(dir.path(), ".vyroci.txt."));
  // The old file is 0644, yet the new one must stay 0600: a name passed here only says that
  // KeepAccess will set the rights later.
  EXPECT_FALSE(like_old.TakeRightsOf(dir.At("vyroci.txt")));
  // A fixed umask makes the wanted mode the same on every machine. It belongs to the whole
  // process, so it is put back for the tests that follow.
  const mode_t mask = umask(027);
  NewFile fresh;
  ASSERT_FALSE(fresh.Create(dir.path(), ".vyroci.txt."));
  EXPECT_FALSE(fresh.TakeRightsOf(""));
  umask(mask);
  struct stat status;
  ASSERT_EQ(0, stat(like_old.path().c_str(), &status));
  EXPECT_EQ(0600u, status.st_mode & 07777) << "nobody reads a list half written";
  ASSERT_EQ(0, stat(fresh.path().c_str(), &status));
  EXPECT_EQ(0640u, status.st_mode & 07777) << "0666 less the umask 027";
}

TEST(LinkOrCopy, GivesTheFileASecondNameButNeverTakesOne) {
  FixtureDir dir;
  dir.Write("vyroci.txt", "old\r\n");
  dir.Write("taken", "other\r\n");
  EXPECT_FALSE(LinkOrCopy(dir.At("vyroci.txt"), dir.At("kept")));
  // Only the contents are compared, so this holds whether the second name is a hard link or a
  // copy.
  EXPECT_EQ("old\r\n", ReadFileBytes(dir.At("kept")));
  // A taken name must come back as an error with the file there untouched, or an older kept file
  // would be lost.
  EXPECT_EQ(std::errc::file_exists, LinkOrCopy(dir.At("vyroci.txt"), dir.At("taken")));
  EXPECT_EQ("other\r\n", ReadFileBytes(dir.At("taken")));
  // A missing source is not a reason to copy, so the error of link itself is returned.
  EXPECT_EQ(std::errc::no_such_file_or_directory,
            LinkOrCopy(dir.At("missing"), dir.At("kept2")));
}

TEST(ResolveLinks, FollowsEveryLinkToTheFile) {
  FixtureDir dir;
  ASSERT_EQ(0, mkdir(dir.At("real").c_str(), 0700));
  dir.Write("real/vyroci.txt", "x\r\n");
  ASSERT_EQ(0, symlink("real/vyroci.txt", dir.At("one").c_str()));
  // "two" leads to "one" and that to "real/vyroci.txt". Both texts are relative, so each must be
  // read from the folder of its own link.
  ASSERT_EQ(0, symlink("one", dir.At("two").c_str()));
  // The ring can be made in this order because a link's target need not exist yet.
  ASSERT_EQ(0, symlink("loop_b", dir.At("loop_a").c_str()));
  ASSERT_EQ(0, symlink("loop_a", dir.At("loop_b").c_str()));
  struct Case { std::string path; std::string want; bool error; const char* why; };
  const Case kCases[] = {
      {dir.At("real/vyroci.txt"), dir.At("real/vyroci.txt"), false, "no link"},
      {dir.At("two"), dir.At("real/vyroci.txt"), false, "a link to a link, relative to each"},
      {dir.At("missing"), dir.At("missing"), false, "a file still to be made"},
      {dir.At("loop_a"), "", true, "links in a ring never end"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const ResolvedPath resolved = ResolveLinks(c.path);
    EXPECT_EQ(c.error, static_cast<bool>(resolved.error));
    if (c.error) {
      EXPECT_EQ(std::errc::too_many_symbolic_link_levels, resolved.error);
      // The path asked for is named, not whichever link the count ran out at.
      EXPECT_EQ(c.path, resolved.failed_at);
    } else {
      EXPECT_EQ(c.want, resolved.path);
    }
  }
}

TEST(DirectoryOf, NamesTheFoldersAsTheSystemDoes) {
  EXPECT_EQ(".", DirectoryOf("vyroci.txt"));
  EXPECT_EQ("lists", DirectoryOf("lists/vyroci.txt"));
  EXPECT_EQ("vyroci.txt", NameOf("lists/vyroci.txt"));
  // The POSIX form keeps the "./" in front.
  EXPECT_EQ("./vyroci.txt", InDirectory(".", "vyroci.txt"));
  // The root is its own parent here; an empty result would have become "." and named the wrong
  // folder.
  EXPECT_EQ("/", DirectoryOf("/vyroci.txt"));
}

}  // namespace
}  // namespace platform
