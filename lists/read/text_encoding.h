// Text from outside in the encodings exporters write: UTF-8, with or without a byte-order mark,
// and UTF-16 with one (as some Windows tools save vCard and text).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/utf16.h"

namespace lists {

enum class TextEncoding { kUtf8, kUtf16Le, kUtf16Be };

// The encoding the start of a text announces by its byte-order mark: FF FE is UTF-16 LE, FE FF
// UTF-16 BE; anything else (a UTF-8 BOM among it) is read as UTF-8.
TextEncoding EncodingOf(std::string_view start);

// The UTF-8 byte-order mark, which a text may start with, and every card of a vCard file too
// where files were joined one after another.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The text without the byte-order mark it starts with, if any (UTF-8's, or UTF-16's in either
// order).
std::string_view WithoutAnyBom(std::string_view text);

// UTF-16 in the byte order given, read piece by piece: a unit or a surrogate pair split between
// two pieces is joined. A lone surrogate, and an odd byte at the end, become U+FFFD, which no
// list holds, so that it is refused with its place rather than lost.
class Utf16Reader {
 public:
  explicit Utf16Reader(bool big_endian) : big_endian_(big_endian) {}

  // The UTF-8 of the characters bytes complete; what is left waits for the next piece.
  std::string Read(std::string_view bytes);

  // The UTF-8 of what the last piece left unfinished.
  std::string Finish();

 private:
  void Unit(uint16_t unit, std::string& to);
  static void Put(char32_t code, std::string& to);

  bool big_endian_;
  bool has_byte_ = false;
  uint8_t byte_ = 0;
  text::Utf16Decoder decoder_;
};

// The whole text as UTF-8: UTF-16 with its BOM decoded, the BOM dropped; UTF-8 (with or without
// its BOM) as it is.
std::string TextAsUtf8(std::string_view text);

}  // namespace lists
