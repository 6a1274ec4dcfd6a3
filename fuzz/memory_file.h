// A list in memory under a path the run's file routines open, so that a fuzz target can hand
// the run a list and leave nothing on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Makes the memory file the bytes and returns its path, /proc/self/fd/N; the same file serves
// every call.
std::string MemoryFile(std::string_view bytes);

// Stops the target with the reason and the input that broke it, as libFuzzer wants a crash.
[[noreturn]] void Fail(const std::string& why, std::string_view detail = {});

// True when text is UTF-8 without a control character: fit for a terminal.
bool IsPrintable(std::string_view text);

}  // namespace fuzz
