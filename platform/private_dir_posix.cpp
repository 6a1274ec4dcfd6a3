/*
 * Makes, reopens, fills and clears private folders and files through POSIX calls. MakeIn and
 * OpenMade hold a folder by descriptor until Close, and Names, RemoveName, Create and Open work
 * through that descriptor, so they reach the same folder even if its path has come to lead
 * elsewhere. PathOf, StillAtPath and RemoveFolder go by the stored path instead. The free
 * functions choose base folders, judge who may write in them, and open single files. Failures
 * travel as errno values in the generic category.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/private_dir.h"

namespace platform {

namespace {

std::error_code Error(int error) { return {error, std::generic_category()}; }

// Unset and empty variables both give an empty string, so callers need one test for the two.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Takes over fd: on failure it is closed here, so a caller must not close it after this call. On
// success error is left untouched.
std::FILE* Stream(int fd, const char* mode, std::error_code& error) {
  std::FILE* file = fdopen(fd, mode);
  if (file == nullptr) {
    error = Error(errno);
    close(fd);
  }
  return file;
}

}  // namespace

// Parent "/tmp" and prefix "x-" give "/tmp/x-XXXXXX"; mkdtemp writes the name it chose over the
// X's, so pattern then holds the real path.
std::error_code OwnFolder::MakeIn(const std::string& parent, const std::string& prefix) {
  Close();
  std::string pattern = parent + "/" + prefix + "XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return Error(errno);
  const int folder = open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat status;
  if (folder < 0 || fstat(folder, &status) != 0) {
    // Kept first, because close and rmdir may change errno.
    const int error = errno;
    if (folder >= 0) close(folder);
    rmdir(pattern.c_str());
    return Error(error);
  }
  path_ = pattern;
  handle_ = folder;
  device_ = static_cast<uint64_t>(status.st_dev);
  inode_ = static_cast<uint64_t>(status.st_ino);
  return {};
}

std::error_code OwnFolder::OpenMade(const std::string& path) {
  Close();
  const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return Error(errno);
  struct stat status;
  // The checks ask the opened descriptor, not the path, so they judge the very folder that is then
  // held. Mode 0700 & 077 is 0 and passes; 0750 & 077 is 050 and is refused.
  if (fstat(folder, &status) != 0 || status.st_uid != geteuid() || (status.st_mode & 077) != 0) {
    close(folder);
    return Error(EACCES);
  }
  path_ = path;
  handle_ = folder;
  device_ = static_cast<uint64_t>(status.st_dev);
  inode_ = static_cast<uint64_t>(status.st_ino);
  return {};
}

std::string OwnFolder::PathOf(const std::string& name) const { return path_ + "/" + name; }

bool OwnFolder::StillAtPath() const {
  struct stat named;
  return lstat(path_.c_str(), &named) == 0 && S_ISDIR(named.st_mode) &&
         static_cast<uint64_t>(named.st_dev) == device_ &&
         static_cast<uint64_t>(named.st_ino) == inode_;
}

std::vector<std::string> OwnFolder::Names() const {
  std::vector<std::string> names;
  const int listing = dup(static_cast<int>(handle_));
  DIR* entries = listing >= 0 ? fdopendir(listing) : nullptr;
  if (entries == nullptr) {
    // fdopendir owns the descriptor only once it succeeds. The empty result of a failure looks the
    // same as that of an empty folder.
    if (listing >= 0) close(listing);
    return names;
  }
  while (const dirent* entry = readdir(entries)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(entries);
  return names;
}

void OwnFolder::RemoveName(const std::string& name) {
  const int folder = static_cast<int>(handle_);
  // Linux answers EISDIR when a folder is unlinked as a file; the second call then removes it only
  // if it is empty. Failures are not reported.
  if (unlinkat(folder, name.c_str(), 0) != 0 && errno == EISDIR) {
    unlinkat(folder, name.c_str(), AT_REMOVEDIR);
  }
}

void OwnFolder::RemoveFolder() {
  if (handle_ < 0) return;
  // rmdir goes by name, so the name is first compared with the device and inode noted at opening.
  // Whether or not it is removed, the descriptor is closed.
  if (StillAtPath()) rmdir(path_.c_str());
  Close();
}

std::FILE* OwnFolder::Create(const std::string& name, std::error_code& error) {
  // O_EXCL makes an existing name fail with EEXIST, so nothing already there is opened or
  // truncated.
  const int fd = openat(static_cast<int>(handle_), name.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = Error(errno);
    return nullptr;
  }
  return Stream(fd, "wb", error);
}

OwnFolder::Found OwnFolder::Open(const std::string& name) {
  Found found;
  // Without O_NONBLOCK, opening a FIFO that has no writer would wait here before its type could be
  // seen.
  const int fd = openat(static_cast<int>(handle_), name.c_str(),
                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // O_NOFOLLOW reports a symbolic link as ELOOP; that is a finding for the caller, not an error.
    if (errno == ELOOP) {
      found.link = true;
    } else {
      found.error = Error(errno);
    }
    return found;
  }
  struct stat status;
  if (fstat(fd, &status) != 0) {
    found.error = Error(errno);
    close(fd);
    return found;
  }
  found.regular = S_ISREG(status.st_mode);
  found.mine = status.st_uid == geteuid();
  if (!found.regular) {
    close(fd);
    return found;
  }
  // The flag was needed only for opening; the stream gets an ordinary blocking descriptor.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  found.file = Stream(fd, "rb", found.error);
  return found;
}

// May be called again at no cost. path_, device_ and inode_ keep their old values; handle_ alone
// tells whether a folder is held.
void OwnFolder::Close() {
  if (handle_ < 0) return;
  close(static_cast<int>(handle_));
  handle_ = -1;
}

FileLock LockOpenFile(std::FILE* file) {
  if (flock(fileno(file), LOCK_EX | LOCK_NB) == 0) return FileLock::kTaken;
  return errno == EWOULDBLOCK || errno == EINTR ? FileLock::kHeld : FileLock::kNoLocks;
}

bool NobodyElseWrites(const std::string& folder) {
  char real[PATH_MAX];
  // Links are resolved first, so the walk upwards goes through the folders that really hold this
  // one.
  if (realpath(folder.c_str(), real) == nullptr) return false;
  std::string path = real;
  for (;;) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return false;
    const bool mine = status.st_uid == geteuid();
    const bool system = status.st_uid == 0;
    const bool others_write = (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    if (!mine && !system) return false;
    // A root-owned /tmp of mode 1777 passes, since the sticky bit keeps users from renaming or
    // removing each other's names. A folder of this user's with mode 0775 fails.
    if (others_write && !(system && (status.st_mode & S_ISVTX) != 0)) return false;
    if (path == "/") return true;
    const size_t slash = path.find_last_of('/');
    // "/home/a" becomes "/home"; then the slash is at 0 and the path becomes "/", where the loop
    // ends.
    path = slash == 0 ? "/" : path.substr(0, slash);
  }
}

std::string TemporaryFolder() {
  std::string parent = Environment("TMPDIR");
  if (parent.empty()) parent = "/tmp";
  while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
  return parent;
}

std::optional<std::string> StateHome(std::error_code& error) {
  const std::string base = Environment("XDG_STATE_HOME");
  // A relative one is to be ignored, as the base directory rules say.
  if (!base.empty() && base[0] == '/') return base;
  const std::string home = Environment("HOME");
  // A relative HOME would make the result depend on the working directory, so it counts as
  // missing.
  if (home.empty() || home[0] != '/') {
    error = Error(ENOENT);
    return std::nullopt;
  }
  return home + "/.local/state";
}

std::error_code MakeFolders(const std::string& folder) {
  // Each prefix that ends before a slash or at the end is made in turn: "/a/b" gives "/a" at 2 and
  // "/a/b" at 4.
  for (size_t end = 1; end <= folder.size(); ++end) {
    if (end < folder.size() && folder[end] != '/') continue;
    const std::string part = folder.substr(0, end);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return Error(errno);
  }
  // EEXIST above may have meant a file of that name, so the type of the last part is checked here.
  struct stat status;
  if (stat(folder.c_str(), &status) != 0) return Error(errno);
  if (!S_ISDIR(status.st_mode)) return Error(ENOTDIR);
  return {};
}

std::FILE* OpenScratchFile(std::error_code& error) {
  const std::string parent = TemporaryFolder();
  int fd = open(parent.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) {
    std::string folder = parent + "/pripomen-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) {
      error = Error(errno);
      return nullptr;
    }
    const std::string name = folder + "/scratch";
    fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const int failure = errno;
    // The open descriptor keeps the file alive without its name. Both removals also run when the
    // open failed, so the folder does not stay behind.
    unlink(name.c_str());
    rmdir(folder.c_str());
    if (fd < 0) {
      error = Error(failure);
      return nullptr;
    }
  }
  return Stream(fd, "w+b", error);
}

std::FILE* CreatePrivateFile(const std::string& path, std::error_code& error) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = Error(errno);
    return nullptr;
  }
  return Stream(fd, "wb", error);
}

}  // namespace platform
