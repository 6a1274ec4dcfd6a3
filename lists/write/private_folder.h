// The folder of the edit's own, where the editor changes a copy of the list, and the user's
// state folder, where a text that could not be saved is kept, with whatever the editor left.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/private_dir.h"
#include "text/content_digest.h"
#include "text/notice.h"

namespace lists {

// How a file in the private folder looked when it was to be read back.
enum class CopyState {
  kOwn,       // still a regular file of this user in this very folder: opened
  kReplaced,  // the folder or the file is no longer what this process made, or is a link
  kFailed,    // it could not be looked at: see the error
};

// A folder only this user may enter, made for one edit, with a file of its own that tells
// which list it is for and which bytes need no keeping, locked while the edit runs. At the end
// of the object nothing in it that may hold what the user typed is deleted: the copy and what
// the editor left (nano's FILE.save, vim's .FILE.swp, FILE~, #FILE#, any other file) move to
// the state folder, said, unless they hold only bytes that need no keeping (the text as shown,
// or as it reached the list or was kept). The folder goes once it is empty.
class PrivateFolder {
 public:
  PrivateFolder() = default;
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  // Makes the folder, pripomen-XXXXXX, for an edit of list (as the user named it; real_path
  // with its links followed) whose copy is named copy_name: in the temporary folder ($TMPDIR,
  // else /tmp; on Windows the user's own, held open so that nobody can rename or delete it)
  // where nobody else may write there, else in the state folder's "editing", which tell is
  // told.
  std::error_code Make(const std::string& list, const std::string& real_path,
                       const std::string& copy_name, text::NoticeTaker tell);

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

  // A file holding these bytes holds nothing to keep: the text as it was shown, or as it
  // reached the list or the state folder.
  void NeedNotKeep(const text::ContentDigest& bytes);

  // The editor is to run on the copy: from now on what the folder holds may be the user's. Until
  // then it holds only what the tool wrote, which goes whatever it is.
  void EditorStarts();

  // Leaves the folder and what it holds in place.
  void Keep() { kept_ = true; }

 private:
  platform::OwnFolder folder_;
  std::FILE* marker_ = nullptr;  // the file of the folder's own, locked
  bool made_ = false;
  bool kept_ = false;
  bool editing_ = false;
  std::string list_;
  std::string real_path_;
  std::string copy_name_;
  std::vector<text::ContentDigest> no_keeping_;
  text::NoticeTaker tell_;
};

// The user's folder for texts kept between runs: pripomen in the state home
// ($XDG_STATE_HOME, else ~/.local/state; on Windows %LOCALAPPDATA%). With make, it and any
// missing folder above it are made (0700). nullopt with error set when there is none.
std::optional<std::string> StateFolder(bool make, std::error_code& error);

// The private folders of edits of the list at real_path (list as the user named it) whose
// pripomen-list was ended before it could keep what they hold (killed, or ended by a signal it
// cannot catch): what may hold the user's text moves to the state folder, and a sentence for
// each such folder is returned. A folder whose edit still runs (its lock is held) is left
// alone, and so is any folder of another list's or another user's.
std::vector<std::string> RecoverEndedEdits(const std::string& list, const std::string& real_path);

}  // namespace lists
