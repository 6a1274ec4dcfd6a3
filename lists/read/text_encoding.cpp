#include "lists/read/text_encoding.h"

#include <utility>

#include "text/translate.h"
#include "text/unicode.h"

namespace lists {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

const char* EncodingName(TextEncoding encoding, bool with_order) {
  if (encoding == TextEncoding::kUtf8) return "UTF-8";
  if (!with_order) return "UTF-16";
  return encoding == TextEncoding::kUtf16Le ? "UTF-16 LE" : "UTF-16 BE";
}

namespace {

// Whether the bytes at a place are what is looked for, are not, or go on past the bytes there
// are.
enum class Fit { kYes, kNo, kMore };

uint8_t Byte(std::string_view data, size_t at) { return static_cast<uint8_t>(data[at]); }

uint8_t Lower(uint8_t byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<uint8_t>(byte + ('a' - 'A')) : byte;
}

// ASCII as text holds it: a printable character, a tab or a line end.
bool IsTextAscii(uint8_t byte) {
  return (byte >= 0x20 && byte < 0x7F) || byte == '\t' || byte == '\r' || byte == '\n';
}

// Whether the ASCII characters, in any case, stand at the place in the encoding; a predicate
// of each character's byte for the zero pattern alone.
template <typename Test>
Fit CharactersAt(std::string_view data, size_t at, TextEncoding encoding, size_t count,
                 const Test& test) {
  const size_t width = encoding == TextEncoding::kUtf8 ? 1 : 2;
  for (size_t i = 0; i < count; ++i) {
    const size_t place = at + i * width;
    if (place + width > data.size()) return Fit::kMore;
    const size_t character = encoding == TextEncoding::kUtf16Be ? place + 1 : place;
    if (width == 2 && Byte(data, encoding == TextEncoding::kUtf16Be ? place : place + 1) != 0) {
      return Fit::kNo;
    }
    if (!test(i, Byte(data, character))) return Fit::kNo;
  }
  return Fit::kYes;
}

// Two characters of text in UTF-16 without a mark, each beside its zero byte, the first one
// printable.
Fit ZeroBytesAt(std::string_view data, size_t at, TextEncoding encoding) {
  return CharactersAt(data, at, encoding, 2, [](size_t i, uint8_t byte) {
    return i == 0 ? byte >= 0x20 && byte < 0x7F : IsTextAscii(byte);
  });
}

Fit OpeningAt(std::string_view data, size_t at, TextEncoding encoding, const std::string& opening) {
  if (opening.empty()) return Fit::kNo;
  return CharactersAt(data, at, encoding, opening.size(), [&](size_t i, uint8_t byte) {
    return Lower(byte) == Lower(static_cast<uint8_t>(opening[i]));
  });
}

// The better of two answers: a fit where either fits, more where either may.
Fit Either(Fit a, Fit b) {
  if (a == Fit::kYes || b == Fit::kYes) return Fit::kYes;
  return a == Fit::kMore || b == Fit::kMore ? Fit::kMore : Fit::kNo;
}

uint16_t UnitAt(std::string_view data, size_t at, bool big_endian) {
  return static_cast<uint16_t>(big_endian ? (Byte(data, at) << 8) | Byte(data, at + 1)
                                          : (Byte(data, at + 1) << 8) | Byte(data, at));
}

}  // namespace

EncodingGuess DetectEncoding(std::string_view start) {
  if (start.substr(0, kUtf8Bom.size()) == kUtf8Bom) return {TextEncoding::kUtf8, 3, true};
  if (start.substr(0, 2) == "\xFF\xFE") return {TextEncoding::kUtf16Le, 2, true};
  if (start.substr(0, 2) == "\xFE\xFF") return {TextEncoding::kUtf16Be, 2, true};
  for (const TextEncoding encoding : {TextEncoding::kUtf16Le, TextEncoding::kUtf16Be}) {
    if (ZeroBytesAt(start, 0, encoding) == Fit::kYes) return {encoding, 0, true};
  }
  return {};
}

std::string FormName(const TextForm& form) {
  if (form.page) {
    switch (*form.page) {
      case text::CodePage::kWindows1250:
        return "Windows-1250";
      case text::CodePage::kLatin2:
        return "ISO-8859-2";
      case text::CodePage::kWindows1252:
        return "Windows-1252";
      case text::CodePage::kLatin1:
        return "ISO-8859-1";
      case text::CodePage::kAscii:
        return "ASCII";
      case text::CodePage::kUtf8:
        break;
    }
  }
  if (form.encoding == TextEncoding::kUtf8 && form.mark > 0) {
    return text::Tr("UTF-8 with a byte-order mark");
  }
  return EncodingName(form.encoding, true);
}

namespace {

// Whether a character is a letter of a name: the accented Latin ones of Latin-1 and Extended-A.
bool IsNameLetter(char32_t c) { return c >= 0x00C0 && c <= 0x017F && c != 0x00D7 && c != 0x00F7; }

// The byte's character in page, or none.
char32_t InPage(text::CodePage page, uint8_t byte) {
  const std::optional<std::u32string> c =
      text::DecodeCodePage(page, std::string(1, static_cast<char>(byte)));
  return c ? (*c)[0] : kReplacement;
}

}  // namespace

void FormJudge::Add(std::string_view piece) {
  if (start_.size() < 4) start_.append(piece.substr(0, 4 - start_.size()));
  for (const char c : piece) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte >= 0x80 && byte < 0xA0) c1_ = true;
    if (byte < 0xA0 || byte >= 0xC0) continue;
    const char32_t windows = InPage(text::CodePage::kWindows1250, byte);
    const char32_t latin2 = InPage(text::CodePage::kLatin2, byte);
    if (windows == latin2 || !IsNameLetter(latin2)) continue;
    ++(IsNameLetter(windows) ? differing_letters_ : latin2_letters_);
  }
  if (!utf8_) return;
  std::string data;
  data.swap(held_);
  data.append(piece);
  for (size_t at = 0; at < data.size();) {
    if (static_cast<uint8_t>(data[at]) < 0x80) {
      ++at;
      continue;
    }
    const text::Decoded next = text::DecodeUtf8At(data, at);
    if (next.length > 0) {
      at += next.length;
      continue;
    }
    // A character cut by the piece's end waits for the next piece; anything else is no UTF-8.
    if (data.size() - at < 4) {
      held_.assign(data, at, std::string::npos);
    } else {
      utf8_ = false;
    }
    return;
  }
}

