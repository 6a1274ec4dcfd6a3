/*
 * Converts UTF-16 to UTF-8 and back so that even lone surrogates survive the round trip. The
 * decoder holds back a high surrogate until the next unit shows whether it has a partner, so
 * Finish must follow the last Take.
 */
#include "text/utf16.h"

#include <cstdint>

#include "text/utf8.h"

namespace text {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

Utf16Decoder::Characters Utf16Decoder::Take(char16_t unit) {
  Characters out;
  if (high_ != 0) {
    if (IsLowSurrogate(unit)) {
      // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = U+1F600.
      out.first = 0x10000 + ((char32_t{high_} - 0xD800) << 10) + (char32_t{unit} - 0xDC00);
      high_ = 0;
      return out;
    }
    out.first = high_;
    high_ = 0;
  }
  // A stranded high surrogate has taken first, so the unit's own character goes second; D800 then
  // A gives both, in order.
  char32_t& own = out.first == kNone ? out.first : out.second;
  if (IsHighSurrogate(unit)) {
    high_ = unit;
  } else {
    own = unit;
  }
  return out;
}

char32_t Utf16Decoder::Finish() {
  const char32_t left = high_ != 0 ? char32_t{high_} : kNone;
  high_ = 0;
  return left;
}

// A held-back surrogate writes nothing at its own unit, so the total stays within three bytes a
// unit.
size_t Utf16ToUtf8(const char16_t* from, size_t count, char* to) {
  char* const start = to;
  Utf16Decoder decoder;
  for (size_t i = 0; i < count; ++i) {
    const Utf16Decoder::Characters out = decoder.Take(from[i]);
    if (out.first != Utf16Decoder::kNone) to += EncodeUtf8(out.first, to);
    if (out.second != Utf16Decoder::kNone) to += EncodeUtf8(out.second, to);
  }
  if (const char32_t left = decoder.Finish(); left != Utf16Decoder::kNone) {
    to += EncodeUtf8(left, to);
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
      // Moves on by one byte, so each bad byte gets its own U+FFFD.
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
