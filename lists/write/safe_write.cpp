#include "lists/write/safe_write.h"

#include <memory>
#include <string>
#include <system_error>

#include "lists/write/keep_access.h"
#include "lists/write/leftovers.h"
#include "lists/write/list_lock.h"
#include "lists/write/list_names.h"
#include "lists/write/output.h"
#include "lists/write/write_steps.h"
#include "platform/file_access.h"
#include "platform/file_replace.h"
#include "platform/system_texts.h"
#include "text/translate.h"
#include "text/trouble.h"

namespace lists {

namespace {

constexpr unsigned kMostKeptNames = 100;

// The path of target's backup, written as target is: "vyroci.txt~" for "vyroci.txt".
std::string BackupBeside(const std::string& target, NameLimit limit) {
  const std::string name = platform::NameOf(target);
  return target.substr(0, target.size() - name.size()) + BackupName(name, limit);
}

}  // namespace

std::string FollowLinks(const std::string& path) {
  const platform::ResolvedPath resolved = platform::ResolveLinks(path);
  if (resolved.planted) {
    throw text::Trouble(text::Fill(
        text::Tr("{1} is a symbolic link another user made in a folder anyone may write; it is "
                 "not followed, and nothing is written through it"),
        {resolved.failed_at}));
  }
  if (resolved.error) throw text::Trouble("", resolved.failed_at, resolved.error);
  return resolved.path;
}

PendingList::PendingList(const std::string& path, const std::string& bytes) : PendingList(path) {
  Write(bytes);
  Finish();
}

PendingList::PendingList(const std::string& path) : shown_(path) {
  target_ = FollowLinks(path);
  directory_ = platform::DirectoryOf(target_);
  const platform::FileLook old = platform::LookAt(target_);
  // A missing list is made; a missing folder is told as the new list's, below.
  if (old.error) throw text::Trouble("", path, old.error);
  if (old.kind == platform::FileKind::kOther)
    throw text::Trouble(text::Fill(text::Tr("{1}: not a regular file"), {path}));
  replaces_ = old.kind == platform::FileKind::kRegular;
  const platform::FileRights rights =
      replaces_ ? platform::RightsOf(target_) : platform::FileRights();
  // A list its owner made read-only is theirs to open again; it is not written over.
  if (rights.read_only) {
    throw text::Trouble(text::Fill(
        text::Tr("{1} is read-only, so it is not replaced; nothing written ({2} makes it "
                 "writable)"),
        {path, platform::MakeWritable(path)}));
  }
  mode_ = replaces_ ? rights.mode : platform::NewFileMode();

  const NameLimit limit = NameLimitIn(directory_);
  file_ = std::make_unique<platform::NewFile>();
  if (const std::error_code error = file_->Create(
          directory_,
          NewListName(platform::NameOf(target_), platform::ProcessNumber(), "", limit))) {
    file_.reset();
    throw text::Trouble(text::Tr("cannot write a new list in"), directory_, error);
  }
  temporary_ = file_->path();
  ReachedStep("created");
  if (const std::error_code error = file_->TakeRightsOf(replaces_ ? target_ : "")) Failed(error);
  // The old list's access, before a byte of the new one is written: no reader the old list
  // kept out, nor one a folder's default ACL would let in, ever sees any of it.
  if (replaces_) {
    const AccessKept kept = KeepAccess(target_, temporary_);
    if (kept.error) Failed(kept.error);
    access_notes_ = AccessNotes(shown_, kept);
  }
}

void PendingList::Failed(std::error_code error) {
  // The new file goes at once, and the list it was for is named: the new file's name means
  // nothing to the user (a file too large, a disk full).
  file_.reset();
  platform::RemoveFile(temporary_);
  temporary_.clear();
  throw text::Trouble("", platform::InDirectory(directory_, platform::NameOf(target_)), error);
}

void PendingList::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (const std::error_code error = file_->Write(bytes)) Failed(error);
}

void PendingList::Finish() {
  ReachedStep("written");
  std::error_code error = file_->Sync();
  const std::error_code closed = file_->Close();
  file_.reset();
  if (!error) error = closed;
  if (error) Failed(error);
  ReachedStep("synced");
}

