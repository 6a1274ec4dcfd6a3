/*
 * Puts a new file in an old one's place with POSIX calls. ResolveLinks comes first, since a rename
 * replaces a link itself and not the file it leads to. NewFile is then created, written, synced
 * and closed, LinkOrCopy can keep the old file under a second name, RenameOver swaps the new one
 * in, and SyncDirectory puts that on disk. The order matters: a rename before the sync could,
 * after a crash, leave the name on a file whose bytes never reached the disk.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/file_replace.h"
#include "platform/write_posix.h"
#include "text/trouble.h"

namespace platform {

namespace {

constexpr int kMostLinks = 40;  // as the system's own limit for a path

std::error_code LastError() { return text::SystemError(errno); }

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

bool NoHardLinks(int error) {
  // These say that no hard link can be had here, such as EXDEV for two file systems or EMLINK for
  // a file with too many names. EEXIST is not among them, so a taken name is reported and not
  // copied to.
  return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK ||
         error == ENOSYS || error == EXDEV;
}

// A copy of the file at from as the new file to, with from's mode, on disk.
std::error_code CopyFile(const std::string& from, const std::string& to) {
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return LastError();
  struct stat old;
  const mode_t mode = fstat(in, &old) == 0 ? (old.st_mode & 07777) : 0600;
  // O_EXCL fails where to is taken, so a copy never writes over a file. Until fchmod below, only
  // this user can open it.
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    const std::error_code error = LastError();
    close(in);
    return error;
  }
  // The mode is set apart from open, which would take the umask off it: 0666 under 022 would end
  // as 0644. From here error keeps the first failure, and the loop runs only while there is none.
  int error = fchmod(out, mode) == 0 ? 0 : errno;
  char buffer[64 * 1024];
  while (error == 0) {
    const ssize_t count = read(in, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) error = errno;
    // Zero is the end of the file and below zero a failure; error already tells them apart.
    if (count <= 0) break;
    error = WriteFully(out, buffer, static_cast<size_t>(count));
  }
  if (error == 0 && fsync(out) != 0) error = errno;
  close(in);
  // A write may fail only as the file is closed, so this counts as well, but it does not hide an
  // earlier error.
  if (close(out) != 0 && error == 0) error = errno;
  // Half a copy must not stay under the name. The file is this call's own, as O_EXCL let it be
  // made.
  if (error != 0) unlink(to.c_str());
  return error != 0 ? text::SystemError(error) : std::error_code();
}

}  // namespace

FileLook LookAt(const std::string& path) {
  FileLook look;
  struct stat status;
  // A link that leads nowhere gives ENOENT too and so counts as missing.
  if (stat(path.c_str(), &status) == 0) {
    look.kind = S_ISREG(status.st_mode) ? FileKind::kRegular : FileKind::kOther;
  } else if (errno != ENOENT) {
    look.error = LastError();
  }
  return look;
}

std::string DirectoryOf(const std::string& path) {
  const std::string parent = std::filesystem::path(path).parent_path().string();
  // "lists/list" is in "lists", "/list" in "/"; "list" has no parent part, and "." stands for it.
  return parent.empty() ? "." : parent;
}

std::string NameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

std::string InDirectory(const std::string& directory, const std::string& name) {
  // The name must be relative: an absolute one would take the place of the directory.
  return (std::filesystem::path(directory) / name).string();
}

NewFile::~NewFile() {
  if (handle_ >= 0) close(Descriptor(handle_));
}

std::error_code NewFile::Create(const std::string& directory, const std::string& prefix) {
  std::string pattern = InDirectory(directory, prefix + "XXXXXX");
  // mkstemp writes the characters it chose over the six X, so pattern is the file's real name
  // afterwards.
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return LastError();
  // A program this process starts must not inherit the open file.
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  handle_ = fd;
  path_ = pattern;
  return {};
}

std::error_code NewFile::TakeRightsOf(const std::string& old) {
  if (!old.empty()) return {};  // 0600 from mkstemp, until KeepAccess
  // As in NewFileMode, the mask can be read only by setting it: 022 gives the file 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return fchmod(Descriptor(handle_), 0666 & ~mask) == 0 ? std::error_code() : LastError();
}

std::error_code NewFile::Write(std::string_view bytes) {
  const int error = WriteFully(Descriptor(handle_), bytes.data(), bytes.size());
  return error != 0 ? text::SystemError(error) : std::error_code();
}

std::error_code NewFile::Sync() {
  return fsync(Descriptor(handle_)) == 0 ? std::error_code() : LastError();
}

std::error_code NewFile::Close() {
  const int fd = Descriptor(handle_);
  // Forgotten before the close, even one that fails: the destructor would otherwise close the
  // number again, which may by then belong to another file.
  handle_ = -1;
  return close(fd) == 0 ? std::error_code() : LastError();
}

std::error_code LinkOrCopy(const std::string& from, const std::string& to) {
  if (link(from.c_str(), to.c_str()) == 0) return {};
  if (NoHardLinks(errno)) return CopyFile(from, to);
  return LastError();
}

std::error_code RenameOver(const std::string& from, const std::string& to) {
  return rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
}

std::error_code SyncDirectory(const std::string& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return LastError();
  // Some file systems cannot sync a directory (EINVAL); there the rename is as safe as it gets.
  const std::error_code error = fsync(fd) == 0 || errno == EINVAL ? std::error_code() : LastError();
  // error was taken before this, as close may change errno.
  close(fd);
  return error;
}

void RemoveFile(const std::string& path) { unlink(path.c_str()); }

namespace {

// The kernel's rule for protected_symlinks: a link is followed in a sticky folder that anyone
// may write only when it is the follower's own or the folder owner's.
bool IsPlanted(const std::string& link, const struct stat& status) {
  // One's own link is followed whatever its folder is.
  if (status.st_uid == geteuid()) return false;
  struct stat folder;
  if (stat(DirectoryOf(link).c_str(), &folder) != 0) return false;
  // Both bits are needed: a folder of mode 1777 has them, one of 0755 or 0777 does not.
  constexpr mode_t kAnyoneInSticky = S_ISVTX | S_IWOTH;
  return (folder.st_mode & kAnyoneInSticky) == kAnyoneInSticky && status.st_uid != folder.st_uid;
}

}  // namespace

ResolvedPath ResolveLinks(const std::string& path) {
  ResolvedPath resolved;
  std::string current = path;
  for (int hops = 0; hops < kMostLinks; ++hops) {
    struct stat status;
    // A name that cannot be looked at ends the walk like a plain file does, since the file need
    // not exist yet.
    if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      resolved.path = current;
      return resolved;
    }
    if (IsPlanted(current, status)) {
      resolved.failed_at = current;
      resolved.error = text::SystemError(EACCES);
      resolved.planted = true;
      return resolved;
    }
    // st_size is the length of the link's text, but some file systems give 0 there. The byte more
    // shows a text that grew meanwhile: for 5 bytes there is room for 6, and a result of 6 may
    // have been cut, so it is refused.
    std::vector<char> target(static_cast<size_t>(status.st_size > 0 ? status.st_size : PATH_MAX) +
                             1);
    const ssize_t length = readlink(current.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<size_t>(length) >= target.size()) {
      resolved.failed_at = current;
      resolved.error = text::SystemError(length < 0 ? errno : ENAMETOOLONG);
      return resolved;
    }
    // readlink writes no zero byte at the end, so the length has to be given.
    const std::string next(target.data(), static_cast<size_t>(length));
    // A relative link counts from the folder it lies in: "/a/list" holding "b/new" leads to
    // "/a/b/new".
    current = next[0] == '/' ? next : InDirectory(DirectoryOf(current), next);
  }
  // Links still led on after kMostLinks steps, as they do in a circle, so the path as given is
  // named.
  resolved.failed_at = path;
  resolved.error = text::SystemError(ELOOP);
  return resolved;
}

unsigned long ProcessNumber() { return static_cast<unsigned long>(getpid()); }

NameRoom NameRoomIn(const std::string& folder) {
  NameRoom room;
  errno = 0;
  const long most = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  // -1 stands for an error or for no limit; 255 stays for both.
  if (most > 0) room.most = static_cast<size_t>(most);
  return room;
}

}  // namespace platform
