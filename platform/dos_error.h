// The one place where the system's errno values become the DOS error numbers the run reports.
#pragma once

#include <cstdint>

namespace platform {

constexpr uint16_t kFileNotFound = 2;
constexpr uint16_t kPathNotFound = 3;
constexpr uint16_t kAccessDenied = 5;

enum class IoKind { kOpen, kRead, kWrite };

// The DOS error number for errno value error met while doing kind. ENOENT is always 2: the
// caller knows whether the directory exists and says 3 when it does not.
uint16_t DosError(int error, IoKind kind);

}  // namespace platform
