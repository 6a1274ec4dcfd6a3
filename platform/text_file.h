// Text files opened for reading only: open by directory and name, read bytes, close.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

using FileHandle = int;
constexpr FileHandle kNoFile = -1;

// Opens name in directory dir ("" for the current one) for reading only. A separator is put
// between them unless dir ends in one: "/" on POSIX, "\" on Windows, where "/" also counts
// and both texts are UTF-8. The path is kept whole; one too long for the system fails with 3,
// a missing file with 2 (3 when its directory is missing too), a directory with 5.
FileHandle FileOpen(const char* dir, const char* name);

// The path the last FileOpen was given, its folder and name joined as that open joined them (cut
// where it passes what the system takes), and the folder alone: for what a failed run says.
const char* FileOpenedPath();
const char* FileOpenedDir();

// Reads up to capacity bytes into buffer; returns how many, 0 at the end of the file.
size_t FileRead(FileHandle file, uint8_t* buffer, size_t capacity);

// Closes the file.
void FileClose(FileHandle file);

}  // namespace platform