PendingList::~PendingList() {
  file_.reset();  // closed first: Windows removes no file that is open
  if (!committed_ && !temporary_.empty()) platform::RemoveFile(temporary_);
}

void PendingList::Commit(const std::function<void()>& before_replacing) {
  const NameLimit limit = NameLimitIn(directory_);
  const std::string name = platform::NameOf(target_);
  // Held only across the replacing, never while the user edits.
  ListLock lock;
  const std::string lock_name = LockName(name, limit);
  const std::string lock_path = platform::InDirectory(directory_, lock_name);
  const std::string lock_made_as =
      platform::InDirectory(directory_, LockMakingName(name, platform::ProcessNumber(), limit));
  switch (lock.Take(lock_path, lock_made_as, mode_)) {
    case ListLock::State::kHeld:
      break;
    case ListLock::State::kBusy:
      throw text::Trouble(
          lock.owner() == 0
              ? text::Fill(text::Tr("{1} is being written by another pripomen-list; try again"),
                           {shown_})
              : text::Fill(text::Tr("{1} is being written by another pripomen-list (process {2}); "
                                    "try again"),
                           {shown_, std::to_string(lock.owner())}));
    case ListLock::State::kFailed:
      // What stands in the lock's place is never followed nor waited on, and never removed: it
      // may be anybody's.
      if (lock.refused() == ListLock::Refused::kLink) {
        throw text::Trouble(text::Fill(
            text::Tr("{1} is a symbolic link, which a lock never is; nothing written (remove it "
                     "if you know where it came from)"),
            {lock_path}));
      }
      if (lock.refused() == ListLock::Refused::kNotAFile) {
        throw text::Trouble(text::Fill(
            text::Tr("{1} is no lock file (a FIFO, a device or a folder); nothing written "
                     "(remove it if you know where it came from)"),
            {lock_path}));
      }
      throw text::Trouble(text::Tr("cannot lock the list with"), lock_path, lock.error());
  }
  ReachedStep("locked");
  RemoveLeftovers(target_);
  if (before_replacing) before_replacing();
  if (replaces_) {
    // The old list is kept under a name of its own first, then that name is renamed to LIST~,
    // so an old LIST~ is replaced at once too.
    const std::string backup = BackupBeside(target_, limit);
    const std::string kept_as = text::Tr("cannot keep the old list as");
    std::string kept;
    for (unsigned attempt = 0; kept.empty(); ++attempt) {
      const std::string old_name = platform::InDirectory(
          directory_, OldListName(name, platform::ProcessNumber(), attempt, limit));
      const std::error_code error = platform::LinkOrCopy(target_, old_name);
      if (!error) {
        kept = old_name;
      } else if (error != std::errc::file_exists || attempt >= kMostKeptNames) {
        throw text::Trouble(kept_as, backup, error);
      }
    }
    if (const std::error_code error = platform::RenameOver(kept, backup)) {
      platform::RemoveFile(kept);
      throw text::Trouble(kept_as, backup, error);
    }
    // Where LIST~ was a link to the list already (a write killed after keeping it), the rename
    // did nothing and left the name it came from.
    platform::RemoveFile(kept);
    ReachedStep("kept");
  }
  // One rename takes the old list's place: a reader sees the old list or the new one.
  if (const std::error_code error = platform::RenameOver(temporary_, target_)) {
    throw text::Trouble("", shown_, error);
  }
  committed_ = true;
  ReachedStep("renamed");
  // The rename itself is on disk only once the directory is.
  if (const std::error_code error = platform::SyncDirectory(directory_)) {
    throw text::Trouble("", shown_, error,
                        text::Tr("the new list is in place, but may not be on disk yet"));
  }
  ReachedStep("done");
}

std::vector<std::string> ReplaceList(const std::string& path, const std::string& bytes) {
  PendingList pending(path, bytes);
  pending.Commit();
  return pending.access_notes();
}

std::string BackupOf(const std::string& path) {
  const std::string target = FollowLinks(path);
  return BackupBeside(target, NameLimitIn(platform::DirectoryOf(target)));
}

}  // namespace lists
