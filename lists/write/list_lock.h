// One writer of a list at a time: LIST.lock beside it, held by the system's lock on the open file
// (flock; LockFileEx on Windows) for as long as its holder writes, and removed when it is done.
// A lock that nobody holds is stale, however old or new, empty or full: its holder has ended.
#pragma once

#include <cstdint>
#include <string>
#include <system_error>

#include "platform/lock_file.h"

namespace lists {

class ListLock {
 public:
  enum class State {
    kHeld,    // the lock is this process's until Release or the end of the object
    kBusy,    // a running process holds it: owner() says which, 0 when it could not be read
    kFailed,  // no lock could be taken: error() says why, or refused() what stands in its place
  };
  enum class Refused { kNone, kLink, kNotAFile };

  ListLock() = default;
  ~ListLock() { Release(); }
  ListLock(const ListLock&) = delete;
  ListLock& operator=(const ListLock&) = delete;

  // Takes the lock at path for the list whose permissions are mode (those of a list yet to be
  // made for one that is not there), and gives the lock the same read and write bits, so that
  // every writer of the list can judge it. The lock is made whole under a name of this
  // process's own (temporary, made by temporary_name) and locked, holding this process's number,
  // and only then linked into place: nobody ever sees it half made. A lock in place that
  // nobody holds is removed and the lock taken; one that is held is left alone. A symbolic link,
  // a FIFO, a device or a folder in its place is never opened to wait on; it is refused. Where
  // the file system has no hard links the lock is made in place; where it has no locks, the
  // holder's number tells, and a lock whose number names no running process is stale.
  State Take(const std::string& path, const std::string& temporary_name, unsigned mode);

  // Removes the lock, if this process holds it: its name first, then its lock, so that nobody
  // takes a name's next lock for a stale one.
  void Release();

  bool held() const { return file_.open(); }
  uint64_t owner() const { return owner_; }
  std::error_code error() const { return error_; }
  Refused refused() const { return refused_; }

 private:
  State Failed(std::error_code error);
  // What stands at path_ when the lock could not be linked there: kHeld when it was stale and
  // is gone now (to try again), kBusy or kFailed to end with.
  State Judge(bool wait_for_number);

  std::string path_;
  platform::LockFile file_;
  bool judged_locks_ = true;  // false where the file system has no locks: numbers tell
  uint64_t owner_ = 0;
  std::error_code error_;
  Refused refused_ = Refused::kNone;
};

// This process's number as a lock holds it: "1234\n" ("\r\n" on Windows, as the file's lines).
std::string LockText();

}  // namespace lists
