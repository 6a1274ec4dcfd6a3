// Replacing a list so that, killed at any moment, it is either the old list or the new one,
// whole: the new list is written beside the old one, put on disk, and renamed over it.
#pragma once

#include <string>

namespace lists {

// A new list, written and on disk in the directory of the one it is to replace, not yet in its
// place. A list that is a symbolic link stays one: the file it leads to is replaced.
class PendingList {
 public:
  // Writes bytes to a new file beside the list at path (beside the file a symbolic link at path
  // finally leads to), with the old list's permissions and owner, and syncs it. A list that does
  // not exist yet is made. Throws Trouble, leaving nothing behind.
  PendingList(const std::string& path, const std::string& bytes);
  // Removes the new file unless it took the list's place.
  ~PendingList();
  PendingList(const PendingList&) = delete;
  PendingList& operator=(const PendingList&) = delete;

  // The new file, to be read before it takes the list's place.
  const std::string& path() const { return temporary_; }

  // True once the new list is in the list's place, even if Commit threw after that.
  bool committed() const { return committed_; }

  // Keeps the old list as LIST~ (a hard link where the file system has them, else a copy), then
  // renames the new one over it and syncs the directory. Throws Trouble; before the rename the
  // old list is still in place.
  void Commit();

 private:
  std::string shown_;      // the list as the user named it
  std::string target_;     // the file to replace: path with its symbolic links followed
  std::string directory_;  // target_'s directory
  std::string temporary_;  // the new list, until it takes target_'s place
  bool replaces_ = false;  // target_ exists: it is kept as target_~
  bool committed_ = false;
};

// Writes bytes as the list at path, safely, as PendingList does.
void ReplaceList(const std::string& path, const std::string& bytes);

// The file that path finally leads to through its symbolic links (path itself where it is none);
// it need not exist. Throws Trouble when a link cannot be read.
std::string FollowLinks(const std::string& path);

// Where the old list at path is kept when it is replaced: LIST~ beside the file a symbolic link at
// path finally leads to, so path~ itself unless path is a link. Throws Trouble when a link cannot
// be followed.
std::string BackupOf(const std::string& path);

}  // namespace lists
