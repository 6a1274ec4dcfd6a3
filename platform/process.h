// The process as the run meets it: standard output and standard error for the run-time error
// report, its end, and where its documentation lies on this system.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Write all count bytes to standard output, or to standard error; return false when that
// failed. Standard output takes nothing where the whole would pass its file's size limit.
bool WriteStandardOutput(const char* bytes, size_t count);
bool WriteStandardError(const char* bytes, size_t count);

// Ends the process with status at once; nothing more is written.
[[noreturn]] void EndProcess(uint16_t status);

// The usage's last line, in Kamenický bytes like the rest of it: each system keeps its
// documentation elsewhere.
const char* ManualLine();

}  // namespace platform
