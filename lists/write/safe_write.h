// Replacing a list so that, killed at any moment, it is either the old list or the new one,
// whole: the new list is written beside the old one, put on disk, and renamed over it, one
// writer at a time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/file_replace.h"

namespace lists {

// A new list, written and on disk in the directory of the one it is to replace, not yet in its
// place. A list that is a symbolic link stays one: the file it leads to is replaced.
class PendingList {
 public:
  // Writes bytes to a new file beside the list at path (beside the file a symbolic link at path
  // finally leads to), named after the list and this process so that one left by a killed
  // writer can be told; gives it the old list's access before a byte is written (KeepAccess:
  // owner and group where this user may give them, mode and ACL exactly, none of what the
  // folder's default ACL would add, extended attributes, never wider rights), and syncs it. A
  // list that does not exist yet is made. A read-only list (no owner's write bit; Windows: the
  // read-only attribute) is refused, and so is a link someone else planted in a sticky folder
  // anyone may write (FollowLinks). Throws Trouble, leaving nothing behind.
  PendingList(const std::string& path, const std::string& bytes);
  // The same, streamed: the new file made, to be given its bytes by Write, then Finish.
  explicit PendingList(const std::string& path);
  void Write(std::string_view bytes);
  void Finish();
  // Removes the new file unless it took the list's place.
  ~PendingList();
  PendingList(const PendingList&) = delete;
  PendingList& operator=(const PendingList&) = delete;

  // The new file, to be read before it takes the list's place.
  const std::string& path() const { return temporary_; }

  // What of the old list's access the new one could not be given, one line each: "LIST: ...".
  const std::vector<std::string>& access_notes() const { return access_notes_; }

  // True once the new list is in the list's place, even if Commit threw after that.
  bool committed() const { return committed_; }

  // Takes the list's lock (LIST.lock beside it; a lock whose holder has ended is taken over,
  // one held by a running pripomen-list is Trouble), removes what killed writers left beside
  // the list, calls before_replacing (which may throw to leave the list as it is), keeps the old
  // list as LIST~ (BackupName: cut to fit the name limit; a hard link where the file system has
  // them, else a copy), renames the new one over it, syncs the directory and gives the lock up.
  // Throws Trouble; before the rename the old list is still in place.
  void Commit(const std::function<void()>& before_replacing = nullptr);

 private:
  std::string shown_;      // the list as the user named it
  std::string target_;     // the file to replace: path with its symbolic links followed
  std::string directory_;  // target_'s directory
  std::string temporary_;  // the new list, until it takes target_'s place
  std::vector<std::string> access_notes_;
  std::unique_ptr<platform::NewFile> file_;  // until Finish

  [[noreturn]] void Failed(std::error_code error);
  bool replaces_ = false;  // target_ exists: it is kept as target_~
  unsigned mode_ = 0;      // target_'s permissions, which its lock takes
  bool committed_ = false;
};

// Writes bytes as the list at path, safely, as PendingList does; gives the notes on what of the
// old list's access could not be kept, for the reporter.
std::vector<std::string> ReplaceList(const std::string& path, const std::string& bytes);

// The file that path finally leads to through its symbolic links (path itself where it is none);
// it need not exist. Throws Trouble when a link cannot be read, they loop, or one is another
// user's in a sticky folder anyone may write (the kernel's protected_symlinks rule).
std::string FollowLinks(const std::string& path);

// Where the old list at path is kept when it is replaced: LIST~ (cut to fit the folder's name
// limit) beside the file a symbolic link at path finally leads to. Throws Trouble when a link
// cannot be followed.
std::string BackupOf(const std::string& path);

}  // namespace lists
