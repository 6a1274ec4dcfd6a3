// The result the last file or screen operation of the run left, as DOS's run time kept it: every
// system routine of the run records its failure here, and the run checks it after each one.
#pragma once

#include <cstdint>

namespace platform {

// 0, or the DOS error number of the first failure since the last check.
inline uint16_t LastIoResult = 0;

// Returns the result the last file or screen operations left (0 for success) and clears it.
inline uint16_t IoResult() {
  const uint16_t result = LastIoResult;
  LastIoResult = 0;
  return result;
}

// Records a failure for the next check; the first failure since the last check is the one kept.
inline void SetIoResult(uint16_t result) {
  if (LastIoResult == 0) LastIoResult = result;
}

}  // namespace platform
