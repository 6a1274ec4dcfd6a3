// What a failed run says on standard error after its report: which list and why, in Czech.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// The reason for a DOS error number as a person reads it, in Czech (UTF-8): "adresář neexistuje".
const char* FailureReason(uint16_t result);

// Writes "pripomen: PATH: REASON" for the list last opened and, where the folder it was given
// looks like an option ("-h", "/?"), where help is; on standard error only, shown in the screen's
// character set, so that no byte of the path can steer a terminal.
void NoteListFailure(uint16_t result);

// Up to room characters (below U+10000) of text as the user gave it into codes; a byte that makes
// no character, and every control character, is "?". Returns how many were written.
size_t GivenTextCodes(const char* text, uint16_t* codes, size_t room);

// The system's own, below.

// Reads the character that starts at from as the user's text holds it (the locale's bytes on
// POSIX, UTF-8 on Windows): its code and its length, 0 where no character starts there.
size_t DecodeGiven(const char* from, size_t count, uint32_t* code);

// Writes count characters to standard error in the screen's character set (platform/charset.h),
// each "\n" as the system ends a line; false when the write failed.
bool WriteErrorCodes(const uint16_t* codes, size_t count);

}  // namespace platform
