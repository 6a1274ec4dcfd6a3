// A file that carries a lock: the system calls a list's lock is made of (lists/write/list_lock
// holds its protocol). The lock is the system's own on the open file (flock; on Windows
// LockFileEx), so it goes when its holder ends, however it ends.
#pragma once

#include <cstdint>
#include <string>
#include <system_error>

namespace platform {

// True when no process numbered pid runs any longer (as far as this user can tell: one of
// another user's that runs counts as running).
bool ProcessEnded(uint64_t pid);

class LockFile {
 public:
  enum class Opened {
    kFile,     // a regular file, open
    kMissing,  // nothing there
    kLink,     // a symbolic link: never followed
    kOther,    // a FIFO, a device, a folder: not opened, or closed again
    kFailed,   // see the error
  };
  enum class Locked {
    kTaken,    // this file's lock is this process's now
    kHeld,     // another open file holds it
    kNoLocks,  // the file system has no such locks
    kFailed,
  };

  LockFile() = default;
  ~LockFile() { Close(); }
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

  // Makes the file at path where nothing is (no link followed), with exactly mode's
  // permissions (not the umask's; Windows has none), open to read and write.
  std::error_code Create(const std::string& path, unsigned mode);
  // Opens what is at path to read, without following a link and without waiting (a FIFO opens
  // at once); anything but a regular file is closed again.
  Opened Open(const std::string& path, std::error_code& error);
  // Takes the file's lock without waiting.
  Locked TryLock(std::error_code& error);
  std::error_code Write(const std::string& bytes);
  // The file's first bytes, at most size of them; "" where it cannot be read.
  std::string Head(size_t size);
  // True while path names this very file.
  bool IsAt(const std::string& path) const;
  void Close();
  bool open() const { return handle_ != kNone; }

 private:
  static constexpr intptr_t kNone = -1;
  intptr_t handle_ = kNone;  // the descriptor, or the HANDLE on Windows
};

// Gives the file at from the second name to, a hard link, only where nothing is at to (no link
// followed): std::errc::file_exists when to is taken; std::errc::operation_not_supported where
// the file system has no hard links.
std::error_code LinkNew(const std::string& from, const std::string& to);

// Removes the name; what was there need not be a file of this process. Returns why it could
// not (a name gone already is no error). On Windows a name of a file still open goes when its
// last handle does.
std::error_code RemoveName(const std::string& path);

// Waits a moment, for another process to get on.
void PauseBriefly();

}  // namespace platform
