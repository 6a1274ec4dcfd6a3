/*
 * Runs ListLock against real files and real child processes: taking, refusing, taking over and
 * failing. Each case works in its own FixtureDir, and the lock's state is judged both by what Take
 * returns and by what is left on disk. Forked children supply process numbers that have ended, or
 * hold a lock until they are killed.
 */
#include "platform/list_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/fixture_dir.h"

namespace platform {
namespace {

// The number of a process that has ended and been waited for.
pid_t EndedProcess() {
  // The child leaves by _exit, so none of the test program's exit handlers run twice. Waiting for
  // it matters: an unreaped child still answers kill(pid, 0) and would count as running.
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

bool Exists(const std::string& path) {
  struct stat status;
  // lstat, so that a link counts as itself even when its target is missing.
  return lstat(path.c_str(), &status) == 0;
}

TEST(ListLock, HoldsTheNumberAndGoesWhenReleased) {
  FixtureDir dir;
  const std::string lock = dir.At("vyroci.txt.lock");
  {
    ListLock held;
    ASSERT_EQ(ListLock::State::kHeld, held.Take(lock));
    EXPECT_TRUE(held.held());
    EXPECT_EQ(std::to_string(getpid()) + "\n", ReadFileBytes(lock));
    // Another taker, even in this process, finds it held and by whom.
    ListLock second;
    // An flock belongs to the open file, not the process, so the second open in this process is
    // refused too.
    EXPECT_EQ(ListLock::State::kBusy, second.Take(lock));
    EXPECT_EQ(static_cast<uint64_t>(getpid()), second.owner());
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(Exists(lock)) << "a busy taker leaves the holder's lock alone";
  }
  EXPECT_FALSE(Exists(lock)) << "released at the end of its holder";
  ListLock again;
  EXPECT_EQ(ListLock::State::kHeld, again.Take(lock));
  again.Release();
  EXPECT_FALSE(Exists(lock));
}

TEST(ListLock, TakesOverALockWhoseHolderHasEnded) {
  struct Case { std::string content; bool old; const char* why; };
  const Case kCases[] = {
      {std::to_string(EndedProcess()) + "\n", false, "its holder has ended"},
      {"1\n", false, "its number now belongs to another process, which holds no lock"},
      {"", true, "left empty long ago: its maker ended before writing its number"},
      {"junk", true, "no number at all, long ago"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    FixtureDir dir;
    const std::string lock = dir.At("vyroci.txt.lock");
    dir.Write("vyroci.txt.lock", c.content);
    if (c.old) {
      // Both times are set to 1000000000 seconds, in 2001, far beyond the 10 seconds an empty lock
      // is allowed.
      const struct timeval long_ago[2] = {{1000000000, 0}, {1000000000, 0}};
      ASSERT_EQ(0, utimes(lock.c_str(), long_ago));
    }
    ListLock taker;
    ASSERT_EQ(ListLock::State::kHeld, taker.Take(lock));
    EXPECT_EQ(std::to_string(getpid()) + "\n", ReadFileBytes(lock));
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
    const char answer = held.Take(lock) == ListLock::State::kHeld ? 'y' : 'n';
    // The byte tells the parent that Take is over; the child then sleeps with the lock held until
    // it is killed.
    if (write(ready[1], &answer, 1) != 1) _exit(1);
    for (;;) pause();
  }
  // With the parent's write end closed, a child that dies early makes the read return 0 instead of
  // blocking.
  close(ready[1]);
  char answer = 0;
  ASSERT_EQ(1, read(ready[0], &answer, 1));
  close(ready[0]);
  ASSERT_EQ('y', answer);

  ListLock taker;
  EXPECT_EQ(ListLock::State::kBusy, taker.Take(lock));
  EXPECT_EQ(static_cast<uint64_t>(holder), taker.owner());
  EXPECT_FALSE(ProcessEnded(static_cast<uint64_t>(holder)));

  // Killed, it leaves its lock behind, which the next writer takes over.
  kill(holder, SIGKILL);
  // Until it is reaped the killed child keeps its number, and ProcessEnded would say false.
  waitpid(holder, nullptr, 0);
  EXPECT_TRUE(Exists(lock));
  EXPECT_TRUE(ProcessEnded(static_cast<uint64_t>(holder)));
  EXPECT_EQ(ListLock::State::kHeld, taker.Take(lock));
  EXPECT_EQ(std::to_string(getpid()) + "\n", ReadFileBytes(lock));
}

TEST(ListLock, WaitsForTheNumberOfALockJustMade) {
  FixtureDir dir;
  const std::string lock = dir.At("vyroci.txt.lock");
  dir.Write("vyroci.txt.lock", "");  // as its maker leaves it for a moment
  ListLock taker;
  // Nobody holds an flock on this file, so Take looks 100 times, 20 ms apart: about 2 seconds,
  // short of the 10 that would make it stale.
  EXPECT_EQ(ListLock::State::kBusy, taker.Take(lock));
  EXPECT_EQ(0u, taker.owner());
  EXPECT_TRUE(Exists(lock)) << "a lock being made is never taken from its maker";
}

TEST(ListLock, FailsWhereNoLockCanBeMade) {
  FixtureDir dir;
  ListLock taker;
  EXPECT_EQ(ListLock::State::kFailed, taker.Take(dir.At("missing/vyroci.txt.lock")));
  EXPECT_EQ(std::errc::no_such_file_or_directory, taker.error());
  // A link where the lock would be is never followed.
  ASSERT_EQ(0, symlink(dir.At("elsewhere").c_str(), dir.At("vyroci.txt.lock").c_str()));
  // The exclusive open finds the link's name taken, and the second open refuses to follow it, so
  // Take fails without making the target.
  EXPECT_NE(ListLock::State::kHeld, taker.Take(dir.At("vyroci.txt.lock")));
  EXPECT_FALSE(Exists(dir.At("elsewhere")));
}

}  // namespace
}  // namespace platform
