// Who may do what with a file: the system calls a new list is given the old one's access with
// (lists/write/keep_access holds the rules). POSIX: owner, group, mode, the access list (ACL) and
// extended attributes; Windows: the access rules (DACL), and none of the rest.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

// What the system tells of a file's owner and permissions (Windows: the read-only attribute
// alone, the rest zero).
struct FileRights {
  uint32_t owner = 0;
  uint32_t group = 0;
  unsigned mode = 0;  // the permission bits, with set-user-ID, set-group-ID and sticky
  bool read_only = false;  // its owner may not write it (no owner's write bit; Windows: attrib +r)
  std::error_code error;
};

// The file at path itself, a link not followed.
FileRights RightsOf(const std::string& path);

// The mode a new file gets where nothing else is asked: 0666 less the umask.
unsigned NewFileMode();

// An access list as the system keeps it. Where the system has none (a build without libacl)
// it reads as extended when the file's one goes beyond its mode, and cannot be given.
class AccessList {
 public:
  enum class Entry { kOwningGroup, kMask };

  AccessList();
  ~AccessList();
  AccessList(const AccessList&) = delete;
  AccessList& operator=(const AccessList&) = delete;

  // Reads the access list of the file at path. Returns why one that must be given could not be
  // read; none where it was read, or where the file system keeps none (POSIX).
  std::error_code Read(const std::string& path);
  // True when it says more than the mode does.
  bool Extended() const;
  // The entry's rwx bits, as the low three bits; -1 where they cannot be told.
  int Bits(Entry entry) const;
  // Leaves the owning group's entry no more than bits.
  void LimitOwningGroup(unsigned bits);

 private:
  friend class ChangedFile;
  struct Held;
  std::unique_ptr<Held> held_;
};

// A file this process made, opened to be given its owner, mode, access list and attributes.
class ChangedFile {
 public:
  ChangedFile() = default;
  ~ChangedFile();
  ChangedFile(const ChangedFile&) = delete;
  ChangedFile& operator=(const ChangedFile&) = delete;

  // Opens the file at path, a link never followed.
  std::error_code Open(const std::string& path);
  FileRights Rights() const;
  // Gives it the owner and the group; (uint32_t)-1 leaves either as it is.
  std::error_code GiveOwner(uint32_t owner, uint32_t group);
  std::error_code GiveMode(unsigned mode);
  std::error_code GiveAccessList(const AccessList& list);
  // Gives it an access list of the mode alone, so that what a folder's default ACL added when it
  // was made goes; none to do where the file system keeps no ACL (Windows: the rules are given
  // whole by GiveAccessList).
  std::error_code GiveModeAlone(unsigned mode);
  // The extended attribute's value; false where it has none.
  bool Attribute(const std::string& name, std::string& value) const;
  std::error_code GiveAttribute(const std::string& name, const std::string& value);

 private:
  std::string path_;
  intptr_t handle_ = -1;
};

// The names of the extended attributes of the file at path (a link not followed), and one's
// value; false where it has none. The file need not be readable.
std::vector<std::string> AttributeNames(const std::string& path);
bool AttributeOf(const std::string& path, const std::string& name, std::string& value);

}  // namespace platform
