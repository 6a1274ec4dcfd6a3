// Private places for the user's text: a folder of the edit's own for the copy the editor
// changes, and the user's state folder, where a text that could not be saved is kept.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>

namespace platform {

// How a file in the private folder looked when it was to be read back.
enum class CopyState {
  kOwn,       // still a regular file of this user in this very folder: opened
  kReplaced,  // the folder or the file is no longer what this process made, or is a link
  kFailed,    // it could not be looked at: see the error
};

// A folder only this user may enter, made for one edit; removed with all it holds (the
// editor's swap and backup files too) at the end of the object, unless kept.
class PrivateFolder {
 public:
  PrivateFolder() = default;
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  // Makes the folder inside $TMPDIR, else /tmp, with mkdtemp (0700); on Windows inside the
  // user's temporary folder, with access for this user alone, and held open so that nobody can
  // rename or delete it.
  std::error_code Make();

  const std::string& path() const { return path_; }

  // The path of the file named name in the folder.
  std::string PathOf(const std::string& name) const;

  // A new file named name in the folder, 0600, opened to write; null with error set.
  std::FILE* Create(const std::string& name, std::error_code& error);

  // Opens the file named name to read it back, after making sure that the folder at path() is
  // still the one made and that the file is a regular file of this user, not a link.
  CopyState OpenOwn(const std::string& name, std::FILE*& file, std::error_code& error);

  // Leaves the folder and what it holds in place.
  void Keep() { kept_ = true; }

 private:
  std::string path_;
  intptr_t handle_ = -1;  // the folder, opened: a descriptor, or a HANDLE on Windows
  uint64_t device_ = 0;   // which folder it is, to tell it from one put in its place
  uint64_t inode_ = 0;
  bool kept_ = false;
};

// The user's folder for texts kept between runs: $XDG_STATE_HOME/pripomen, else
// ~/.local/state/pripomen; on Windows %LOCALAPPDATA%\pripomen. With make, it and any missing
// folder above it are made (0700). nullopt with error set when there is none.
std::optional<std::string> StateFolder(bool make, std::error_code& error);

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
