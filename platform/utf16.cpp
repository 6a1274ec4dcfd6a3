/*
 * Converts between UTF-16 and UTF-8 in buffers the caller provides, returning the length written
 * and adding no ending zero. Going to UTF-8 takes up to 3 bytes a unit; going back takes at most
 * one unit a byte. Lone surrogates survive the round trip, while malformed UTF-8 becomes U+FFFD.
 */
#include "platform/utf16.h"

#include <cstdint>

namespace platform {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

char Byte(uint32_t value) { return static_cast<char>(static_cast<uint8_t>(value)); }

// The continuation byte at, or -1 when it is none.
int Continuation(const char* at) {
  const auto byte = static_cast<uint8_t>(*at);
  return (byte & 0xC0) == 0x80 ? (byte & 0x3F) : -1;
}

}  // namespace

size_t Utf16ToUtf8(const char16_t* from, size_t count, char* to) {
  char* const start = to;
  for (size_t i = 0; i < count; ++i) {
    uint32_t code = from[i];
    if (IsHighSurrogate(code) && i + 1 < count && IsLowSurrogate(from[i + 1])) {
      // D83C DF82 gives 0x10000 + 0xF000 + 0x382 = 0x1F382. A surrogate without its partner skips
      // this and is written as three bytes.
      code = 0x10000 + ((code - 0xD800) << 10) + (from[i + 1] - 0xDC00u);
      ++i;
    }
    if (code < 0x80) {
      *to++ = Byte(code);
    } else if (code < 0x800) {
      *to++ = Byte(0xC0 | (code >> 6));
      *to++ = Byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      *to++ = Byte(0xE0 | (code >> 12));
      *to++ = Byte(0x80 | ((code >> 6) & 0x3F));
      *to++ = Byte(0x80 | (code & 0x3F));
    } else {
      *to++ = Byte(0xF0 | (code >> 18));
      *to++ = Byte(0x80 | ((code >> 12) & 0x3F));
      *to++ = Byte(0x80 | ((code >> 6) & 0x3F));
      *to++ = Byte(0x80 | (code & 0x3F));
    }
  }
  return static_cast<size_t>(to - start);
}

size_t Utf8ToUtf16(const char* from, size_t count, char16_t* to) {
  char16_t* const start = to;
  size_t i = 0;
  while (i < count) {
    const auto lead = static_cast<uint8_t>(from[i]);
    // Stays 0 for a byte that can start no character, which sends it to the replacement below.
    size_t length = 0;
    uint32_t code = 0;
    uint32_t least = 0;  // below this the form is overlong
    if (lead < 0x80) {
      length = 1;
      code = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1Fu;
      least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0Fu;
      least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07u;
      least = 0x10000;
    }
    // Checked before the loop so that a character cut off by the end is not read past it.
    bool whole = length > 0 && length <= count - i;
    for (size_t k = 1; whole && k < length; ++k) {
      const int bits = Continuation(from + i + k);
      whole = bits >= 0;
      code = (code << 6) | static_cast<uint32_t>(bits < 0 ? 0 : bits);
    }
    if (!whole || code < least || code > 0x10FFFF) {
      *to++ = kReplacement;
      // Only one byte is passed over, so a good character right after a broken one is kept: E2 82
      // 41 gives U+FFFD twice, then "A".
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

}  // namespace platform
