// Standard error as the run's note on a failed list writes it: the user's text read as the
// system gives it, and characters shown in the screen's character set.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Reads the character that starts at from as the user's text holds it (the locale's bytes on
// POSIX, UTF-8 on Windows): its code and its length, 0 where no character starts there.
size_t DecodeGiven(const char* from, size_t count, uint32_t* code);

// Writes count characters to standard error in the screen's character set (platform/charset.h),
// each "\n" as the system ends a line; false when the write failed.
bool WriteErrorCodes(const uint16_t* codes, size_t count);

}  // namespace platform
