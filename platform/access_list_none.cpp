// For a build without libacl: the mode alone. A file whose ACL goes beyond its mode is told,
// and its group bits (the ACL's mask) are cut to what others may do, never widened.
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>

#include "platform/access_list.h"

namespace platform {

namespace {

// The kernel keeps an ACL as a 4-byte header and 8 bytes for each entry: more than the three
// of the mode is an ACL of its own.
constexpr ssize_t kModeOnlyAclBytes = 4 + 3 * 8;

}  // namespace

std::error_code GiveRights(const std::string& old_path, int fd, mode_t mode, bool narrow_group,
                           mode_t other_bits, std::error_code& failed) {
  static_cast<void>(narrow_group);
  const ssize_t size = lgetxattr(old_path.c_str(), "system.posix_acl_access", nullptr, 0);
  const bool extended = size > kModeOnlyAclBytes;
  if (extended) mode = (mode & ~static_cast<mode_t>(S_IRWXG)) | (mode & (other_bits << 3));
  if (fchmod(fd, mode) != 0) failed.assign(errno, std::generic_category());
  return extended ? std::make_error_code(std::errc::operation_not_supported) : std::error_code();
}

}  // namespace platform
