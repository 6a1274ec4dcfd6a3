#include "lists/read/text_encoding.h"

#include "text/unicode.h"

namespace lists {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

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

void Utf16Reader::Put(char32_t code, std::string& to) {
  if (code == text::Utf16Decoder::kNone) return;
  // A text has no use for a surrogate alone: it is a character lost.
  text::AppendUtf8(text::Utf16Decoder::IsSurrogate(code) ? kReplacement : code, to);
}

void Utf16Reader::Unit(uint16_t unit, std::string& to) {
  const text::Utf16Decoder::Characters out = decoder_.Take(unit);
  Put(out.first, to);
  Put(out.second, to);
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
  Put(decoder_.Finish(), text);
  if (has_byte_) text::AppendUtf8(kReplacement, text);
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
