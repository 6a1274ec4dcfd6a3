/*
 * Tests keeping and finding texts against real files, links and permissions. Each test points
 * XDG_STATE_HOME into its own fixture folder before the first call, so that the user's own state
 * folder is not touched, and unsets it at the end. Texts are kept through KeepText, read back byte
 * by byte and then looked up again by the list's real path.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lists/write/kept_texts.h"
#include "tests/fixture_dir.h"
#include "text/trouble.h"

namespace lists {
namespace {

TEST(KeepText, KeepsTheTextPrivatelyAndFindsItAgain) {
  FixtureDir dir;
  const std::string state = dir.At("state");
  ASSERT_EQ(0, setenv("XDG_STATE_HOME", state.c_str(), 1));
  dir.Write("vyroci.txt", "list");
  ASSERT_EQ(0, symlink(dir.At("vyroci.txt").c_str(), dir.At("link.txt").c_str()));
  EXPECT_TRUE(KeptTextsOf(RealPathOf(dir.At("vyroci.txt"))).empty()) << "nothing kept yet";

  dir.Write("text.txt", "Jan Nov\xC3\xA1k            25.12.1987\n");
  std::FILE* text = std::fopen(dir.At("text.txt").c_str(), "rb");
  ASSERT_NE(nullptr, text);
  const std::string first = KeepText(RealPathOf(dir.At("vyroci.txt")), text);
  // Four bytes skip "Jan ", so the second copy must start at the surname. The seek is also needed
  // because the first copy left the file at its end.
  ASSERT_EQ(0, std::fseek(text, 4, SEEK_SET));
  // Kept by way of the link, this text must still belong to vyroci.txt, since both paths lead to
  // the same real path.
  const std::string second = KeepText(RealPathOf(dir.At("link.txt")), text);
  std::fclose(text);
  EXPECT_NE(first, second) << "two kept in one second each get their own";
  EXPECT_EQ("Jan Nov\xC3\xA1k            25.12.1987\n", ReadFileBytes(first));
  EXPECT_EQ("Nov\xC3\xA1k            25.12.1987\n", ReadFileBytes(second))
      << "from where the file stands";
  struct stat status;
  ASSERT_EQ(0, stat(first.c_str(), &status));
  // The mask 07777 drops the file type bits and leaves the permissions: reading and writing for
  // the owner, nothing for others.
  EXPECT_EQ(0600u, status.st_mode & 07777);
  ASSERT_EQ(0, stat((state + "/pripomen").c_str(), &status));
  EXPECT_EQ(0700u, status.st_mode & 07777);

  // Found by the list's real path however it is named, and only for it.
  const std::vector<KeptText> kept = KeptTextsOf(RealPathOf(dir.At("./link.txt")));
  ASSERT_EQ(2u, kept.size());
  // The first comes first whether or not the clock moved between the two calls: by its earlier
  // second, or by its shorter name without "-2".
  EXPECT_EQ(first, kept[0].path);
  EXPECT_EQ(second, kept[1].path);
  dir.Write("other.txt", "");
  EXPECT_TRUE(KeptTextsOf(RealPathOf(dir.At("other.txt"))).empty());
  const std::vector<std::string> notes = KeptTextNotes(dir.At("vyroci.txt"));
  ASSERT_EQ(2u, notes.size());
  EXPECT_EQ(0u, notes[0].find("an unsaved edit of " + dir.At("vyroci.txt") + " from "));
  EXPECT_NE(std::string::npos, notes[0].find(" UTC is kept in " + first)) << notes[0];
  unsetenv("XDG_STATE_HOME");
}

// The text is copied a piece at a time, all of it; a text that cannot be read leaves no kept
// text behind.
TEST(KeepText, CopiesTheWholeTextOrNone) {
  FixtureDir dir;
  const std::string state = dir.At("state");
  ASSERT_EQ(0, setenv("XDG_STATE_HOME", state.c_str(), 1));
  dir.Write("vyroci.txt", "list");
  const std::string real = RealPathOf(dir.At("vyroci.txt"));
  std::string long_text;
  // 300 KiB is more than four of KeepText's 64 KiB buffers, so the copy loop has to go round at
  // least five times.
  for (int i = 0; long_text.size() < 300 * 1024; ++i) {
    long_text += "Eva " + std::to_string(i) + "                17.03.2005\n";
  }
  dir.Write("long.txt", long_text);
  std::FILE* from = std::fopen(dir.At("long.txt").c_str(), "rb");
  ASSERT_NE(nullptr, from);
  const std::string kept = KeepText(real, from);
  std::fclose(from);
  EXPECT_EQ(long_text, ReadFileBytes(kept)) << "more than one piece";

  // A folder opens, but no byte of it can be read.
  mkdir(dir.At("folder").c_str(), 0700);
  // fopen succeeds on a folder opened for reading, and the error comes with the first read.
  // KeepText has by then created its file, which is what makes this a test of the clean-up.
  std::FILE* unreadable = std::fopen(dir.At("folder").c_str(), "rb");
  ASSERT_NE(nullptr, unreadable);
  try {
    KeepText(real, unreadable);
    ADD_FAILURE() << "kept";
  } catch (const text::Trouble& trouble) {
    EXPECT_EQ(0u, std::string(trouble.what())
                      .find("cannot keep your text as " + state + "/pripomen/vyroci.txt-"))
        << trouble.what();
  }
  std::fclose(unreadable);
  const std::vector<KeptText> all = KeptTextsOf(real);
  // The text kept earlier must survive the failure; only the unfinished one is removed.
  ASSERT_EQ(1u, all.size()) << "the failed one is gone";
  EXPECT_EQ(kept, all[0].path);
  unsetenv("XDG_STATE_HOME");
}

}  // namespace
}  // namespace lists
