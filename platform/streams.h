// Standard output, standard error, standard input and files opened for reading, as each system
// has them; a failed write to standard output is Trouble (platform/trouble.h).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// Writes to standard output; a failed write throws Trouble.
void WriteOut(std::string_view bytes);

// Writes text meant for reading (usage, findings, reminders, a list's text) to standard output,
// its LF line ends as the system ends lines in a file or a pipe (CR LF on Windows, where a
// console takes either; there a file it starts gets a UTF-8 BOM first); a failed write throws
// Trouble.
void WriteText(std::string_view text);

// Writes out what standard output holds, so that a message that follows comes after it.
void FlushOut();

// Flushes standard output; throws Trouble when anything written to it did not arrive.
void FinishOut();

// Writes to standard error as it stands.
void WriteError(std::string_view text);

// Standard input, read as the bytes it holds.
std::FILE* StandardInput();

// The file at path (UTF-8) opened to read its bytes, as fopen(path, "rb"); null, errno set,
// when it cannot be.
std::FILE* OpenForReading(const std::string& path);

}  // namespace platform
