#include "lists/read/text_encoding.h"

#include "text/unicode.h"

namespace lists {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHigh(uint16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(uint16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

TextEncoding EncodingOf(std::string_view start) {
  if (start.substr(0, 2) == "\xFF\xFE") return TextEncoding::kUtf16Le;
  if (start.substr(0, 2) == "\xFE\xFF") return TextEncoding::kUtf16Be;
  return TextEncoding::kUtf8;
}

std::string_view WithoutAnyBom(std::string_view text) {
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) return text.substr(kUtf8Bom.size());
  if (EncodingOf(text) != TextEncoding::kUtf8) return text.substr(2);
  return text;
}

void Utf16Reader::Unit(uint16_t unit, std::string& to) {
  if (high_ != 0) {
    if (IsLow(unit)) {
      text::AppendUtf8(0x10000 + ((char32_t{high_} - 0xD800) << 10) + (char32_t{unit} - 0xDC00),
                       to);
      high_ = 0;
      return;
    }
    text::AppendUtf8(kReplacement, to);
    high_ = 0;
  }
  if (IsHigh(unit)) {
    high_ = unit;
  } else if (IsLow(unit)) {
    text::AppendUtf8(kReplacement, to);
  } else {
    text::AppendUtf8(unit, to);
  }
}

std::string Utf16Reader::Read(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 2);
  for (const char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    if (!has_byte_) {
      byte_ = byte;
      has_byte_ = true;
      continue;
    }
    has_byte_ = false;
    const uint8_t first = big_endian_ ? byte_ : byte;
    const uint8_t second = big_endian_ ? byte : byte_;
    Unit(static_cast<uint16_t>((first << 8) | second), text);
  }
  return text;
}

std::string Utf16Reader::Finish() {
  std::string text;
  if (high_ != 0) text::AppendUtf8(kReplacement, text);
  if (has_byte_) text::AppendUtf8(kReplacement, text);
  high_ = 0;
  has_byte_ = false;
  return text;
}

std::string TextAsUtf8(std::string_view text) {
  const TextEncoding encoding = EncodingOf(text);
  if (encoding == TextEncoding::kUtf8) return std::string(text);
  Utf16Reader reader(encoding == TextEncoding::kUtf16Be);
  std::string utf8 = reader.Read(text.substr(2));
  utf8 += reader.Finish();
  return utf8;
}

}  // namespace lists
