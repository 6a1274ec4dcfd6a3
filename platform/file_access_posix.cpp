#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/access_list.h"
#include "platform/file_access.h"

namespace platform {

namespace {

constexpr mode_t kGroupBits = S_IRWXG;
constexpr mode_t kOtherBits = S_IRWXO;

std::error_code Error(int error) { return {error, std::generic_category()}; }

// A file descriptor closed however the routine ends.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The group bits as other bits would have them, for a group that is now other people.
mode_t NoWiderThanOthers(mode_t mode) {
  return (mode & ~kGroupBits) | (mode & kGroupBits & ((mode & kOtherBits) << 3));
}

bool IsAccessListAttribute(const std::string& name) {
  return name == "system.posix_acl_access" || name == "system.posix_acl_default";
}

// The old file is looked at by its path: its attributes and ACL need no right to read it.
std::vector<std::string> AttributeNames(const std::string& path) {
  std::vector<std::string> names;
  const ssize_t size = llistxattr(path.c_str(), nullptr, 0);
  if (size <= 0) return names;
  std::vector<char> list(static_cast<size_t>(size));
  const ssize_t got = llistxattr(path.c_str(), list.data(), list.size());
  if (got <= 0) return names;
  for (size_t at = 0; at < static_cast<size_t>(got);) {
    const std::string name(list.data() + at);
    at += name.size() + 1;
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

// The attribute's value, of the file at path or of the open file fd; false when it has none.
bool AttributeValue(const std::string& path, int fd, const std::string& name, std::string& value) {
  const auto get = [&](void* to, size_t room) {
    return fd >= 0 ? fgetxattr(fd, name.c_str(), to, room)
                   : lgetxattr(path.c_str(), name.c_str(), to, room);
  };
  const ssize_t size = get(nullptr, 0);
  if (size < 0) return false;
  value.assign(static_cast<size_t>(size), '\0');
  const ssize_t got = get(value.data(), value.size());
  if (got < 0) return false;
  value.resize(static_cast<size_t>(got));
  return true;
}

void CopyAttributes(const std::string& from, int to, AccessKept& kept) {
  for (const std::string& name : AttributeNames(from)) {
    if (IsAccessListAttribute(name)) continue;  // the ACL is given whole, above
    std::string value;
    if (!AttributeValue(from, -1, name, value)) continue;
    std::string present;
    if (AttributeValue("", to, name, present) && present == value) continue;  // a label it has too
    if (fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) {
      if (kept.attributes_lost.empty()) kept.attribute_error = Error(errno);
      kept.attributes_lost.push_back(name);
    }
  }
}

}  // namespace

AccessKept KeepAccess(const std::string& old_path, const std::string& new_path) {
  AccessKept kept;
  const Descriptor to(open(new_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  struct stat old;
  struct stat made;
  if (lstat(old_path.c_str(), &old) != 0 || to.get() < 0 || fstat(to.get(), &made) != 0) {
    kept.error = Error(errno);
    return kept;
  }
  mode_t mode = old.st_mode & 07777;
  if (made.st_uid != old.st_uid || made.st_gid != old.st_gid) {
    if (fchown(to.get(), old.st_uid, old.st_gid) != 0) {
      kept.owner = made.st_uid == old.st_uid;
      kept.group = fchown(to.get(), static_cast<uid_t>(-1), old.st_gid) == 0 ||
                   made.st_gid == old.st_gid;
    }
  }
  if (!kept.owner) mode &= ~static_cast<mode_t>(S_ISUID);
  if (!kept.group) mode = NoWiderThanOthers(mode & ~static_cast<mode_t>(S_ISGID));

  kept.access_list = GiveRights(old_path, to.get(), mode, !kept.group, old.st_mode & kOtherBits,
                                kept.error);
  if (!kept.error) CopyAttributes(old_path, to.get(), kept);
  return kept;
}

}  // namespace platform
