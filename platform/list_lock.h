// One writer of a list at a time: a lock file beside it, made only where none is and holding its
// maker's process number, removed when the write is done. A lock whose maker has ended is taken
// over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

namespace platform {

// This process's number, as other processes see it.
uint64_t CurrentProcess();

// True when no process numbered pid runs any longer (as far as this user can tell: one of
// another user's that runs counts as running).
bool ProcessEnded(uint64_t pid);

// How long a name the folder takes: in bytes, or in UTF-16 units (Windows); 255 where the
// system cannot say.
struct NameRoom {
  size_t most = 255;
  bool utf16 = false;
};
NameRoom NameRoomIn(const std::string& folder);

class ListLock {
 public:
  enum class State {
    kHeld,    // the lock is this process's until Release or the end of the object
    kBusy,    // a running process holds it: owner() says which, 0 when it could not be read
    kFailed,  // the lock file could not be made: error() says why
  };

  ListLock() = default;
  ~ListLock() { Release(); }
  ListLock(const ListLock&) = delete;
  ListLock& operator=(const ListLock&) = delete;

  // Takes the lock file at path: made anew, it holds this process's number. One left by a
  // process that has ended is removed and made anew; one another process holds is left alone.
  // On POSIX the holder keeps an flock on it for its whole life, so that an ended holder is
  // told without trusting its number, which the system may have given another process since.
  // On Windows the file is open for others to read, not to write or delete, and goes when its
  // holder ends however it ends.
  State Take(const std::string& path);

  // Removes the lock file, if this process holds it.
  void Release();

  bool held() const { return handle_ != kNone; }
  uint64_t owner() const { return owner_; }
  std::error_code error() const { return error_; }

 private:
  static constexpr intptr_t kNone = -1;

  std::string path_;
  intptr_t handle_ = kNone;  // the descriptor or HANDLE of the lock file while held
  uint64_t owner_ = 0;
  std::error_code error_;
};

}  // namespace platform
