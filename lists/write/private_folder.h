// The folder of the edit's own, where the editor changes a copy of the list, and the user's
// state folder, where a text that could not be saved is kept.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <system_error>

#include "platform/private_dir.h"

namespace lists {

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

  // Makes the folder, pripomen-XXXXXX, in the temporary folder ($TMPDIR, else /tmp; on Windows
  // the user's own, held open so that nobody can rename or delete it).
  std::error_code Make();

  const std::string& path() const { return folder_.path(); }

  // The path of the file named name in the folder.
  std::string PathOf(const std::string& name) const { return folder_.PathOf(name); }

  // A new file named name in the folder, 0600, opened to write; null with error set.
  std::FILE* Create(const std::string& name, std::error_code& error) {
    return folder_.Create(name, error);
  }

  // Opens the file named name to read it back, after making sure that the folder at path() is
  // still the one made and that the file is a regular file of this user, not a link.
  CopyState OpenOwn(const std::string& name, std::FILE*& file, std::error_code& error);

  // Leaves the folder and what it holds in place.
  void Keep() { kept_ = true; }

 private:
  platform::OwnFolder folder_;
  bool made_ = false;
  bool kept_ = false;
};

// The user's folder for texts kept between runs: pripomen in the state home
// ($XDG_STATE_HOME, else ~/.local/state; on Windows %LOCALAPPDATA%). With make, it and any
// missing folder above it are made (0700). nullopt with error set when there is none.
std::optional<std::string> StateFolder(bool make, std::error_code& error);

}  // namespace lists
