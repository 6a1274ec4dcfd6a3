#include "lists/write/list_lock.h"

#include <string>
#include <system_error>

#include "platform/file_replace.h"
#include "platform/lock_file.h"

namespace lists {

namespace {

constexpr int kTries = 100;
// How many times a lock made in place, neither held nor holding a number yet, is looked at
// again before it counts as left by a maker that ended between making it and locking it.
constexpr int kLooksAtANewLock = 50;

uint64_t NumberIn(const std::string& text) {
  uint64_t pid = 0;
  for (size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    pid = pid * 10 + static_cast<uint64_t>(text[i] - '0');
  }
  return pid;
}

}  // namespace

std::string LockText() { return std::to_string(platform::ProcessNumber()) + "\n"; }

ListLock::State ListLock::Failed(std::error_code error) {
  error_ = error;
  return State::kFailed;
}

ListLock::State ListLock::Judge(bool wait_for_number) {
  platform::LockFile there;
  for (int look = 0;; ++look) {
    std::error_code error;
    switch (there.Open(path_, error)) {
      case platform::LockFile::Opened::kFile:
        break;
      case platform::LockFile::Opened::kMissing:
        return State::kHeld;  // released meanwhile: try again
      case platform::LockFile::Opened::kLink:
        refused_ = Refused::kLink;
        return Failed(std::make_error_code(std::errc::too_many_symbolic_link_levels));
      case platform::LockFile::Opened::kOther:
        refused_ = Refused::kNotAFile;
        return Failed(std::make_error_code(std::errc::file_exists));
      case platform::LockFile::Opened::kFailed:
        return Failed(error);
    }
    const platform::LockFile::Locked locked = there.TryLock(error);
    owner_ = NumberIn(there.Head(32));
    switch (locked) {
      case platform::LockFile::Locked::kFailed:
        return Failed(error);
      case platform::LockFile::Locked::kHeld:
        return State::kBusy;
      case platform::LockFile::Locked::kNoLocks:
        judged_locks_ = false;
        if (owner_ != 0 && !platform::ProcessEnded(owner_)) return State::kBusy;
        break;
      case platform::LockFile::Locked::kTaken:
        // Replaced since it was opened: look at what is there now.
        if (!there.IsAt(path_)) return State::kHeld;
        break;
    }
    // Made in place, a lock holds no number for a moment before its maker locks it.
    const bool being_made = owner_ == 0 && (wait_for_number || !judged_locks_);
    if (being_made && look < kLooksAtANewLock) {
      there.Close();
      platform::PauseBriefly();
      continue;
    }
    // Nobody holds it: removed while this judge holds it, so that the next judge looks at the
    // next lock, never at this one again.
    if (const std::error_code removed = platform::RemoveName(path_)) return Failed(removed);
    owner_ = 0;
    return State::kHeld;
  }
}

ListLock::State ListLock::Take(const std::string& path, const std::string& temporary,
                               unsigned mode) {
  Release();
  path_ = path;
  owner_ = 0;
  error_.clear();
  refused_ = Refused::kNone;
  judged_locks_ = true;
  const std::string number = LockText();
  bool in_place = false;  // no hard links here: the lock is made where it is to be
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const std::string& made_at = in_place ? path : temporary;
    std::error_code error = file_.Create(made_at, mode);
    if (error == std::errc::file_exists && in_place) {
      const State verdict = Judge(true);
      if (verdict != State::kHeld) return verdict;
      continue;
    }
    if (error == std::errc::file_exists) {
      // Left by an ended process that had this one's number: nothing anyone holds.
      platform::RemoveName(temporary);
      continue;
    }
    if (error) return Failed(error);
    const platform::LockFile::Locked locked = file_.TryLock(error);
    if (locked == platform::LockFile::Locked::kNoLocks) judged_locks_ = false;
    if (locked == platform::LockFile::Locked::kHeld)
      error = std::make_error_code(std::errc::resource_unavailable_try_again);
    if (!error) error = file_.Write(number);
    if (error) {
      file_.Close();
      platform::RemoveName(made_at);
      return Failed(error);
    }
    if (in_place) {
      // A judge may have taken it for stale before it was locked: then it is gone, or another's.
      if (file_.IsAt(path)) return State::kHeld;
      file_.Close();
      continue;
    }
    const std::error_code linked = platform::LinkNew(temporary, path);
    platform::RemoveName(temporary);
    if (!linked) return State::kHeld;
    file_.Close();
    if (linked == std::errc::operation_not_supported) {
      in_place = true;
      continue;
    }
    if (linked != std::errc::file_exists) return Failed(linked);
    const State verdict = Judge(false);
    if (verdict != State::kHeld) return verdict;
  }
  return State::kBusy;
}

void ListLock::Release() {
  if (!file_.open()) return;
  if (file_.IsAt(path_)) platform::RemoveName(path_);
  file_.Close();
}

}  // namespace lists
