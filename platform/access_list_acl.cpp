// The access list through libacl.
#include <acl/libacl.h>
#include <sys/acl.h>

#include <cerrno>

#include "platform/file_access.h"

namespace platform {

// Owns the libacl copy of the list and frees it. A null acl stands for no list: Extended is then
// false, Bits gives 0 and GiveAccessList fails with invalid_argument.
struct AccessList::Held {
  acl_t acl = nullptr;
  ~Held() {
    if (acl != nullptr) acl_free(acl);
  }
};

namespace {

acl_tag_t TagOf(AccessList::Entry entry) {
  return entry == AccessList::Entry::kMask ? ACL_MASK : ACL_GROUP_OBJ;
}

// The ACL's first entry of tag; false where it has none.
bool EntryOf(acl_t acl, acl_tag_t wanted, acl_entry_t& entry) {
  // acl_get_entry gives 1 for an entry, 0 past the last and -1 on error, so both of the latter end
  // the search. On a match, entry stays set for the caller.
  for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
    acl_tag_t tag;
    if (acl_get_tag_type(entry, &tag) == 0 && tag == wanted) return true;
  }
  return false;
}

}  // namespace

AccessList::AccessList() : held_(new Held) {}
AccessList::~AccessList() = default;

std::error_code AccessList::Read(const std::string& path) {
  // A second Read replaces the list, so the earlier one has to be freed first.
  if (held_->acl != nullptr) acl_free(held_->acl);
  held_->acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
  return {};
}

bool AccessList::Extended() const {
  // acl_equiv_mode gives 0 only when the mode bits can express the whole list; an error counts as
  // extended too.
  return held_->acl != nullptr && acl_equiv_mode(held_->acl, nullptr) != 0;
}

int AccessList::Bits(Entry which) const {
  acl_entry_t entry;
  acl_permset_t permissions;
  if (held_->acl == nullptr || !EntryOf(held_->acl, TagOf(which), entry)) return 0;
  if (acl_get_permset(entry, &permissions) != 0) return 0;
  // The bits follow one octal digit of a mode: read and execute without write give 4 | 1 = 5.
  return (acl_get_perm(permissions, ACL_READ) == 1 ? 4 : 0) |
         (acl_get_perm(permissions, ACL_WRITE) == 1 ? 2 : 0) |
         (acl_get_perm(permissions, ACL_EXECUTE) == 1 ? 1 : 0);
}

// Only takes permissions away: bits 4 turns rw- into r--, but leaves --- as it is. The change
// stays in the held copy until GiveAccessList sets it on a file.
void AccessList::LimitOwningGroup(unsigned bits) {
  acl_entry_t entry;
  acl_permset_t permissions;
  if (held_->acl == nullptr || !EntryOf(held_->acl, ACL_GROUP_OBJ, entry)) return;
  if (acl_get_permset(entry, &permissions) != 0) return;
  if ((bits & 4) == 0) acl_delete_perm(permissions, ACL_READ);
  if ((bits & 2) == 0) acl_delete_perm(permissions, ACL_WRITE);
  if ((bits & 1) == 0) acl_delete_perm(permissions, ACL_EXECUTE);
  acl_set_permset(entry, permissions);
}

std::error_code ChangedFile::GiveAccessList(const AccessList& list) {
  if (list.held_->acl == nullptr) return std::make_error_code(std::errc::invalid_argument);
  return acl_set_fd(static_cast<int>(handle_), list.held_->acl) == 0
             ? std::error_code()
             : std::error_code(errno, std::generic_category());
}

std::error_code ChangedFile::GiveModeAlone(unsigned mode) {
  const acl_t acl = acl_from_mode(static_cast<mode_t>(mode));
  if (acl == nullptr) return std::error_code(errno, std::generic_category());
  const int set = acl_set_fd(static_cast<int>(handle_), acl);
  // Saved before acl_free, which may change errno; it means something only where set is not 0.
  const int error = errno;
  acl_free(acl);
  // A file system without ACLs gave the file none from its folder either.
  if (set == 0 || error == ENOTSUP || error == ENOSYS) return {};
  return std::error_code(error, std::generic_category());
}

}  // namespace platform
