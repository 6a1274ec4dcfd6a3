#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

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

// The permission bits of the ACL's first entry of tag, as rwx in the low three bits; 0 for none.
mode_t EntryBits(acl_t acl, acl_tag_t wanted) {
  acl_entry_t entry;
  for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
    acl_tag_t tag;
    if (acl_get_tag_type(entry, &tag) != 0 || tag != wanted) continue;
    acl_permset_t permissions;
    if (acl_get_permset(entry, &permissions) != 0) return 0;
    return (acl_get_perm(permissions, ACL_READ) == 1 ? 4u : 0u) |
           (acl_get_perm(permissions, ACL_WRITE) == 1 ? 2u : 0u) |
           (acl_get_perm(permissions, ACL_EXECUTE) == 1 ? 1u : 0u);
  }
  return 0;
}

// Leaves the owning group's entry no more than bits.
void NarrowGroupEntry(acl_t acl, mode_t bits) {
  acl_entry_t entry;
  for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
    acl_tag_t tag;
    if (acl_get_tag_type(entry, &tag) != 0 || tag != ACL_GROUP_OBJ) continue;
    acl_permset_t permissions;
    if (acl_get_permset(entry, &permissions) != 0) return;
    if ((bits & 4) == 0) acl_delete_perm(permissions, ACL_READ);
    if ((bits & 2) == 0) acl_delete_perm(permissions, ACL_WRITE);
    if ((bits & 1) == 0) acl_delete_perm(permissions, ACL_EXECUTE);
    acl_set_permset(entry, permissions);
  }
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

  acl_t acl = S_ISREG(old.st_mode) ? acl_get_file(old_path.c_str(), ACL_TYPE_ACCESS) : nullptr;
  const bool extended = acl != nullptr && acl_equiv_mode(acl, nullptr) != 0;
  if (extended) {
    // With an ACL the mode's group bits are its mask, not what the owning group may do.
    mode_t group = EntryBits(acl, ACL_GROUP_OBJ);
    if (!kept.group) {
      group &= (old.st_mode & kOtherBits);
      NarrowGroupEntry(acl, group);
    }
    if (fchmod(to.get(), mode) != 0) {
      kept.error = Error(errno);
    } else if (acl_set_fd(to.get(), acl) != 0) {
      kept.access_list = Error(errno);
      const mode_t effective = group & EntryBits(acl, ACL_MASK);
      if (fchmod(to.get(), (mode & ~kGroupBits) | (effective << 3)) != 0) kept.error = Error(errno);
    }
  } else if (fchmod(to.get(), mode) != 0) {
    kept.error = Error(errno);
  }
  if (acl != nullptr) acl_free(acl);
  if (!kept.error) CopyAttributes(old_path, to.get(), kept);
  return kept;
}

}  // namespace platform
