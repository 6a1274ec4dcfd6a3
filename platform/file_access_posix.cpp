/*
 * Reads and sets a file's owner, mode and extended attributes with POSIX calls: by path for a file
 * that is only looked at, by descriptor for one that is changed. The calls by path are the "l"
 * forms, so a link is described itself, not what it leads to. ChangedFile::Open has to succeed
 * before the other methods are of use, as they act on the descriptor it stored, which the
 * destructor closes.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/file_access.h"

namespace platform {

namespace {

std::error_code Error(int error) { return {error, std::generic_category()}; }

// The mask drops the file's type: a st_mode of 0100444 gives the mode 0444 and, with no owner's
// write bit, read_only.
FileRights RightsIn(const struct stat& status) {
  FileRights rights;
  rights.owner = status.st_uid;
  rights.group = status.st_gid;
  rights.mode = status.st_mode & 07777;
  rights.read_only = (status.st_mode & S_IWUSR) == 0;
  return rights;
}

}  // namespace

FileRights RightsOf(const std::string& path) {
  struct stat status;
  if (lstat(path.c_str(), &status) != 0) {
    FileRights none;
    none.error = Error(errno);
    return none;
  }
  return RightsIn(status);
}

unsigned NewFileMode() {
  // umask tells the old mask only while it sets a new one, so the mask is put back at once. A mask
  // of 022 gives 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

ChangedFile::~ChangedFile() {
  if (handle_ >= 0) close(static_cast<int>(handle_));
}

std::error_code ChangedFile::Open(const std::string& path) {
  // With O_NOFOLLOW a link as the last part of the path fails here. Reading is enough, since
  // fchown and fchmod ask who owns the file, not how it was opened.
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return Error(errno);
  path_ = path;
  handle_ = fd;
  return {};
}

FileRights ChangedFile::Rights() const {
  struct stat status;
  if (fstat(static_cast<int>(handle_), &status) != 0) {
    FileRights none;
    none.error = Error(errno);
    return none;
  }
  return RightsIn(status);
}

// A change of owner or group may clear set-user-ID and set-group-ID, so a mode that has them must
// be given after this.
std::error_code ChangedFile::GiveOwner(uint32_t owner, uint32_t group) {
  return fchown(static_cast<int>(handle_), static_cast<uid_t>(owner), static_cast<gid_t>(group)) ==
                 0
             ? std::error_code()
             : Error(errno);
}

std::error_code ChangedFile::GiveMode(unsigned mode) {
  return fchmod(static_cast<int>(handle_), static_cast<mode_t>(mode)) == 0 ? std::error_code()
                                                                           : Error(errno);
}

bool ChangedFile::Attribute(const std::string& name, std::string& value) const {
  const int fd = static_cast<int>(handle_);
  // Asked with no room, the call tells only the value's length; the second call fetches the value.
  const ssize_t size = fgetxattr(fd, name.c_str(), nullptr, 0);
  if (size < 0) return false;
  value.assign(static_cast<size_t>(size), '\0');
  const ssize_t got = fgetxattr(fd, name.c_str(), &value[0], value.size());
  if (got < 0) return false;
  // The value may have shrunk between the two calls; without this, zero bytes would trail it.
  value.resize(static_cast<size_t>(got));
  return true;
}

std::error_code ChangedFile::GiveAttribute(const std::string& name, const std::string& value) {
  return fsetxattr(static_cast<int>(handle_), name.c_str(), value.data(), value.size(), 0) == 0
             ? std::error_code()
             : Error(errno);
}

std::vector<std::string> AttributeNames(const std::string& path) {
  std::vector<std::string> names;
  const ssize_t size = llistxattr(path.c_str(), nullptr, 0);
  // No attributes and a list that cannot be read look alike to the caller: both give no names.
  if (size <= 0) return names;
  std::vector<char> list(static_cast<size_t>(size));
  const ssize_t got = llistxattr(path.c_str(), list.data(), list.size());
  if (got <= 0) return names;
  // The names stand one after another, each ended by a zero byte: in "user.a\0user.b\0" at goes 0,
  // 7, 14, and 14 ends the loop.
  for (size_t at = 0; at < static_cast<size_t>(got);) {
    const std::string name(list.data() + at);
    at += name.size() + 1;
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

bool AttributeOf(const std::string& path, const std::string& name, std::string& value) {
  const ssize_t size = lgetxattr(path.c_str(), name.c_str(), nullptr, 0);
  if (size < 0) return false;
  value.assign(static_cast<size_t>(size), '\0');
  const ssize_t got = lgetxattr(path.c_str(), name.c_str(), &value[0], value.size());
  if (got < 0) return false;
  value.resize(static_cast<size_t>(got));
  return true;
}

}  // namespace platform
