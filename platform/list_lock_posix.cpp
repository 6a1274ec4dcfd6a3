#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/list_lock.h"
#include "platform/write_posix.h"

namespace platform {

namespace {

// A lock file still empty this long after it was made lost its maker between making it and
// writing its number.
constexpr time_t kEmptyLockSeconds = 10;
// How often, and how long apart, a lock held but not yet holding a number is read again.
constexpr int kReadTries = 50;
constexpr long kReadPauseNs = 20 * 1000 * 1000;

void Pause() {
  struct timespec pause = {0, kReadPauseNs};
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

// The process number the lock file holds; 0 when it holds none (yet).
uint64_t ReadOwner(int fd) {
  char text[32];
  const ssize_t count = pread(fd, text, sizeof text, 0);
  uint64_t pid = 0;
  for (ssize_t i = 0; i < count && text[i] >= '0' && text[i] <= '9'; ++i) {
    pid = pid * 10 + static_cast<uint64_t>(text[i] - '0');
  }
  return pid;
}

bool NoFlock(int error) {
  return error == ENOLCK || error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP ||
         error == ENOSYS;
}

}  // namespace

NameRoom NameRoomIn(const std::string& folder) {
  NameRoom room;
  errno = 0;
  const long most = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  if (most > 0) room.most = static_cast<size_t>(most);
  return room;
}

uint64_t CurrentProcess() { return static_cast<uint64_t>(getpid()); }

bool ProcessEnded(uint64_t pid) {
  if (pid == 0 || pid > static_cast<uint64_t>(INT32_MAX)) return true;
  return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

ListLock::State ListLock::Take(const std::string& path) {
  Release();
  path_ = path;
  owner_ = 0;
  error_.clear();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int made = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (made >= 0) {
      // Another taker may hold the flock for a moment, judging the file still empty.
      while (flock(made, LOCK_EX) != 0 && errno == EINTR) {
      }
      const std::string number = std::to_string(CurrentProcess()) + "\n";
      if (const int error = WriteFully(made, number.data(), number.size())) {
        unlink(path.c_str());
        close(made);
        error_.assign(error, std::generic_category());
        return State::kFailed;
      }
      handle_ = made;
      return State::kHeld;
    }
    if (errno != EEXIST) {
      error_.assign(errno, std::generic_category());
      return State::kFailed;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT) continue;  // released meanwhile
      error_.assign(errno, std::generic_category());
      return State::kFailed;
    }
    // Judges of a lock take turns: the one that removes it does so before the next looks.
    bool stale = false;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      struct stat opened;
      struct stat named;
      const bool same = fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 &&
                        opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
      if (!same) {
        close(fd);
        continue;  // replaced since it was opened: look again
      }
      owner_ = ReadOwner(fd);
      // Free of its holder's flock, the lock's holder has ended, unless it is still being made.
      stale = owner_ != 0 || time(nullptr) - opened.st_mtime > kEmptyLockSeconds;
    } else if (NoFlock(errno)) {
      owner_ = ReadOwner(fd);
      stale = owner_ != 0 && ProcessEnded(owner_);
    } else {
      // Held: its number comes a moment after it was made.
      for (int read = 0; read < kReadTries && (owner_ = ReadOwner(fd)) == 0; ++read) Pause();
      close(fd);
      return State::kBusy;
    }
    if (stale) {
      const int removed = unlink(path.c_str()) == 0 ? 0 : errno;
      close(fd);
      if (removed != 0 && removed != ENOENT) {
        error_.assign(removed, std::generic_category());
        return State::kFailed;
      }
      owner_ = 0;
      continue;
    }
    close(fd);
    if (owner_ != 0) return State::kBusy;  // flocks unknown here, and its maker runs
    Pause();  // being made, its maker about to take the flock
  }
  return State::kBusy;
}

void ListLock::Release() {
  if (handle_ == kNone) return;
  // Removed while the flock is still held, so that no judge takes the name's next lock for it.
  unlink(path_.c_str());
  close(static_cast<int>(handle_));
  handle_ = kNone;
}

}  // namespace platform
