/*
 * Keeps two texts for one list, named once directly and once through a symlink, then finds both by
 * the list's real path and checks the notes that tell of them. The state directory lies in the
 * fixture, and the mode bits show that only the owner can get at it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "lists/kept_texts.h"
#include "tests/fixture_dir.h"

namespace lists {
namespace {

TEST(KeepText, KeepsTheTextPrivatelyAndFindsItAgain) {
  FixtureDir dir;
  const std::string state = dir.At("state");
  // Set before the first lookup, so that nothing is read from or kept in the state directory of
  // whoever runs the test.
  ASSERT_EQ(0, setenv("XDG_STATE_HOME", state.c_str(), 1));
  dir.Write("vyroci.txt", "list");
  ASSERT_EQ(0, symlink(dir.At("vyroci.txt").c_str(), dir.At("link.txt").c_str()));
  EXPECT_TRUE(KeptTextsOf(RealPathOf(dir.At("vyroci.txt"))).empty()) << "nothing kept yet";

  const std::string text = "Jan Nov\xC3\xA1k            25.12.1987\n";
  const std::string first = KeepText(RealPathOf(dir.At("vyroci.txt")), text);
  const std::string second = KeepText(RealPathOf(dir.At("link.txt")), text);
  EXPECT_NE(first, second) << "two kept in one second each get their own";
  EXPECT_EQ("Jan Nov\xC3\xA1k            25.12.1987\n", ReadFileBytes(first));
  struct stat status;
  ASSERT_EQ(0, stat(first.c_str(), &status));
  // The mask drops the file type from st_mode and leaves the permission and set-id bits to
  // compare.
  EXPECT_EQ(0600u, status.st_mode & 07777);
  ASSERT_EQ(0, stat((state + "/pripomen").c_str(), &status));
  EXPECT_EQ(0700u, status.st_mode & 07777);

  // Found by the list's real path however it is named, and only for it.
  const std::vector<KeptText> kept = KeptTextsOf(RealPathOf(dir.At("./link.txt")));
  ASSERT_EQ(2u, kept.size());
  EXPECT_EQ(first, kept[0].path);
  EXPECT_EQ(second, kept[1].path);
  dir.Write("other.txt", "");
  EXPECT_TRUE(KeptTextsOf(RealPathOf(dir.At("other.txt"))).empty());
  // The path goes in without RealPathOf, and the note names the list by it.
  const std::vector<std::string> notes = KeptTextNotes(dir.At("vyroci.txt"));
  ASSERT_EQ(2u, notes.size());
  EXPECT_EQ(0u, notes[0].find("an unsaved edit of " + dir.At("vyroci.txt") + " from "));
  EXPECT_NE(std::string::npos, notes[0].find(" UTC is kept in " + first)) << notes[0];
  unsetenv("XDG_STATE_HOME");
}

}  // namespace
}  // namespace lists