TextForm FormJudge::Finish() {
  // A character the text ends inside is no UTF-8.
  if (!held_.empty()) utf8_ = false;
  const EncodingGuess guess = DetectEncoding(start_);
  if (guess.sure) return {guess.encoding, guess.mark, std::nullopt, true};
  if (utf8_ || !single_byte_) return {};
  TextForm form;
  form.page = single_byte_;
  const bool latin2_pair =
      *single_byte_ == text::CodePage::kWindows1250 || *single_byte_ == text::CodePage::kLatin2;
  if (!latin2_pair) return form;
  if (c1_) {
    form.page = text::CodePage::kWindows1250;
  } else if (latin2_letters_ > 0) {
    form.page = text::CodePage::kLatin2;
  } else {
    form.sure = differing_letters_ == 0;
  }
  return form;
}

std::string_view WithoutAnyBom(std::string_view text) {
  const EncodingGuess guess = DetectEncoding(text);
  return text.substr(guess.mark);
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

TextDecoder::TextDecoder(std::string opening, std::function<void(std::string_view)> text,
                         std::function<void(TextEncoding, TextEncoding)> part)
    : opening_(std::move(opening)), text_(std::move(text)), part_(std::move(part)) {}

void TextDecoder::ReadAs(text::CodePage page) {
  page_ = page;
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
    page_bytes_[byte - 0x80].clear();
    text::AppendUtf8(InPage(page, static_cast<uint8_t>(byte)), page_bytes_[byte - 0x80]);
  }
}

void TextDecoder::Give(std::string_view utf8) {
  if (utf8.empty()) return;
  given_ = true;
  line_start_ = utf8.back() == '\r' || utf8.back() == '\n';
  text_(utf8);
}

void TextDecoder::Switch(TextEncoding now) {
  if (encoding_ != TextEncoding::kUtf8) Give(utf16_.Finish());
  if (given_ && part_ && now != encoding_) part_(encoding_, now);
  encoding_ = now;
  utf16_ = Utf16Reader(now == TextEncoding::kUtf16Be);
}

size_t TextDecoder::Eight(std::string_view data, bool last) {
  // Only a zero byte or a UTF-16 mark's byte can start a part: none is in UTF-8 text.
  static constexpr std::string_view kStarts("\0\xFE\xFF", 3);
  for (size_t from = 0;;) {
    const size_t found = data.find_first_of(kStarts, from);
    if (found == std::string_view::npos) break;
    if (Byte(data, found) != 0) {
      if (found + 1 == data.size() && !last) {
        Give(data.substr(0, found));
        return found;
      }
      const std::string_view mark = data.substr(found, 2);
      if (mark == "\xFF\xFE" || mark == "\xFE\xFF") {
        Give(data.substr(0, found));
        Switch(mark[0] == '\xFF' ? TextEncoding::kUtf16Le : TextEncoding::kUtf16Be);
        return found + 2;
      }
      from = found + 1;
      continue;
    }
    // A zero: UTF-16 LE from the byte before it, or BE from it.
    struct Candidate {
      size_t at;
      TextEncoding encoding;
    };
    Candidate candidates[2] = {{found, TextEncoding::kUtf16Be}, {found, TextEncoding::kUtf16Le}};
    size_t count = 1;
    if (found > 0 && Byte(data, found - 1) != 0) candidates[count++] = {found - 1, TextEncoding::kUtf16Le};
    for (size_t i = count; i-- > 0;) {
      const Candidate& candidate = candidates[i];
      const bool line_start =
          candidate.at == 0 ? line_start_
                            : Byte(data, candidate.at - 1) == '\r' || Byte(data, candidate.at - 1) == '\n';
      Fit fit = OpeningAt(data, candidate.at, candidate.encoding, opening_);
      if (line_start) fit = Either(fit, ZeroBytesAt(data, candidate.at, candidate.encoding));
      if (fit == Fit::kNo || (fit == Fit::kMore && last)) continue;
      Give(data.substr(0, candidate.at));
      if (fit == Fit::kYes) Switch(candidate.encoding);
      return candidate.at;  // kMore: held from here until more has come
    }
    // Inside a run of zeros no character stands beside its zero: on to the run's last one,
    // whose next byte may start one.
    from = found + 1;
    if (from < data.size() && Byte(data, from) == 0) {
      const size_t run_end = data.find_first_not_of('\0', from);
      from = (run_end == std::string_view::npos ? data.size() : run_end) - 1;
    }
  }
  // The last byte may yet be a UTF-16 character's, told by the zero that follows it.
  const size_t end = last || data.empty() ? data.size() : data.size() - 1;
  Give(data.substr(0, end));
  return end;
}

