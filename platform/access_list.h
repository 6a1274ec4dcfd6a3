// The access list (ACL) part of KeepAccess, apart so that a build without libacl still has the
// rest: the POSIX file_access picks one of the two by CMake.
#pragma once

#include <sys/types.h>

#include <string>
#include <system_error>

namespace platform {

// Gives the open new file fd mode, then the ACL of the file at old_path where it has one beyond
// its mode; with narrow_group, the ACL's owning-group entry no wider than other_bits. Where the
// ACL cannot be given, the mode has the group bits the owning group had (never the ACL's mask,
// which the old mode shows as its group bits). Returns why the ACL could not be given; sets
// failed when even the mode could not be.
std::error_code GiveRights(const std::string& old_path, int fd, mode_t mode, bool narrow_group,
                           mode_t other_bits, std::error_code& failed);

}  // namespace platform
