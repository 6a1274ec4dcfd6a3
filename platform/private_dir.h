// Private places for the user's text, as the system makes them: a folder of this process's own,
// held open, and files nobody else may read (lists/write/private_folder and kept_texts decide
// where they go and what becomes of them).
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

// A folder this process made, held open until the object goes (which removes nothing).
class OwnFolder {
 public:
  OwnFolder() = default;
  ~OwnFolder() { Close(); }
  OwnFolder(const OwnFolder&) = delete;
  OwnFolder& operator=(const OwnFolder&) = delete;

  // Makes prefix and six random characters in parent, a folder only this user may enter
  // (mkdtemp, 0700; on Windows access for this user alone, not taken from the folder above),
  // and holds it open: on Windows nobody can rename or delete it meanwhile.
  std::error_code MakeIn(const std::string& parent, const std::string& prefix);
  // Opens the folder at path that an earlier run made, held as MakeIn's is: only a folder, not a
  // link, of this user's alone (nobody else may enter it; on Windows, where such a folder was
  // made with access for this user alone, any folder there). std::errc::permission_denied for
  // anything else.
  std::error_code OpenMade(const std::string& path);

  const std::string& path() const { return path_; }
  std::string PathOf(const std::string& name) const;

  // True while path() leads to this very folder, a link not followed.
  bool StillAtPath() const;
  // The names in the folder made (through its descriptor, whatever path() leads to now).
  std::vector<std::string> Names() const;
  // Removes the file, or the empty folder, named name in the folder made.
  void RemoveName(const std::string& name);
  // Removes the folder, if empty and still at path(), and lets it go.
  void RemoveFolder();

  // A new file named name in the folder, only this user's, opened to write; no link followed.
  // Null with error set.
  std::FILE* Create(const std::string& name, std::error_code& error);

  // What is named name in the folder made, opened to read where it is a regular file.
  struct Found {
    std::FILE* file = nullptr;  // open where it is a regular file
    bool link = false;          // a symbolic link, not followed
    bool regular = false;
    bool mine = false;  // this user's
    std::error_code error;
  };
  Found Open(const std::string& name);

  void Close();

 private:
  std::string path_;
  intptr_t handle_ = -1;  // the folder, opened: a descriptor, or a HANDLE on Windows
  uint64_t device_ = 0;   // which folder it is, to tell it from one put in its place
  uint64_t inode_ = 0;
};

// A lock on an open file, taken without waiting (flock; on Windows LockFileEx): it goes when the
// file is closed or its process ends, however it ends.
enum class FileLock {
  kTaken,    // this process's now
  kHeld,     // another open file holds it
  kNoLocks,  // the file system has no such locks
};
FileLock LockOpenFile(std::FILE* file);

// True where nobody but this user can make, rename or remove a name in folder or in a folder
// above it: each is this user's or the system's, and one that others may write is the system's
// and sticky. On Windows true: each user's temporary folder is in their own profile.
bool NobodyElseWrites(const std::string& folder);

// Where temporary folders and files go: $TMPDIR, else /tmp, without a trailing separator; on
// Windows the user's temporary folder.
std::string TemporaryFolder();

// The base of the user's state folders: $XDG_STATE_HOME where it is absolute, else
// ~/.local/state; on Windows %LOCALAPPDATA%. nullopt with error set where there is none.
std::optional<std::string> StateHome(std::error_code& error);

// Makes folder and any missing folder above it, each only this user's; error set where one
// could not be made or folder is no folder.
std::error_code MakeFolders(const std::string& folder);

// A new file of this process alone, opened to read and write, that no name leads to: gone when
// it is closed or the process ends, however it ends. In $TMPDIR, else /tmp (an unnamed file
// where the file system has them, else one named in a folder of its own for the moment it takes
// to remove the name); on Windows in the user's temporary folder, deleted on close and shared
// with nobody. Null with error set.
std::FILE* OpenScratchFile(std::error_code& error);

// A new file at path, made where no file is (no link followed), that only this user may read
// and write, opened to write; null with error set.
std::FILE* CreatePrivateFile(const std::string& path, std::error_code& error);

}  // namespace platform
