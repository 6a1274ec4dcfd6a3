// For a build without libacl: an access list is only told, never given.
#include <sys/xattr.h>

#include <cerrno>

#include "platform/file_access.h"

namespace platform {

struct AccessList::Held {
  bool extended = false;
};

namespace {

// The kernel keeps an ACL as a 4-byte header and 8 bytes for each entry: more than the three
// of the mode is an ACL of its own.
constexpr ssize_t kModeOnlyAclBytes = 4 + 3 * 8;

}  // namespace

AccessList::AccessList() : held_(new Held) {}
AccessList::~AccessList() = default;

std::error_code AccessList::Read(const std::string& path) {
  const ssize_t size = lgetxattr(path.c_str(), "system.posix_acl_access", nullptr, 0);
  held_->extended = size > kModeOnlyAclBytes;
  return {};
}

bool AccessList::Extended() const { return held_->extended; }

int AccessList::Bits(Entry) const { return -1; }

void AccessList::LimitOwningGroup(unsigned) {}

std::error_code ChangedFile::GiveAccessList(const AccessList&) {
  return std::make_error_code(std::errc::operation_not_supported);
}

// The kernel's own ACL attribute removed, the file has its mode alone.
std::error_code ChangedFile::GiveModeAlone(unsigned) {
  if (fremovexattr(static_cast<int>(handle_), "system.posix_acl_access") == 0) return {};
  const int error = errno;
  if (error == ENODATA || error == ENOTSUP || error == ENOSYS) return {};
  return std::error_code(error, std::generic_category());
}

}  // namespace platform
