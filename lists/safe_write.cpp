#include "lists/safe_write.h"

#include <string>
#include <system_error>

#include "lists/trouble.h"
#include "lists/write_steps.h"
#include "platform/file_replace.h"

namespace lists {

namespace {

constexpr unsigned kMostKeptNames = 100;

}  // namespace

std::string FollowLinks(const std::string& path) {
  const platform::ResolvedPath resolved = platform::ResolveLinks(path);
  if (resolved.error) throw Trouble("", resolved.failed_at, resolved.error);
  return resolved.path;
}

PendingList::PendingList(const std::string& path, const std::string& bytes) : shown_(path) {
  target_ = FollowLinks(path);
  directory_ = platform::DirectoryOf(target_);
  const platform::FileLook old = platform::LookAt(target_);
  // A missing list is made; a missing folder is told as the new list's, below.
  if (old.error) throw Trouble("", path, old.error);
  if (old.kind == platform::FileKind::kOther) throw Trouble(path + ": not a regular file");
  replaces_ = old.kind == platform::FileKind::kRegular;

  platform::NewFile file;
  if (const std::error_code error = file.Create(directory_, platform::NameOf(target_))) {
    throw Trouble("cannot write a new list in", directory_, error);
  }
  temporary_ = file.path();
  ReachedStep("created");
  std::error_code error = file.TakeRightsOf(replaces_ ? target_ : "");
  if (!error) error = file.Write(bytes);
  if (!error) {
    ReachedStep("written");
    error = file.Sync();
  }
  const std::error_code closed = file.Close();
  if (!error) error = closed;
  if (error) {
    // The new file goes at once, and the list it was for is named: the new file's name means
    // nothing to the user (a file too large, a disk full).
    platform::RemoveFile(temporary_);
    temporary_.clear();
    throw Trouble("", platform::InDirectory(directory_, platform::NameOf(target_)), error);
  }
  ReachedStep("synced");
}

PendingList::~PendingList() {
  if (!committed_ && !temporary_.empty()) platform::RemoveFile(temporary_);
}

void PendingList::Commit() {
  if (replaces_) {
    // The old list is kept under a name of its own first, then that name is renamed to LIST~,
    // so an old LIST~ is replaced at once too.
    const std::string backup = target_ + "~";
    const std::string kept_as = "cannot keep the old list as";
    std::string kept;
    for (unsigned attempt = 0; kept.empty(); ++attempt) {
      const std::string name = platform::InDirectory(
          directory_, "." + platform::NameOf(target_) + "~." +
                          std::to_string(platform::ProcessNumber()) + "." + std::to_string(attempt));
      const std::error_code error = platform::LinkOrCopy(target_, name);
      if (!error) {
        kept = name;
      } else if (error != std::errc::file_exists || attempt >= kMostKeptNames) {
        throw Trouble(kept_as, backup, error);
      }
    }
    if (const std::error_code error = platform::RenameOver(kept, backup)) {
      platform::RemoveFile(kept);
      throw Trouble(kept_as, backup, error);
    }
    ReachedStep("kept");
  }
  // One rename takes the old list's place: a reader sees the old list or the new one.
  if (const std::error_code error = platform::RenameOver(temporary_, target_)) {
    throw Trouble("", shown_, error);
  }
  committed_ = true;
  ReachedStep("renamed");
  // The rename itself is on disk only once the directory is.
  if (const std::error_code error = platform::SyncDirectory(directory_)) {
    throw Trouble("", shown_, error, "the new list is in place, but may not be on disk yet");
  }
  ReachedStep("done");
}

void ReplaceList(const std::string& path, const std::string& bytes) {
  PendingList pending(path, bytes);
  pending.Commit();
}

std::string BackupOf(const std::string& path) { return FollowLinks(path) + "~"; }

}  // namespace lists
