/*
 * Works on one descriptor kept in handle_: Create or Open sets it, TryLock, Write, Head and IsAt
 * use it, and Close gives it up. Both openers close the earlier file first, so an object carries
 * one file at a time. Write needs a file from Create, since Open opens to read only. Outcomes a
 * caller must tell apart get their own enum value or std::errc; other failures come back as errno
 * in the generic category.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <string>

#include "platform/lock_file.h"
#include "platform/write_posix.h"

namespace platform {

namespace {

std::error_code Error(int error) { return {error, std::generic_category()}; }

bool NoFlock(int error) {
  return error == ENOLCK || error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP ||
         error == ENOSYS;
}

// EMLINK and EXDEV count too, so a caller of LinkNew gets one answer wherever this link cannot be
// made.
bool NoHardLinks(int error) {
  return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK ||
         error == ENOSYS || error == EXDEV;
}

}  // namespace

bool ProcessEnded(uint64_t pid) {
  // kill would take 0 as the caller's own process group, and a number past INT32_MAX could turn
  // negative as a pid_t, which also means a group.
  if (pid == 0 || pid > static_cast<uint64_t>(INT32_MAX)) return true;
  // Signal 0 checks without sending. EPERM means the process runs under another user, so ESRCH
  // alone counts as ended.
  return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

std::error_code LockFile::Create(const std::string& path, unsigned mode) {
  Close();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return Error(errno);
  // The umask cuts open's mode but not fchmod's: 0666 under umask 022 stays 0666.
  if (fchmod(fd, static_cast<mode_t>(mode & 0777)) != 0) {
    // Kept first, as unlink and close may change errno.
    const int error = errno;
    unlink(path.c_str());
    close(fd);
    return Error(error);
  }
  handle_ = fd;
  return {};
}

LockFile::Opened LockFile::Open(const std::string& path, std::error_code& error) {
  Close();
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return Opened::kMissing;
    if (errno == ELOOP) return Opened::kLink;
    // A device may refuse to be opened at all; it is no lock all the same.
    struct stat named;
    if (lstat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) return Opened::kOther;
    error = Error(errno);
    return Opened::kFailed;
  }
  struct stat status;
  // Asked of the descriptor, not the name, so the answer holds for the file opened even if the
  // name has changed hands.
  if (fstat(fd, &status) != 0) {
    error = Error(errno);
    close(fd);
    return Opened::kFailed;
  }
  if (!S_ISREG(status.st_mode)) {
    close(fd);
    return Opened::kOther;
  }
  handle_ = fd;
  return Opened::kFile;
}

LockFile::Locked LockFile::TryLock(std::error_code& error) {
  const int fd = static_cast<int>(handle_);
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return Locked::kHeld;
    if (NoFlock(errno)) return Locked::kNoLocks;
    error = Error(errno);
    return Locked::kFailed;
  }
  return Locked::kTaken;
}

std::error_code LockFile::Write(const std::string& bytes) {
  const int error = WriteFully(static_cast<int>(handle_), bytes.data(), bytes.size());
  return error != 0 ? Error(error) : std::error_code();
}

std::string LockFile::Head(size_t size) {
  std::string bytes(size, '\0');
  // pread leaves the file offset alone; a failure's -1 becomes an empty string.
  const ssize_t count = pread(static_cast<int>(handle_), &bytes[0], size, 0);
  bytes.resize(count > 0 ? static_cast<size_t>(count) : 0);
  return bytes;
}

bool LockFile::IsAt(const std::string& path) const {
  struct stat opened;
  struct stat named;
  // Device and inode together identify a file; lstat makes a link at path count as itself, not its
  // target.
  return fstat(static_cast<int>(handle_), &opened) == 0 && lstat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

void LockFile::Close() {
  if (handle_ == kNone) return;
  close(static_cast<int>(handle_));
  handle_ = kNone;
}

std::error_code LinkNew(const std::string& from, const std::string& to) {
  if (link(from.c_str(), to.c_str()) == 0) return {};
  if (errno == EEXIST) return std::make_error_code(std::errc::file_exists);
  if (NoHardLinks(errno)) return std::make_error_code(std::errc::operation_not_supported);
  return Error(errno);
}

std::error_code RemoveName(const std::string& path) {
  return unlink(path.c_str()) == 0 || errno == ENOENT ? std::error_code() : Error(errno);
}

void PauseBriefly() {
  struct timespec pause = {0, 20 * 1000 * 1000};
  // nanosleep writes the time left back into pause, so an interrupted wait goes on for the rest of
  // its 20 ms.
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

}  // namespace platform
