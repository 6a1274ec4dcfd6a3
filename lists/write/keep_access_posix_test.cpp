/*
 * Checks KeepAccess on real files: each test makes an old list and a new file, runs it, and reads
 * back the mode, ACL or attribute the new file ended with. Losing the owner and group needs a user
 * who may not give them, so those tests start as root and do the work in a child process that
 * becomes another user. Tests skip themselves where the file system or the user running them
 * cannot set up the case.
 */
#include "lists/write/keep_access.h"

#include <acl/libacl.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "tests/fixture_dir.h"

namespace lists {
namespace {

// Used as user and as group id.
constexpr uid_t kNobody = 65534;

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  // 07777 keeps the set-ID bits as well, so a set-group-ID bit left behind would show as 02644
  // rather than 0644.
  return status.st_mode & 07777;
}

// The file's ACL in its short text form, "" when it has none beyond its mode.
std::string AclText(const std::string& path) {
  acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
  if (acl == nullptr) return "";
  std::string text;
  // For a file with no ACL the system makes one up from the mode; acl_equiv_mode returns 0 for
  // such a list, and the text stays empty.
  if (acl_equiv_mode(acl, nullptr) != 0) {
    // Numeric ids keep the text the same on a machine where id 1003 has a name.
    char* words = acl_to_any_text(acl, nullptr, ',', TEXT_ABBREVIATE | TEXT_NUMERIC_IDS);
    text = words;
    acl_free(words);
  }
  acl_free(acl);
  return text;
}

// Gives the file the ACL; false, with the reason, where the file system has none.
bool SetAcl(const std::string& path, const char* text, std::string& why) {
  acl_t acl = acl_from_text(text);
  const bool set = acl != nullptr && acl_set_file(path.c_str(), ACL_TYPE_ACCESS, acl) == 0;
  // errno is read before acl_free, which might change it.
  if (!set) why = std::string("no ACLs here: ") + std::strerror(errno);
  if (acl != nullptr) acl_free(acl);
  return set;
}

TEST(KeepAccess, GivesTheOldMode) {
  struct Case {
    mode_t old;
    mode_t want;
    const char* why;
  };
  const Case kCases[] = {
      {0640, 0640, "the usual"},
      {0600, 0600, "private"},
      {0664, 0664, "a group that writes"},
      {0444, 0444, "read-only for all"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    FixtureDir dir;
    dir.Write("vyroci.txt", "old");
    dir.Write("new", "new");
    chmod(dir.At("vyroci.txt").c_str(), c.old);
    // Starts at 0600, so every wider mode expected below must have come from KeepAccess.
    chmod(dir.At("new").c_str(), 0600);
    const AccessKept kept = KeepAccess(dir.At("vyroci.txt"), dir.At("new"));
    EXPECT_FALSE(kept.error);
    EXPECT_TRUE(kept.owner);
    EXPECT_TRUE(kept.group);
    EXPECT_EQ(c.want, ModeOf(dir.At("new")));
    EXPECT_EQ("", AclText(dir.At("new")));
  }
}

// The owning group may only read while the mask is rw-. Taking the mode's group bits for the
// group's rights would let it write; the exact ACL text below rules that out.
TEST(KeepAccess, KeepsTheAccessListAndItsMaskWithoutWideningTheGroup) {
  FixtureDir dir;
  dir.Write("vyroci.txt", "old");
  dir.Write("new", "new");
  chmod(dir.At("new").c_str(), 0600);
  std::string why;
  if (!SetAcl(dir.At("vyroci.txt"), "u::rw-,u:1003:rw-,g::r--,m::rw-,o::---", why))
    GTEST_SKIP() << why;
  // Owner rw- is 6, the mask rw- is 6 and others have 0, hence 0660 although the group's own entry
  // is r--.
  ASSERT_EQ(0660u, ModeOf(dir.At("vyroci.txt"))) << "the group bits show the mask";
  const AccessKept kept = KeepAccess(dir.At("vyroci.txt"), dir.At("new"));
  EXPECT_FALSE(kept.error);
  EXPECT_FALSE(kept.access_list) << kept.access_list.message();
  EXPECT_EQ("u::rw-,u:1003:rw-,g::r--,m::rw-,o::---", AclText(dir.At("new")));
  EXPECT_EQ(0660u, ModeOf(dir.At("new")));
}

TEST(KeepAccess, KeepsExtendedAttributes) {
  FixtureDir dir;
  dir.Write("vyroci.txt", "old");
  dir.Write("new", "new");
  // The length is passed because the value holds a NUL; a copy that stopped there would be 10
  // bytes long.
  const std::string value("Kamenick\xC3\xBD\0list", 14);
  if (setxattr(dir.At("vyroci.txt").c_str(), "user.pripomen.note", value.data(), value.size(), 0) !=
      0) {
    GTEST_SKIP() << "no extended attributes here: " << std::strerror(errno);
  }
  const AccessKept kept = KeepAccess(dir.At("vyroci.txt"), dir.At("new"));
  EXPECT_TRUE(kept.attributes_lost.empty());
  char got[64];
  const ssize_t size = getxattr(dir.At("new").c_str(), "user.pripomen.note", got, sizeof got);
  // Must stop the test on a mismatch: getxattr returns -1 on failure, which would become a huge
  // length below.
  ASSERT_EQ(static_cast<ssize_t>(value.size()), size);
  EXPECT_EQ(value, std::string(got, static_cast<size_t>(size)));
}

// Runs KeepAccess as the user nobody, who cannot give the new file the old one's owner or group.
AccessKept KeepAccessAsNobody(const FixtureDir& dir, mode_t& new_mode) {
  // The child makes the new file itself, so nobody must be able to write in the directory. The
  // caller must be root for this and for the change of user.
  chown(dir.path().c_str(), kNobody, kNobody);
  int report[2];
  EXPECT_EQ(0, pipe(report));
  // Root that has become nobody cannot go back, so the change is made in a child and the tests
  // after this one still run as root.
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    // The group goes first: after setuid the process no longer has the right to change it.
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(1);
    dir.Write("new", "new");
    chmod(dir.At("new").c_str(), 0600);
    const AccessKept kept = KeepAccess(dir.At("vyroci.txt"), dir.At("new"));
    const char answer[3] = {kept.owner ? 'o' : '-', kept.group ? 'g' : '-', kept.error ? 'e' : '-'};
    // _exit skips the exit handlers and stdio buffers the child has copied from the test process.
    _exit(write(report[1], answer, 3) == 3 ? 0 : 1);
  }
  // With the parent's write end closed, read returns 0 if the child dies before answering, instead
  // of waiting forever.
  close(report[1]);
  char answer[3] = {};
  EXPECT_EQ(3, read(report[0], answer, 3));
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  new_mode = ModeOf(dir.At("new"));
  AccessKept kept;
  kept.owner = answer[0] == 'o';
  kept.group = answer[1] == 'g';
  // Only the fact of an error crosses the pipe, so io_error merely stands for some error. The
  // ACL's error and the lost attributes are not passed on.
  if (answer[2] == 'e') kept.error = std::make_error_code(std::errc::io_error);
  return kept;
}

// Where the group is lost, its bits are ANDed with those of others: in 0664 the group's 6 & 4
// gives 4, so 0644; in 0660 it is 6 & 0, so 0600.
TEST(KeepAccess, SaysWhatItCouldNotGiveAndNeverWidensTheGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can make a list of another user's";
  struct Case {
    mode_t old;
    mode_t want;
    const char* why;
  };
  const Case kCases[] = {
      {0664, 0644, "the group wrote: the new group, other people, only reads as others did"},
      {0660, 0600, "others had nothing: nor has the new group"},
      {0644, 0644, "the group read as others did: it still does"},
      {02664, 0644, "no set-group-ID for a group it is not"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    FixtureDir dir;
    dir.Write("vyroci.txt", "old");
    chown(dir.At("vyroci.txt").c_str(), 1003, 1003);
    // Comes after chown, which may clear the set-group-ID bit that the last case needs.
    chmod(dir.At("vyroci.txt").c_str(), c.old);
    mode_t mode = 0;
    const AccessKept kept = KeepAccessAsNobody(dir, mode);
    EXPECT_FALSE(kept.owner);
    EXPECT_FALSE(kept.group);
    EXPECT_FALSE(kept.error);
    EXPECT_EQ(c.want, mode);
  }
}

// The group's rw- (6) is ANDed with others' r-- (4) and becomes r--, while user 1004 and the mask
// stay as they were. The mode is not checked, as its group bits would show the mask and not the
// narrowed entry.
TEST(KeepAccess, NarrowsTheOwningGroupsEntryOfAnAccessListWhoseGroupIsLost) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can make a list of another user's";
  FixtureDir dir;
  dir.Write("vyroci.txt", "old");
  chown(dir.At("vyroci.txt").c_str(), 1003, 1003);
  std::string why;
  if (!SetAcl(dir.At("vyroci.txt"), "u::rw-,u:1004:rw-,g::rw-,m::rw-,o::r--", why)) {
    GTEST_SKIP() << why;
  }
  mode_t mode = 0;
  KeepAccessAsNobody(dir, mode);
  EXPECT_EQ("u::rw-,u:1004:rw-,g::r--,m::rw-,o::r--", AclText(dir.At("new")));
}

// A file made in a folder with a default ACL takes that ACL's entries; the new list has only what
// the old one had, whichever the old one's own ACL is.
TEST(KeepAccess, RemovesWhatTheFoldersDefaultAclGaveTheNewFile) {
  struct Case {
    const char* old_acl;  // "" for none beyond the mode
    const char* want;     // the new file's ACL, "" for none beyond the mode
    const char* why;
  };
  const Case kCases[] = {
      {"", "", "no ACL on the old list: the mode alone"},
      {"u::rw-,u:1004:r--,g::---,m::r--,o::---", "u::rw-,u:1004:r--,g::---,m::r--,o::---",
       "an ACL of its own: that one, not the folder's"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    FixtureDir dir;
    dir.Write("vyroci.txt", "old");
    chmod(dir.At("vyroci.txt").c_str(), 0640);
    std::string why;
    if (*c.old_acl != '\0' && !SetAcl(dir.At("vyroci.txt"), c.old_acl, why)) GTEST_SKIP() << why;
    // Set only after the old list was written, so that the old list does not take these entries
    // itself.
    acl_t folder = acl_from_text("u::rwx,u:1003:rw-,g::r-x,m::rwx,o::r-x");
    ASSERT_NE(nullptr, folder);
    const bool defaulted = acl_set_file(dir.path().c_str(), ACL_TYPE_DEFAULT, folder) == 0;
    acl_free(folder);
    if (!defaulted) GTEST_SKIP() << "no default ACLs here: " << std::strerror(errno);
    // As mkstemp makes it.
    const int fd = open(dir.At("new").c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    ASSERT_LE(0, fd);
    close(fd);
    // Makes sure there is something to remove. Created with 0600, the file has an empty mask, so
    // the entry for 1003 grants nothing yet; a plain chmod to 0640 would raise the mask to r-- and
    // let that user read.
    ASSERT_NE(std::string::npos, AclText(dir.At("new")).find("u:1003:")) << "the folder gave it";
    const AccessKept kept = KeepAccess(dir.At("vyroci.txt"), dir.At("new"));
    EXPECT_FALSE(kept.error);
    EXPECT_FALSE(kept.access_list);
    EXPECT_EQ(c.want, AclText(dir.At("new")));
    // Both cases end at 0640: the first from the old mode, the second from rw- for the owner, the
    // mask r-- and nothing for others.
    EXPECT_EQ(0640u, ModeOf(dir.At("new")));
  }
}

}  // namespace
}  // namespace lists