size_t TextDecoder::Sixteen(std::string_view data, bool last) {
  const bool big_endian = encoding_ == TextEncoding::kUtf16Be;
  const uint8_t opening = opening_.empty() ? 0 : Lower(static_cast<uint8_t>(opening_[0]));
  size_t run = 0;  // the characters from here to at are read as they are
  size_t at = 0;
  const auto flush = [&] {
    Give(utf16_.Read(data.substr(run, at - run)));
    run = at;
  };
  for (; at + 1 < data.size(); at += 2) {
    const uint8_t first = Byte(data, at);
    const uint16_t unit = static_cast<uint16_t>(big_endian ? (first << 8) | Byte(data, at + 1)
                                                           : (Byte(data, at + 1) << 8) | first);
    if (unit == 0xFEFF) {
      // The mark of a part in this encoding, joined: dropped.
      flush();
      run = at + 2;
      continue;
    }
    if (unit == 0xFFFE) {
      flush();
      Switch(big_endian ? TextEncoding::kUtf16Le : TextEncoding::kUtf16Be);
      return at + 2;
    }
    // A line's start in the other byte order, without its mark: told by its zero bytes.
    const TextEncoding other = big_endian ? TextEncoding::kUtf16Le : TextEncoding::kUtf16Be;
    const bool line_start =
        at == 0 ? line_start_ : (UnitAt(data, at - 2, big_endian) == '\n' ||
                                 UnitAt(data, at - 2, big_endian) == '\r');
    if (line_start && (first == 0 || Byte(data, at + 1) == 0)) {
      const Fit zeros = ZeroBytesAt(data, at, other);
      if (zeros == Fit::kMore && !last) {
        flush();
        return at;
      }
      if (zeros == Fit::kYes) {
        flush();
        Switch(other);
        return at;
      }
    }
    if (first != 0xEF && (opening == 0 || Lower(first) != opening)) continue;
    const Fit fit = first == 0xEF
                        ? (data.size() < at + 3 ? Fit::kMore
                                                : (data.substr(at, 3) == kUtf8Bom ? Fit::kYes : Fit::kNo))
                        : OpeningAt(data, at, TextEncoding::kUtf8, opening_);
    if (fit == Fit::kNo || (fit == Fit::kMore && last)) continue;
    flush();
    if (fit == Fit::kMore) return at;
    Switch(TextEncoding::kUtf8);
    return first == 0xEF ? at + 3 : at;
  }
  if (last) at = data.size();  // an odd byte at the end: the reader makes it U+FFFD
  flush();
  return at;
}

void TextDecoder::Read(std::string_view bytes) {
  if (page_) {
    std::string utf8;
    utf8.reserve(bytes.size() + bytes.size() / 4);
    for (const char c : bytes) {
      const auto byte = static_cast<uint8_t>(c);
      if (byte < 0x80) {
        utf8 += c;
      } else {
        utf8 += page_bytes_[byte - 0x80];
      }
    }
    Give(utf8);
    return;
  }
  std::string data;
  data.swap(held_);
  data.append(bytes);
  std::string_view rest(data);
  for (;;) {
    const TextEncoding before = encoding_;
    rest.remove_prefix(before == TextEncoding::kUtf8 ? Eight(rest, false) : Sixteen(rest, false));
    if (encoding_ == before) break;
  }
  held_.assign(rest);
}

void TextDecoder::Finish() {
  std::string data;
  data.swap(held_);
  std::string_view rest(data);
  for (;;) {
    const TextEncoding before = encoding_;
    rest.remove_prefix(before == TextEncoding::kUtf8 ? Eight(rest, true) : Sixteen(rest, true));
    if (encoding_ == before) break;
  }
  if (encoding_ != TextEncoding::kUtf8) Give(utf16_.Finish());
}

std::string TextAsUtf8(std::string_view text) {
  std::string utf8;
  TextDecoder decoder("", [&](std::string_view piece) { utf8.append(piece); });
  decoder.Read(text);
  decoder.Finish();
  return utf8;
}

}  // namespace lists
