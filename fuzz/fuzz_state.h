// What the fuzz target shares with its own platform pieces: the date it reads and its screen.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/date.h"

namespace fuzz {

extern platform::Date Today;  // the date ReadDate gives; set from each input by the target
extern uint16_t Width;        // the screen's columns; set from each input by the target
extern const char* Codeset;   // the screen's character set; set for each run by the target
extern char Screen[];         // the memory the console writes to; ConsoleStart points it here
extern const size_t kScreenSize;

}  // namespace fuzz
