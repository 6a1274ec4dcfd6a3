#include "text/utf16.h"

#include <cstdint>

#include "text/utf8.h"

namespace text {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

size_t Utf16ToUtf8(const char16_t* from, size_t count, char* to) {
  char* const start = to;
  for (size_t i = 0; i < count; ++i) {
    uint32_t code = from[i];
    if (IsHighSurrogate(code) && i + 1 < count && IsLowSurrogate(from[i + 1])) {
      code = 0x10000 + ((code - 0xD800) << 10) + (from[i + 1] - 0xDC00u);
      ++i;
    }
    to += EncodeUtf8(code, to);
  }
  return static_cast<size_t>(to - start);
}

size_t Utf8ToUtf16(const char* from, size_t count, char16_t* to) {
  char16_t* const start = to;
  size_t i = 0;
  while (i < count) {
    uint32_t code = 0;
    const size_t length = DecodeUtf8(from + i, count - i, &code);
    if (length == 0) {
      *to++ = kReplacement;
      ++i;
      continue;
    }
    i += length;
    if (code < 0x10000) {
      // A surrogate here is a lone one kept by Utf16ToUtf8: it goes back as it came.
      *to++ = static_cast<char16_t>(code);
    } else {
      *to++ = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      *to++ = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
  }
  return static_cast<size_t>(to - start);
}

}  // namespace text
