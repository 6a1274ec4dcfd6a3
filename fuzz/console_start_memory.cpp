// The fuzz build's console start: a screen in memory as wide as the input says, in the character
// set the target chose, never the terminal.
#include "fuzz/fuzz_state.h"
#include "runtime/console.h"

namespace fuzz {

// Room for every row that 4096 bytes of lists can give: at most 2 + 2 x 4096 reminders of 50
// characters of up to 7 bytes (text::kMaxGlyphBytes), wrapped or not; more would end the
// run with a disk-full report, which the fuzzer sees as a failure.
uint16_t Width = 80;
const char* Codeset = "UTF-8";
char Screen[8 << 20];
const size_t kScreenSize = sizeof Screen;

}  // namespace fuzz

namespace runtime {

void ConsoleStart() { ConsoleToMemory(fuzz::Screen, fuzz::kScreenSize, fuzz::Width, fuzz::Codeset); }

void ConsoleToStandardOutput() { ConsoleStart(); }

}  // namespace runtime
