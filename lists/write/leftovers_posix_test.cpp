/*
 * Tests which temporary files count as leftovers, with names made from real process numbers. A
 * child that has exited stands for the killed writer, and the parent of the test and the test
 * itself for running ones. The same folder is then cleaned, and what remains is compared name by
 * name.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "lists/write/leftovers.h"
#include "lists/write/list_names.h"
#include "tests/fixture_dir.h"

namespace lists {
namespace {

const NameLimit kPosix{255, NameUnit::kBytes};

uint64_t EndedProcess() {
  const pid_t child = fork();
  // The child leaves by _exit, so it neither runs the test program's exit handlers nor writes out
  // its copied buffers.
  if (child == 0) _exit(0);
  // Waiting is needed: until then the ended child would keep its process number as a zombie.
  waitpid(child, nullptr, 0);
  return static_cast<uint64_t>(child);
}

std::set<std::string> Names(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

TEST(Leftovers, AreTheTemporaryFilesOfEndedWriters) {
  FixtureDir dir;
  const uint64_t ended = EndedProcess();
  const uint64_t running = static_cast<uint64_t>(getppid());
  // A list name as long as the limit, so the temporary name made from it has to be cut.
  const std::string kLong(255, 'v');
  dir.Write("vyroci.txt", "list");
  dir.Write("vyroci.txt~", "backup");
  dir.Write(NewListName("vyroci.txt", ended, "Ab3xYz", kPosix), "killed while writing");
  dir.Write(OldListName("vyroci.txt", ended, 0, kPosix), "killed while keeping the old list");
  dir.Write(NewListName("vyroci.txt", running, "Ab3xYz", kPosix), "another writer's, still going");
  dir.Write(NewListName("vyroci.txt", static_cast<uint64_t>(getpid()), "Ab3xYz", kPosix),
            "this process's own");
  dir.Write(NewListName("svatky.txt", ended, "Ab3xYz", kPosix), "the other list's");
  dir.Write(NewListName(kLong, ended, "Ab3xYz", kPosix), "a long list's, cut to fit");

  const std::vector<LeftoverFile> found = LeftoversOf(dir.At("vyroci.txt"));
  ASSERT_EQ(2u, found.size());
  EXPECT_EQ(dir.At(NewListName("vyroci.txt", ended, "Ab3xYz", kPosix)), found[0].path);
  EXPECT_EQ(dir.At(OldListName("vyroci.txt", ended, 0, kPosix)), found[1].path);
  EXPECT_EQ(ended, found[0].maker);
  // The cut name is still matched to its list, although no file named kLong was written: the list
  // itself need not exist.
  ASSERT_EQ(1u, LeftoversOf(dir.At(kLong)).size());

  RemoveLeftovers(dir.At("vyroci.txt"));
  // The list, its "~" backup, the files of the two running processes and those of the other lists
  // must all stay.
  EXPECT_EQ((std::set<std::string>{
                "vyroci.txt", "vyroci.txt~", NewListName("vyroci.txt", running, "Ab3xYz", kPosix),
                NewListName("vyroci.txt", static_cast<uint64_t>(getpid()), "Ab3xYz", kPosix),
                NewListName("svatky.txt", ended, "Ab3xYz", kPosix),
                NewListName(kLong, ended, "Ab3xYz", kPosix)}),
            Names(dir.path()));
  EXPECT_TRUE(LeftoversOf(dir.At("missing/vyroci.txt")).empty()) << "a folder that is not there";
}

}  // namespace
}  // namespace lists
