/*
 * Checks how DosError maps Windows error codes, from one table of code, operation and expected DOS
 * number. The cases fall into codes that keep their value, codes gathered under a near DOS number,
 * and codes that end as 31.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/dos_error.h"

namespace platform {
namespace {

TEST(DosError, MapsWindowsErrorCodes) {
  struct Case { DWORD error; IoKind kind; int want; const char* why; };
  // The operation changes the result for ERROR_IO_DEVICE alone, which is why that code stands here
  // twice: 30 when reading, 29 when writing. ERROR_DISK_FULL and ERROR_HANDLE_DISK_FULL are
  // different codes that must both give 39.
  const Case kCases[] = {
      {ERROR_FILE_NOT_FOUND, IoKind::kOpen, 2, "DOS's own numbers stay"},
      {ERROR_PATH_NOT_FOUND, IoKind::kOpen, 3, ""},
      {ERROR_TOO_MANY_OPEN_FILES, IoKind::kOpen, 4, ""},
      {ERROR_ACCESS_DENIED, IoKind::kOpen, 5, ""},
      {ERROR_INVALID_HANDLE, IoKind::kWrite, 6, ""},
      {ERROR_NOT_ENOUGH_MEMORY, IoKind::kRead, 8, ""},
      {ERROR_WRITE_FAULT, IoKind::kWrite, 29, ""},
      {ERROR_READ_FAULT, IoKind::kRead, 30, ""},
      {ERROR_GEN_FAILURE, IoKind::kRead, 31, ""},
      {ERROR_HANDLE_DISK_FULL, IoKind::kWrite, 39, ""},
      {ERROR_FILENAME_EXCED_RANGE, IoKind::kOpen, 3, "a path too long"},
      {ERROR_INVALID_NAME, IoKind::kOpen, 3, "a name Windows cannot take"},
      {ERROR_BAD_PATHNAME, IoKind::kOpen, 3, ""},
      {ERROR_INVALID_DRIVE, IoKind::kOpen, 3, "no such drive"},
      {ERROR_DIRECTORY, IoKind::kOpen, 3, "a directory name that is none"},
      {ERROR_BAD_NETPATH, IoKind::kOpen, 3, "no such server"},
      {ERROR_BAD_NET_NAME, IoKind::kOpen, 3, "no such share"},
      {ERROR_CANT_RESOLVE_FILENAME, IoKind::kOpen, 3, "a loop of links, as ELOOP"},
      {ERROR_SHARING_VIOLATION, IoKind::kOpen, 5, "held by another program"},
      {ERROR_LOCK_VIOLATION, IoKind::kRead, 5, ""},
      {ERROR_OUTOFMEMORY, IoKind::kOpen, 8, ""},
      {ERROR_DISK_FULL, IoKind::kWrite, 39, "what a write to a full disk gives"},
      {ERROR_BROKEN_PIPE, IoKind::kWrite, 29, "the pipe's reader is gone"},
      {ERROR_NO_DATA, IoKind::kWrite, 29, "the pipe is being closed"},
      {ERROR_PIPE_NOT_CONNECTED, IoKind::kWrite, 29, ""},
      {ERROR_CRC, IoKind::kRead, 30, "a bad sector"},
      {ERROR_IO_DEVICE, IoKind::kRead, 30, "a device error, reading"},
      {ERROR_IO_DEVICE, IoKind::kWrite, 29, "a device error, writing"},
      {ERROR_INVALID_PARAMETER, IoKind::kOpen, 31, "anything else"},
      {ERROR_NOT_SUPPORTED, IoKind::kWrite, 31, ""},
      {ERROR_MORE_DATA, IoKind::kRead, 31, ""},
      {0xFFFFFFFFu, IoKind::kOpen, 31, "no error Windows has"},
  };
  for (const Case& c : kCases) {
    // DosError takes an int and turns it back into a DWORD before comparing, so 0xFFFFFFFF makes
    // the trip unchanged and must reach the default, 31. The message carries the code because all
    // cases share this one check.
    EXPECT_EQ(c.want, DosError(static_cast<int>(c.error), c.kind))
        << "error " << c.error << " " << c.why;
  }
}

}  // namespace
}  // namespace platform
