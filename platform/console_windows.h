// The Windows screen's two outputs: the console, or standard output where there is none.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/console.h"

namespace platform {

// The screen on console, a console screen buffer open for reading and writing, where rows are
// written as UTF-16 in the width of its window; or, when console is INVALID_HANDLE_VALUE or no
// console, on standard_output, where rows are UTF-8 with CR LF line ends, 80 columns wide.
// Neither handle is ever closed. FindScreen's choice, made here so that a test can make it with
// its own handles (runtime::ConsoleOn shows the run's screen there).
ScreenPlace ScreenOn(HANDLE console, HANDLE standard_output);

// Whether a person can see the process's console: it has a window (a console's own, a
// terminal's pseudo console's, Wine's). The console made for a process started with
// CREATE_NO_WINDOW has none: nobody reads what is written there, nor answers what it asks.
bool ConsoleIsSeen();

// Writes the count UTF-16 units to console, a bounded stretch at a time, as consoles want;
// returns 0, or the GetLastError code of the write that failed (ERROR_WRITE_FAULT for one that
// took nothing). The one writer of both programs' console text.
DWORD WriteConsoleUnits(HANDLE console, const wchar_t* units, size_t count);

}  // namespace platform
