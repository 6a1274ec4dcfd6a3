// The short text: up to 255 Kamenický bytes with their length, held by value, never on the heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace textcal {

constexpr uint8_t kMaxTextLength = 255;

struct ShortText {
  uint8_t length = 0;
  uint8_t chars[kMaxTextLength];

  ShortText() = default;
  // Takes the bytes of a C string; what passes 255 bytes is cut.
  explicit ShortText(const char* text) : ShortText(text, std::strlen(text)) {}
  // Takes count bytes; what passes 255 bytes is cut.
  ShortText(const char* bytes, size_t count)
      : length(static_cast<uint8_t>(count < kMaxTextLength ? count : kMaxTextLength)) {
    std::memcpy(chars, bytes, length);
  }
  // A copy moves only the bytes in use, so passing a text by value costs what the text holds.
  ShortText(const ShortText& other) : length(other.length) {
    std::memcpy(chars, other.chars, length);
  }
  ShortText& operator=(const ShortText& other) {
    length = other.length;
    std::memmove(chars, other.chars, length);
    return *this;
  }
};

// The count characters from the 1-based start; a start beyond the end gives the empty text,
// and the count is cut at the end of the text.
ShortText SubText(ShortText text, int start, int count);

// The two texts one after the other, cut at 255 characters.
ShortText JoinText(ShortText first, ShortText second);

}  // namespace textcal
