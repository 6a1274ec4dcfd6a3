// UTF-16, the text of Windows' wide interfaces, as UTF-8 and back, without losing a unit.
#pragma once

#include <cstddef>
#include <cstdint>

namespace text {

// Most bytes the UTF-8 form of count UTF-16 units takes.
constexpr size_t Utf8Room(size_t count) { return 3 * count; }

// The one UTF-16 decoder, a unit at a time, for units that come whole (a wide string) or in
// pieces (a file read a buffer at a time). A surrogate without its partner comes out alone, as
// its own code, for the caller to keep (a file name) or to replace (a text).
class Utf16Decoder {
 public:
  static constexpr char32_t kNone = 0xFFFFFFFF;
  static constexpr bool IsSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

  // The characters unit completes, at most two: a high surrogate it leaves alone, then its own.
  struct Characters {
    char32_t first = kNone;
    char32_t second = kNone;
  };
  Characters Take(char16_t unit);
  // A high surrogate left waiting at the end, or kNone.
  char32_t Finish();

 private:
  char16_t high_ = 0;  // a high surrogate waiting for its low one; 0 when none
};

// Writes the UTF-8 form of the count units at from to to, which has room for Utf8Room(count)
// bytes, and returns its length. A surrogate pair is one four-byte character; a lone surrogate
// keeps a three-byte form of its own (as WTF-8 does), so that Utf8ToUtf16 gives it back.
size_t Utf16ToUtf8(const char16_t* from, size_t count, char* to);

// Writes the UTF-16 form of the count bytes at from to to, which has room for count units, and
// returns how many units it wrote. Every byte that starts no well-formed character (an overlong
// form, a stray continuation byte, a code past U+10FFFF, a sequence cut short) becomes U+FFFD.
size_t Utf8ToUtf16(const char* from, size_t count, char16_t* to);

}  // namespace text
