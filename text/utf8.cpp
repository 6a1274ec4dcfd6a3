/*
 * Turns one character's code into UTF-8 bytes and back, keeping no state between calls. The
 * encoder picks the shortest form by range; the decoder takes length and first bits from the lead
 * byte, then six bits from each continuation byte.
 */
#include "text/utf8.h"

namespace text {

namespace {

char Byte(uint32_t value) { return static_cast<char>(static_cast<uint8_t>(value)); }

}  // namespace

size_t EncodeUtf8(uint32_t code, char* to) {
  if (code < 0x80) {
    to[0] = Byte(code);
    return 1;
  }
  if (code < 0x800) {
    // For U+0159, 0x159 >> 6 is 5, giving C5, and the low six bits are 0x19, giving 99.
    to[0] = Byte(0xC0 | (code >> 6));
    to[1] = Byte(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    to[0] = Byte(0xE0 | (code >> 12));
    to[1] = Byte(0x80 | ((code >> 6) & 0x3F));
    to[2] = Byte(0x80 | (code & 0x3F));
    return 3;
  }
  to[0] = Byte(0xF0 | (code >> 18));
  to[1] = Byte(0x80 | ((code >> 12) & 0x3F));
  to[2] = Byte(0x80 | ((code >> 6) & 0x3F));
  to[3] = Byte(0x80 | (code & 0x3F));
  return 4;
}

size_t DecodeUtf8(const char* from, size_t count, uint32_t* code) {
  if (count == 0) return 0;
  const auto lead = static_cast<uint8_t>(from[0]);
  size_t length = 0;
  uint32_t value = 0;
  uint32_t least = 0;  // below this the form is overlong
  if (lead < 0x80) {
    *code = lead;
    return 1;
  }
  // C0 and C1 are left out because they could only start overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
    least = 0x10000;
  } else {
    return 0;
  }
  // Must come before the loop, which reads up to from[length - 1].
  if (count < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<uint8_t>(from[i]);
    if ((next & 0xC0u) != 0x80u) return 0;
    value = (value << 6) | (next & 0x3Fu);
  }
  // E0 80 AF gives 0x2F, below 0x800, and F4 90 80 80 gives 0x110000; both are refused with *code
  // untouched.
  if (value < least || value > 0x10FFFF) return 0;
  *code = value;
  return length;
}

}  // namespace text
