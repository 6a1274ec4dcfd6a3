/*
 * Reads files through plain descriptors and reports failures as DOS-style codes through
 * SetIoResult, since the return values say only kNoFile or 0. FileOpen joins the path in one
 * static buffer, which stays there after a failure for FileOpenedPath to tell; the next FileOpen
 * overwrites it.
 */
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos_error.h"
#include "platform/io_result.h"
#include "platform/text_file.h"

namespace platform {

namespace {

char Path[PATH_MAX];
// Holds the caller's pointer, not a copy: the string must live as long as FileOpenedDir may be
// asked.
const char* Dir = "";

bool IsDirectory(const char* path) {
  struct stat status;
  // stat fails on an empty path, so the current directory is asked for as ".".
  return stat(path[0] == '\0' ? "." : path, &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

const char* FileOpenedPath() { return Path; }
const char* FileOpenedDir() { return Dir; }

FileHandle FileOpen(const char* dir, const char* name) {
  char* const path = Path;
  Dir = dir;
  const size_t dir_length = std::strlen(dir);
  const bool separator = dir_length > 0 && dir[dir_length - 1] != '/';
  const size_t name_length = std::strlen(name);
  // The terminating zero needs a byte too: "lists" and "a.txt" make 5 + 1 + 5 = 11, and take 12.
  if (dir_length + separator + name_length >= sizeof Path) {
    // Told as far as it goes.
    const size_t kept = dir_length < sizeof Path ? dir_length : sizeof Path - 1;
    std::memcpy(path, dir, kept);
    path[kept] = '\0';
    SetIoResult(DosError(ENAMETOOLONG, IoKind::kOpen));
    return kNoFile;
  }
  std::memcpy(path, dir, dir_length);
  if (separator) path[dir_length] = '/';
  std::memcpy(path + dir_length + separator, name, name_length + 1);

  // Non-blocking only while opening, so that a FIFO without a writer cannot hold the run.
  const int fd = open(path, O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    const int error = errno;
    // ENOENT alone does not tell which part is missing, so the directory is looked at; errno was
    // saved because that look may change it.
    SetIoResult(error == ENOENT && !IsDirectory(dir) ? kPathNotFound
                                                     : DosError(error, IoKind::kOpen));
    return kNoFile;
  }
  struct stat status;
  // open takes a directory for reading without complaint, so it is refused here.
  if (fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    close(fd);
    SetIoResult(kAccessDenied);
    return kNoFile;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

size_t FileRead(FileHandle file, uint8_t* buffer, size_t capacity) {
  for (;;) {
    const ssize_t count = read(file, buffer, capacity);
    if (count >= 0) return static_cast<size_t>(count);
    if (errno == EINTR) continue;
    // The 0 returned next looks like the end of the file; only this code tells them apart.
    SetIoResult(DosError(errno, IoKind::kRead));
    return 0;
  }
}

void FileClose(FileHandle file) {
  // After EINTR the descriptor is gone on Linux: the close is done.
  if (close(file) != 0 && errno != EINTR) SetIoResult(DosError(errno, IoKind::kRead));
}

}  // namespace platform
