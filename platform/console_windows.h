// The Windows screen's two outputs: the console, or standard output where there is none.
#pragma once

#include <windows.h>

#include <cstdint>

namespace platform {

// Points the screen at console, a console screen buffer open for reading and writing, where
// rows are written as UTF-16 in the width of its window, and returns true; or, when console is
// INVALID_HANDLE_VALUE or no console, at standard_output, where rows are UTF-8 with CR LF line
// ends, 80 columns wide, and returns false. Neither handle is ever closed. ConsoleStart's
// choice, made here so that a test can make it with its own handles.
bool ConsoleToWindows(HANDLE console, HANDLE standard_output);

}  // namespace platform
