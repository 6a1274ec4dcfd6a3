/*
 * Cuts and joins short texts, clamping each length before the copy so that it stays inside the
 * fixed array.
 */
#include "textcal/short_text.h"

namespace textcal {

ShortText SubText(ShortText text, int start, int count) {
  ShortText part;
  // A start below 1 is moved to 1 with the count unchanged, so start 0 and count 3 give the first
  // three characters.
  if (start < 1) start = 1;
  if (count <= 0 || start > text.length) return part;
  const int left = text.length - start + 1;
  part.length = static_cast<uint8_t>(count < left ? count : left);
  std::memcpy(part.chars, text.chars + start - 1, part.length);
  return part;
}

ShortText JoinText(ShortText first, ShortText second) {
  const int room = kMaxTextLength - first.length;
  const uint8_t taken = static_cast<uint8_t>(second.length < room ? second.length : room);
  std::memcpy(first.chars + first.length, second.chars, taken);
  first.length = static_cast<uint8_t>(first.length + taken);
  return first;
}

}  // namespace textcal
