// UTF-16, the text of Windows' wide interfaces, as UTF-8 and back, without losing a unit.
#pragma once

#include <cstddef>

namespace text {

// Most bytes the UTF-8 form of count UTF-16 units takes.
constexpr size_t Utf8Room(size_t count) { return 3 * count; }

// Writes the UTF-8 form of the count units at from to to, which has room for Utf8Room(count)
// bytes, and returns its length. A surrogate pair is one four-byte character; a lone surrogate
// keeps a three-byte form of its own (as WTF-8 does), so that Utf8ToUtf16 gives it back.
size_t Utf16ToUtf8(const char16_t* from, size_t count, char* to);

// Writes the UTF-16 form of the count bytes at from to to, which has room for count units, and
// returns how many units it wrote. Every byte that starts no well-formed character (an overlong
// form, a stray continuation byte, a code past U+10FFFF, a sequence cut short) becomes U+FFFD.
size_t Utf8ToUtf16(const char* from, size_t count, char16_t* to);

}  // namespace text
