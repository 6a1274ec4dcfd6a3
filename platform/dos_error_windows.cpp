#include <windows.h>

#include "platform/dos_error.h"

namespace platform {

uint16_t DosError(int error, IoKind kind) {
  switch (static_cast<DWORD>(error)) {
    // Windows kept DOS's numbers for these.
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_TOO_MANY_OPEN_FILES:
    case ERROR_ACCESS_DENIED:
    case ERROR_INVALID_HANDLE:
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_HANDLE_DISK_FULL:
      return static_cast<uint16_t>(error);
    // A path that cannot name a file, as ENAMETOOLONG and ELOOP are on POSIX.
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_CANT_RESOLVE_FILENAME:
      return kPathNotFound;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return kAccessDenied;
    case ERROR_OUTOFMEMORY:
      return 8;  // insufficient memory
    case ERROR_DISK_FULL:
      return kDiskFull;
    // The reader of a pipe went away.
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED:
      return kWriteFault;
    case ERROR_CRC:
      return 30;  // read fault
    case ERROR_IO_DEVICE:
      return kind == IoKind::kWrite ? kWriteFault : 30;
    default:
      return 31;  // general failure
  }
}

}  // namespace platform
