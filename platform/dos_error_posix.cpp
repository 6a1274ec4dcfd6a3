#include "platform/dos_error.h"

#include <cerrno>

namespace platform {

uint16_t DosError(int error, IoKind kind) {
  switch (error) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return 4;  // too many open files
    case EACCES:
    case EPERM:
    case EISDIR:
      return kAccessDenied;
    case EBADF:
      return 6;  // invalid handle
    case ENOMEM:
      return 8;  // insufficient memory
    case ENOSPC:
      return 39;  // disk full
    default:
      break;
  }
  switch (kind) {
    case IoKind::kRead:
      return 30;  // read fault
    case IoKind::kWrite:
      return 29;  // write fault
    case IoKind::kOpen:
      break;
  }
  return 31;  // general failure
}

}  // namespace platform
