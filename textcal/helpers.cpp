/*
 * Converts between integers and short texts, trims blanks and looks up month lengths. Nothing is
 * kept between calls, and texts are passed by value, so trimming shortens a copy and leaves the
 * caller's text as it was.
 */
#include "textcal/helpers.h"

namespace textcal {

ShortText NumberText(int32_t value) {
  // Worked on the magnitude as unsigned, so the most negative value has its digits too.
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  char digits[11];
  int first = sizeof digits;
  // Digits come out lowest first, so the buffer fills from its end: 39 puts '9' at index 10 and
  // '3' at 9, and the text starts there. Testing after the first pass gives 0 its one digit.
  do {
    digits[--first] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) digits[--first] = '-';
  return ShortText(digits + first, sizeof digits - static_cast<size_t>(first));
}

namespace {

int DigitValue(uint8_t c, bool hexadecimal) {
  if (c >= '0' && c <= '9') return c - '0';
  if (!hexadecimal) return -1;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

int16_t TextNumber(ShortText text) {
  int at = 0;
  const int end = text.length;
  while (at < end && text.chars[at] == ' ') ++at;
  bool negative = false;
  if (at < end && (text.chars[at] == '+' || text.chars[at] == '-')) {
    negative = text.chars[at] == '-';
    ++at;
  }
  const bool hexadecimal = at < end && text.chars[at] == '$';
  if (hexadecimal) ++at;
  if (at == end) return 0;
  const uint32_t base = hexadecimal ? 16 : 10;
  uint32_t value = 0;  // kept to its low 16 bits as it grows; unsigned, so it wraps cleanly
  for (; at < end; ++at) {
    const int digit = DigitValue(text.chars[at], hexadecimal);
    // One bad character voids the whole text: "1A" gives 0, not the 1 read so far.
    if (digit < 0) return 0;
    value = (value * base + static_cast<uint32_t>(digit)) & 0xFFFFu;
  }
  // Two's complement within 16 bits: 3 becomes 65533, which the casts below turn into -3.
  if (negative) value = (0u - value) & 0xFFFFu;
  return static_cast<int16_t>(static_cast<uint16_t>(value));
}

ShortText TrimTrailingBlanks(ShortText text) {
  while (text.length > 0 && text.chars[text.length - 1] == ' ') --text.length;
  return text;
}

uint8_t MonthLength(uint16_t month, uint16_t year) {
  switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2: {
      const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
      return leap ? 29 : 28;
    }
    default:
      return 31;
  }
}

}  // namespace textcal
