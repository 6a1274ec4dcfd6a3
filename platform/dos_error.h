// The one place where the system's error codes (errno values, or Windows' GetLastError) become
// the DOS error numbers the run reports.
#pragma once

#include <cstdint>

namespace platform {

constexpr uint16_t kFileNotFound = 2;
constexpr uint16_t kPathNotFound = 3;
constexpr uint16_t kAccessDenied = 5;
constexpr uint16_t kInvalidHandle = 6;
constexpr uint16_t kWriteFault = 29;
constexpr uint16_t kDiskFull = 39;

enum class IoKind { kOpen, kRead, kWrite };

// The DOS error number for the system's error code error met while doing kind. On POSIX,
// ENOENT is always 2: the caller knows whether the directory exists and says 3 when it does not.
// Windows' codes for files are the DOS numbers themselves; the rest go to their nearest, else 31.
uint16_t DosError(int error, IoKind kind);

}  // namespace platform
