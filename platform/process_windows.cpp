#include <windows.h>

#include "platform/process.h"
#include "platform/write_windows.h"

namespace platform {

bool WriteStandardOutput(const char* bytes, size_t count) {
  return WriteFully(GetStdHandle(STD_OUTPUT_HANDLE), bytes, count) == 0;
}

bool WriteStandardError(const char* bytes, size_t count) {
  return WriteFully(GetStdHandle(STD_ERROR_HANDLE), bytes, count) == 0;
}

void EndProcess(uint16_t status) { ExitProcess(status); }

// No man pages on Windows: the README.txt that comes with the program.
// Podrobnosti: README.txt ve složce programu
const char* ManualLine() {
  return "Podrobnosti: README.txt ve slo\x91"
         "ce programu";
}

}  // namespace platform
