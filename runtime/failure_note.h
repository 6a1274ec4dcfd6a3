// What a failed run says on standard error after its report: which list and why, in Czech.
#pragma once

#include <cstddef>
#include <cstdint>

namespace runtime {

// The reason for a DOS error number as a person reads it, in Czech (UTF-8): "adresář neexistuje".
const char* FailureReason(uint16_t result);

// Writes "pripomen: PATH: REASON" for the list last opened and, where the folder it was given
// looks like an option ("-h", "/?"), where help is; on standard error only, shown in the screen's
// character set, so that no byte of the path can steer a terminal.
void NoteListFailure(uint16_t result);

// Up to room characters (below U+10000) of text as the user gave it into codes; a byte that makes
// no character, and every control character, is "?". Returns how many were written.
size_t GivenTextCodes(const char* text, uint16_t* codes, size_t room);

}  // namespace runtime
