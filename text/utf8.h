// One character in UTF-8, written and read: for the glyph tables, Windows' UTF-16 and the list
// tool's text.
#pragma once

#include <cstddef>
#include <cstdint>

namespace text {

// Most bytes one character takes.
constexpr size_t kMaxUtf8Bytes = 4;

// Writes the UTF-8 form of code (below U+110000) to to, 1 to 4 bytes, and returns its length. A
// surrogate gets the three-byte form of its own value.
size_t EncodeUtf8(uint32_t code, char* to);

// Reads the character that starts at from, count bytes being there: its code in *code, and its
// length; 0 where none starts there whole (a stray continuation byte, an overlong form, a code
// past U+10FFFF, a sequence cut short). A surrogate's three-byte form is read as its value:
// whether one may stand is the caller's to say.
size_t DecodeUtf8(const char* from, size_t count, uint32_t* code);

}  // namespace text
