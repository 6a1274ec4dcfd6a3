// A new list given the access of the old one it replaces: owner and group where this user may
// give them, the access list (ACL) and the extended attributes; never wider rights than the old
// list gave.
#pragma once

#include <string>
#include <system_error>
#include <vector>

namespace lists {

struct AccessKept {
  bool owner = true;            // false: the new file is this user's, not the old one's owner's
  bool group = true;            // false: its group is this user's, not the old one's
  std::error_code access_list;  // why the old file's ACL could not be given; none: it was
  std::vector<std::string> attributes_lost;  // extended attributes that could not be copied
  std::error_code attribute_error;           // why the first of them could not be
  std::error_code error;  // the file's rights could not be set at all: it must not be used
};

// Gives the file at new_path, which this process made, the access of the file at old_path (a
// regular file, its links followed already), which need not be readable: the old owner and
// group where this user may give them; the old mode, but where the group could not be kept its
// group bits no wider than the old file's other bits (the new group is other people); the old
// ACL, or where it cannot be given the mode with the group bits its owning group had (not the
// ACL's mask); the extended attributes that differ. Windows: the old file's access rules.
AccessKept KeepAccess(const std::string& old_path, const std::string& new_path);

// What of the old list's access the new one did not get, as the user reads it: "LIST: ...".
std::vector<std::string> AccessNotes(const std::string& list, const AccessKept& kept);

}  // namespace lists
