#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "lists/output.h"
#include "lists/safe_write.h"
#include "lists/trouble.h"
#include "lists/write_steps.h"
#include "platform/posix_write.h"

namespace lists {

namespace {

constexpr int kMostLinks = 40;  // as the system's own limit for a path

std::string DirectoryOf(const std::string& path) {
  const std::string parent = std::filesystem::path(path).parent_path().string();
  return parent.empty() ? "." : parent;
}

std::string NameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

void WriteAll(int fd, const std::string& bytes) {
  if (const int error = platform::WriteFully(fd, bytes.data(), bytes.size())) throw error;
}

// A new file in directory named after name, made with O_EXCL so that nothing else is ever
// written over; its path goes to path.
int MakeTemporary(const std::string& directory, const std::string& name, std::string& path) {
  std::string pattern = JoinPath(directory, "." + name + ".XXXXXX");
  const int fd = mkstemp(pattern.data());
  if (fd >= 0) {
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    path = pattern;
  }
  return fd;
}

bool NoHardLinks(int error) {
  return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK ||
         error == ENOSYS || error == EXDEV;
}

// A copy of the file at from as a new file in directory, on disk; for file systems without hard
// links.
std::string CopyToTemporary(const std::string& from, const std::string& directory,
                            const std::string& name, mode_t mode) {
  const std::string bytes = ReadInput(from);
  std::string path;
  const int fd = MakeTemporary(directory, name, path);
  if (fd < 0) throw errno;
  try {
    fchmod(fd, mode);
    WriteAll(fd, bytes);
    if (fsync(fd) != 0) throw errno;
  } catch (int error) {
    close(fd);
    unlink(path.c_str());
    throw error;
  }
  if (close(fd) != 0) {
    const int error = errno;
    unlink(path.c_str());
    throw error;
  }
  return path;
}

}  // namespace

std::string FollowLinks(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < kMostLinks; ++hops) {
    struct stat status;
    if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
    std::vector<char> target(static_cast<size_t>(status.st_size > 0 ? status.st_size : PATH_MAX) + 1);
    const ssize_t length = readlink(current.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<size_t>(length) >= target.size()) {
      throw Trouble(current + ": " + SystemReason(length < 0 ? errno : ENAMETOOLONG));
    }
    const std::string next(target.data(), static_cast<size_t>(length));
    current = next[0] == '/' ? next : JoinPath(DirectoryOf(current), next);
  }
  throw Trouble(path + ": " + SystemReason(ELOOP));
}

PendingList::PendingList(const std::string& path, const std::string& bytes) : shown_(path) {
  target_ = FollowLinks(path);
  directory_ = DirectoryOf(target_);
  struct stat old;
  mode_t mode = 0;
  if (stat(target_.c_str(), &old) == 0) {
    if (!S_ISREG(old.st_mode)) throw Trouble(path + ": not a regular file");
    replaces_ = true;
    mode = old.st_mode & 07777;
  } else if (errno == ENOENT) {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  } else {
    throw Trouble(path + ": " + SystemReason(errno));
  }

  const int fd = MakeTemporary(directory_, NameOf(target_), temporary_);
  if (fd < 0) {
    throw Trouble("cannot write a new list in " + directory_ + ": " + SystemReason(errno));
  }
  ReachedStep("created");
  try {
    // The old list's owner and group, where this user may give them; its mode in any case.
    if (replaces_) {
      const bool owned = fchown(fd, old.st_uid, old.st_gid) == 0 ||
                         fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
      static_cast<void>(owned);  // else the new list is this user's, as any new file is
    }
    if (fchmod(fd, mode) != 0) throw errno;
    WriteAll(fd, bytes);
    ReachedStep("written");
    if (fsync(fd) != 0) throw errno;
  } catch (int error) {
    // The new file goes at once, and the list it was for is named: the new file's name means
    // nothing to the user (a file too large, a disk full).
    close(fd);
    unlink(temporary_.c_str());
    throw Trouble(JoinPath(directory_, NameOf(target_)) + ": " + SystemReason(error));
  }
  if (close(fd) != 0) {
    const int error = errno;
    unlink(temporary_.c_str());
    throw Trouble(JoinPath(directory_, NameOf(target_)) + ": " + SystemReason(error));
  }
  ReachedStep("synced");
}

PendingList::~PendingList() {
  if (!committed_ && !temporary_.empty()) unlink(temporary_.c_str());
}

void PendingList::Commit() {
  if (replaces_) {
    // The old list is kept under a name of its own first, then that name is renamed to LIST~,
    // so an old LIST~ is replaced at once too.
    const std::string backup = target_ + "~";
    std::string kept;
    for (unsigned attempt = 0; kept.empty(); ++attempt) {
      const std::string name = JoinPath(directory_, "." + NameOf(target_) + "~." +
                                                        std::to_string(getpid()) + "." +
                                                        std::to_string(attempt));
      if (link(target_.c_str(), name.c_str()) == 0) {
        kept = name;
      } else if (errno == EEXIST && attempt < 100) {
        continue;
      } else if (NoHardLinks(errno)) {
        try {
          struct stat old;
          const mode_t mode = stat(target_.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0600;
          kept = CopyToTemporary(target_, directory_, NameOf(backup), mode);
        } catch (int error) {
          throw Trouble("cannot keep the old list as " + backup + ": " + SystemReason(error));
        }
      } else {
        throw Trouble("cannot keep the old list as " + backup + ": " + SystemReason(errno));
      }
    }
    if (rename(kept.c_str(), backup.c_str()) != 0) {
      const int error = errno;
      unlink(kept.c_str());
      throw Trouble("cannot keep the old list as " + backup + ": " + SystemReason(error));
    }
    ReachedStep("kept");
  }
  if (rename(temporary_.c_str(), target_.c_str()) != 0) {
    throw Trouble(shown_ + ": " + SystemReason(errno));
  }
  committed_ = true;
  ReachedStep("renamed");
  // The rename itself is on disk only once the directory is.
  const int directory = open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Some file systems cannot sync a directory (EINVAL); there the rename is as safe as it gets.
  if (directory < 0 || (fsync(directory) != 0 && errno != EINVAL)) {
    const int error = errno;
    if (directory >= 0) close(directory);
    throw Trouble(shown_ + ": the new list is in place, but may not be on disk yet: " +
                  SystemReason(error));
  }
  close(directory);
  ReachedStep("done");
}

}  // namespace lists
