// The run time's input/output result, its check, and the report that ends a failed run.
#pragma once

#include <cstdint>

#include "platform/io_result.h"

namespace runtime {

using platform::IoResult;
using platform::SetIoResult;

// Where a failure happened, as the report shows it: which file, then which operation.
enum : uint16_t { kScreen = 0, kAnniversaryList = 1, kNameDayList = 2 };
enum : uint16_t { kOpen = 1, kEndTest = 2, kLineRead = 3, kClose = 4, kScreenWrite = 5 };

// Ends the run with the report when the last operation failed; returns when it succeeded.
void CheckIo(uint16_t file, uint16_t operation);

// Flushes the screen, writes "Runtime error NNN at FFFF:OOOO." and CR LF to standard output (to
// standard error when standard output cannot take it) and ends the process with result as its
// status.
[[noreturn]] void RunError(uint16_t result, uint16_t file, uint16_t operation);

}  // namespace runtime
