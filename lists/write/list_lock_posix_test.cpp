/*
 * Runs the list lock against a real folder and real processes: what a taker gets when the lock is
 * free, held, left behind or impossible to make, and what is then on disk. Each taker passes Take
 * the lock's path with ".making" added as the name to make it under. Children made by fork play
 * the holder that has ended and the one that is killed while holding; each is waited for before
 * its number stands for an ended process.
 */
#include "lists/write/list_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/lock_file.h"
#include "tests/fixture_dir.h"

namespace lists {
namespace {

// The number of a process that has ended and been waited for.
pid_t EndedProcess() {
  const pid_t child = fork();
  // _exit skips the exit handlers and buffered output that the child copied from the test program.
  if (child == 0) _exit(0);
  // Until it is waited for, an ended child stays a zombie and its number is still in use.
  waitpid(child, nullptr, 0);
  return child;
}

bool Exists(const std::string& path) {
  struct stat status;
  // lstat looks at the name itself, so a link counts as existing even when its target does not.
  return lstat(path.c_str(), &status) == 0;
}

TEST(ListLock, HoldsTheNumberAndGoesWhenReleased) {
  FixtureDir dir;
  const std::string lock = dir.At("vyroci.txt.lock");
  {
    ListLock held;
    ASSERT_EQ(ListLock::State::kHeld, held.Take(lock, lock + ".making", 0644));
    EXPECT_TRUE(held.held());
    EXPECT_EQ(std::to_string(getpid()) + "\n", ReadFileBytes(lock));
    // Another taker, even in this process, finds it held and by whom.
    ListLock second;
    // The lock belongs to the open file, not to the process, so a second object is refused here
    // too: its link onto the taken name fails, and its own try at the lock finds it held.
    EXPECT_EQ(ListLock::State::kBusy, second.Take(lock, lock + ".making", 0644));
    EXPECT_EQ(static_cast<uint64_t>(getpid()), second.owner());
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(Exists(lock)) << "a busy taker leaves the holder's lock alone";
  }
  EXPECT_FALSE(Exists(lock)) << "released at the end of its holder";
  ListLock again;
  EXPECT_EQ(ListLock::State::kHeld, again.Take(lock, lock + ".making", 0644));
  again.Release();
  EXPECT_FALSE(Exists(lock));
}

TEST(ListLock, TakesOverALockNobodyHolds) {
  struct Case {
    std::string content;
    bool future;
    const char* why;
  };
  const Case kCases[] = {
      {std::to_string(EndedProcess()) + "\n", false, "its holder has ended"},
      {"1\n", false, "its number now belongs to another process, which holds no lock"},
      {"", false, "empty: its maker ended before it was in place"},
      {"", true, "empty and dated tomorrow: the file's time says nothing"},
      {"junk", false, "no number at all"},
  };
  // Where the file system has locks, the content decides nothing: "1" names a running process and
  // is still taken over, because nobody has the file locked.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    FixtureDir dir;
    const std::string lock = dir.At("vyroci.txt.lock");
    dir.Write("vyroci.txt.lock", c.content);
    if (c.future) {
      // Access time, then modification time, both 86400 seconds (one day) ahead.
      const struct timeval tomorrow[2] = {{time(nullptr) + 86400, 0}, {time(nullptr) + 86400, 0}};
      ASSERT_EQ(0, utimes(lock.c_str(), tomorrow));
    }
    ListLock taker;
    ASSERT_EQ(ListLock::State::kHeld, taker.Take(lock, lock + ".making", 0644));
    EXPECT_EQ(std::to_string(getpid()) + "\n", ReadFileBytes(lock));
    EXPECT_FALSE(Exists(lock + ".making")) << "the name it was made under goes";
  }
}

TEST(ListLock, RefusesWhileAnotherProcessHoldsItAndTakesItWhenKilled) {
  FixtureDir dir;
  const std::string lock = dir.At("vyroci.txt.lock");
  int ready[2];
  ASSERT_EQ(0, pipe(ready));
  const pid_t holder = fork();
  if (holder == 0) {
    close(ready[0]);
    ListLock held;
    const char answer =
        held.Take(lock, lock + ".making", 0644) == ListLock::State::kHeld ? 'y' : 'n';
    if (write(ready[1], &answer, 1) != 1) _exit(1);
    // pause returns after a handled signal, so the loop keeps the child, and with it the lock,
    // until SIGKILL.
    for (;;) pause();
  }
  // With the parent's copy of the write end closed, a child that ends without answering gives end
  // of file below instead of a read that never returns.
  close(ready[1]);
  char answer = 0;
  ASSERT_EQ(1, read(ready[0], &answer, 1));
  close(ready[0]);
  ASSERT_EQ('y', answer);

  ListLock taker;
  EXPECT_EQ(ListLock::State::kBusy, taker.Take(lock, lock + ".making", 0644));
  EXPECT_EQ(static_cast<uint64_t>(holder), taker.owner());
  EXPECT_FALSE(platform::ProcessEnded(static_cast<uint64_t>(holder)));

  // Killed, it leaves its lock behind, which the next writer takes over.
  kill(holder, SIGKILL);
  // SIGKILL runs no destructor, so the name stays; once the wait returns, the system has closed
  // the child's files and with them dropped its lock.
  waitpid(holder, nullptr, 0);
  EXPECT_TRUE(Exists(lock));
  EXPECT_TRUE(platform::ProcessEnded(static_cast<uint64_t>(holder)));
  EXPECT_EQ(ListLock::State::kHeld, taker.Take(lock, lock + ".making", 0644));
  EXPECT_EQ(std::to_string(getpid()) + "\n", ReadFileBytes(lock));
}

TEST(ListLock, TakesTheListsModeNotTheUmasks) {
  FixtureDir dir;
  const std::string lock = dir.At("vyroci.txt.lock");
  // Under this mask a plain create with 0660 would give 0600, so the check below fails unless the
  // mode is set regardless of it.
  const mode_t old_mask = umask(077);
  ListLock held;
  ASSERT_EQ(ListLock::State::kHeld, held.Take(lock, lock + ".making", 0660));
  umask(old_mask);
  struct stat status;
  ASSERT_EQ(0, lstat(lock.c_str(), &status));
  EXPECT_EQ(0660u, status.st_mode & 07777) << "every writer of the list may judge its lock";
}

TEST(ListLock, FailsWhereNoLockCanBeMade) {
  FixtureDir dir;
  ListLock taker;
  // The folder itself is missing, so Take already fails at making the temporary file and never
  // gets to judge a lock.
  const std::string missing = dir.At("missing/vyroci.txt.lock");
  EXPECT_EQ(ListLock::State::kFailed, taker.Take(missing, missing + ".making", 0644));
  EXPECT_EQ(std::errc::no_such_file_or_directory, taker.error());
  // A link where the lock would be is never followed.
  ASSERT_EQ(0, symlink(dir.At("elsewhere").c_str(), dir.At("vyroci.txt.lock").c_str()));
  const std::string lock = dir.At("vyroci.txt.lock");
  EXPECT_EQ(ListLock::State::kFailed, taker.Take(lock, lock + ".making", 0644));
  EXPECT_EQ(ListLock::Refused::kLink, taker.refused());
  EXPECT_FALSE(Exists(dir.At("elsewhere")));
  EXPECT_FALSE(Exists(lock + ".making"));
}

}  // namespace
}  // namespace lists
