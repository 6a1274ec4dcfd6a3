/*
 * Guards the user's text on POSIX systems by making each folder 0700 and each file 0600, and by
 * refusing to open a new file over an existing one. PrivateFolder::Make has to succeed before
 * Create or OpenOwn, since it stores the folder's descriptor and its device and inode numbers.
 * Files are then reached through the descriptor, while the path is compared with those numbers
 * before a copy is read back or the folder removed. Each opened descriptor ends in Stream, which
 * makes it a stdio stream.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/private_dir.h"

namespace platform {

namespace {

std::error_code Error(int error) { return {error, std::generic_category()}; }

// An unset variable and an empty one both come back as "", so callers test only for empty.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Takes over fd: fclose on the result closes it, and it is closed here when no stream can be made.
std::FILE* Stream(int fd, const char* mode, std::error_code& error) {
  std::FILE* file = fdopen(fd, mode);
  if (file == nullptr) {
    error = Error(errno);
    close(fd);
  }
  return file;
}

// Makes folder and any missing folder above it, each 0700.
bool MakeFolders(const std::string& folder, std::error_code& error) {
  // For "/a/b", end stops at 2 and 4, so "/a" is made before "/a/b"; starting at 1 skips the root.
  for (size_t end = 1; end <= folder.size(); ++end) {
    if (end < folder.size() && folder[end] != '/') continue;
    const std::string part = folder.substr(0, end);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = Error(errno);
      return false;
    }
  }
  // EEXIST also comes back for a plain file, so the result is looked at; stat follows links, so a
  // link to a folder will do.
  struct stat status;
  if (stat(folder.c_str(), &status) != 0) {
    error = Error(errno);
    return false;
  }
  if (!S_ISDIR(status.st_mode)) {
    error = Error(ENOTDIR);
    return false;
  }
  return true;
}

// Where temporary folders and files go: $TMPDIR, else /tmp, without a trailing slash.
std::string TemporaryParent() {
  std::string parent = Environment("TMPDIR");
  if (parent.empty()) parent = "/tmp";
  while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
  return parent;
}

}  // namespace

PrivateFolder::~PrivateFolder() {
  // A folder whose Make never succeeded still has -1 here and owns nothing.
  if (handle_ < 0) return;
  const int folder = static_cast<int>(handle_);
  if (!kept_) {
    // Only what lies in the folder made, through its descriptor: a folder renamed into its
    // place is never emptied.
    const int listing = dup(folder);
    // On success fdopendir takes over listing and closedir closes it, which is why a duplicate is
    // used: folder is still needed for unlinkat.
    DIR* entries = listing >= 0 ? fdopendir(listing) : nullptr;
    if (entries != nullptr) {
      while (const dirent* entry = readdir(entries)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        // EISDIR means the entry is a folder, which then goes only if it is empty.
        if (unlinkat(folder, name.c_str(), 0) != 0 && errno == EISDIR) {
          unlinkat(folder, name.c_str(), AT_REMOVEDIR);
        }
      }
      closedir(entries);
    } else if (listing >= 0) {
      close(listing);
    }
    struct stat named;
    // rmdir works by path alone, so the path must first prove to lead to the same device and
    // inode.
    if (lstat(path_.c_str(), &named) == 0 && S_ISDIR(named.st_mode) &&
        static_cast<uint64_t>(named.st_dev) == device_ &&
        static_cast<uint64_t>(named.st_ino) == inode_) {
      rmdir(path_.c_str());
    }
  }
  close(folder);
}

std::error_code PrivateFolder::Make() {
  std::string pattern = TemporaryParent() + "/pripomen-XXXXXX";
  // mkdtemp fills in the X's in place, so from here on pattern is the real path.
  if (mkdtemp(pattern.data()) == nullptr) return Error(errno);
  const int folder = open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat status;
  if (folder < 0 || fstat(folder, &status) != 0) {
    // Saved first, as close and rmdir may change errno.
    const int error = errno;
    if (folder >= 0) close(folder);
    rmdir(pattern.c_str());
    return Error(error);
  }
  // The members are set only once nothing more can fail, so a failed Make leaves the destructor
  // nothing to do.
  path_ = pattern;
  handle_ = folder;
  device_ = static_cast<uint64_t>(status.st_dev);
  inode_ = static_cast<uint64_t>(status.st_ino);
  return {};
}

std::string PrivateFolder::PathOf(const std::string& name) const { return path_ + "/" + name; }

std::FILE* PrivateFolder::Create(const std::string& name, std::error_code& error) {
  // Relative to the descriptor, so the file lands in the folder made even if that was renamed.
  const int fd = openat(static_cast<int>(handle_), name.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = Error(errno);
    return nullptr;
  }
  return Stream(fd, "wb", error);
}

CopyState PrivateFolder::OpenOwn(const std::string& name, std::FILE*& file,
                                 std::error_code& error) {
  file = nullptr;
  // The editor wrote through the folder's path: that path must still lead to this folder.
  struct stat named;
  // lstat, not stat: a link to the folder made would otherwise show the right device and inode.
  if (lstat(path_.c_str(), &named) != 0) {
    if (errno == ENOENT) return CopyState::kReplaced;
    error = Error(errno);
    return CopyState::kFailed;
  }
  if (!S_ISDIR(named.st_mode) || static_cast<uint64_t>(named.st_dev) != device_ ||
      static_cast<uint64_t>(named.st_ino) != inode_) {
    return CopyState::kReplaced;
  }
  // Without O_NONBLOCK, opening a FIFO that has no writer would wait here. The kind of file is
  // checked afterwards on the descriptor, so it is the opened file that is judged.
  const int fd = openat(static_cast<int>(handle_), name.c_str(),
                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // O_NOFOLLOW reports a link in the file's place as ELOOP.
    if (errno == ELOOP) return CopyState::kReplaced;
    error = Error(errno);
    return CopyState::kFailed;
  }
  struct stat status;
  if (fstat(fd, &status) != 0) {
    error = Error(errno);
    close(fd);
    return CopyState::kFailed;
  }
  if (!S_ISREG(status.st_mode) || status.st_uid != geteuid()) {
    close(fd);
    return CopyState::kReplaced;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file = Stream(fd, "rb", error);
  return file != nullptr ? CopyState::kOwn : CopyState::kFailed;
}

std::optional<std::string> StateFolder(bool make, std::error_code& error) {
  std::string base = Environment("XDG_STATE_HOME");
  // A relative one is to be ignored, as the base directory rules say.
  if (base.empty() || base[0] != '/') {
    const std::string home = Environment("HOME");
    if (home.empty() || home[0] != '/') {
      error = Error(ENOENT);
      return std::nullopt;
    }
    base = home + "/.local/state";
  }
  const std::string folder = base + "/pripomen";
  // Without make the path is returned whether or not the folder exists.
  if (make && !MakeFolders(folder, error)) return std::nullopt;
  return folder;
}

std::FILE* OpenScratchFile(std::error_code& error) {
  const std::string parent = TemporaryParent();
  // O_TMPFILE takes the folder, not a file name; any failure leads to the named file below.
  int fd = open(parent.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) {
    std::string folder = parent + "/pripomen-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) {
      error = Error(errno);
      return nullptr;
    }
    const std::string name = folder + "/scratch";
    fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Kept for the report, since the two removals may change errno. They run even when open
    // failed, so the folder does not stay behind; an opened file lives on through fd.
    const int failure = errno;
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
  // O_EXCL also refuses a link at path, even one that leads nowhere.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = Error(errno);
    return nullptr;
  }
  return Stream(fd, "wb", error);
}

}  // namespace platform
