// Number and text conversion, trailing blanks and month lengths, for the list fields and the screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "textcal/short_text.h"

namespace textcal {

// The decimal digits of value, led by "-" when it is negative; no leading blanks or zeros.
ShortText NumberText(int32_t value);

// Leading blanks, one optional sign, then "$" and hexadecimal digits or decimal digits, which
// must take up the rest of the text; the value's low 16 bits, or 0 when the text is no number.
int16_t TextNumber(ShortText text);

// The text without its trailing blanks (0x20); any other byte, a tab too, ends the trimming.
ShortText TrimTrailingBlanks(ShortText text);
constexpr std::string_view TrimTrailingBlanks(std::string_view text) {
  // Eight blanks at a time first: a name padded to its column ends in a run of them.
  constexpr std::string_view kBlanks = "        ";
  while (text.size() >= kBlanks.size() && text.substr(text.size() - kBlanks.size()) == kBlanks) {
    text.remove_suffix(kBlanks.size());
  }
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Days in the month of the year: February by the Gregorian leap rule, 30 for April, June,
// September and November, and 31 for every other value, 0 and 13 included.
uint8_t MonthLength(uint16_t month, uint16_t year);

}  // namespace textcal
