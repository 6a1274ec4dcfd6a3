#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/access_list.h"

namespace platform {

namespace {

constexpr mode_t kGroupBits = S_IRWXG;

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

}  // namespace

std::error_code GiveRights(const std::string& old_path, int fd, mode_t mode, bool narrow_group,
                           mode_t other_bits, std::error_code& failed) {
  std::error_code not_given;
  acl_t acl = acl_get_file(old_path.c_str(), ACL_TYPE_ACCESS);
  const bool extended = acl != nullptr && acl_equiv_mode(acl, nullptr) != 0;
  if (fchmod(fd, mode) != 0) {
    failed.assign(errno, std::generic_category());
  } else if (extended) {
    // With an ACL the mode's group bits are its mask, not what the owning group may do.
    mode_t group = EntryBits(acl, ACL_GROUP_OBJ);
    if (narrow_group) {
      group &= other_bits;
      NarrowGroupEntry(acl, group);
    }
    if (acl_set_fd(fd, acl) != 0) {
      not_given.assign(errno, std::generic_category());
      const mode_t effective = group & EntryBits(acl, ACL_MASK);
      if (fchmod(fd, (mode & ~kGroupBits) | (effective << 3)) != 0) {
        failed.assign(errno, std::generic_category());
      }
    }
  }
  if (acl != nullptr) acl_free(acl);
  return not_given;
}

}  // namespace platform
