// Text from outside in the encodings exporters write: UTF-8, with or without a byte-order mark,
// and UTF-16 with one or without (as some Windows tools save vCard and text), a file's parts
// each in its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "text/code_pages.h"
#include "text/utf16.h"

namespace lists {

enum class TextEncoding { kUtf8, kUtf16Le, kUtf16Be };

// "UTF-8", "UTF-16": the encoding's name in messages; with_order gives UTF-16's byte order
// too ("UTF-16 BE"), for where two orders meet.
const char* EncodingName(TextEncoding encoding, bool with_order = false);

// What the first bytes of a text, or of a part of one, tell of its encoding.
struct EncodingGuess {
  TextEncoding encoding = TextEncoding::kUtf8;
  size_t mark = 0;    // the bytes of its byte-order mark: 3 for UTF-8's, 2 for UTF-16's, 0: none
  bool sure = false;  // told by a mark or by zero bytes, not assumed
};

// The encoding a text starts in: its byte-order mark (EF BB BF UTF-8, FF FE UTF-16 LE, FE FF
// UTF-16 BE), else UTF-16 without a mark where its first two characters are ASCII with a zero
// byte beside each ("B\0E\0" LE, "\0B\0E" BE), which no text in UTF-8 holds; else UTF-8, unsure.
// Every reader of outside text asks this one detector.
EncodingGuess DetectEncoding(std::string_view start);

// What a whole text is in, as one program saved it: an encoding of Unicode with or without its
// mark, or a single-byte set (page).
struct TextForm {
  TextEncoding encoding = TextEncoding::kUtf8;
  size_t mark = 0;                     // as EncodingGuess's
  std::optional<text::CodePage> page;  // single-byte text in this set
  bool sure = true;  // false only where two single-byte sets read a letter of it otherwise
};

// "UTF-8", "UTF-8 with a byte-order mark", "UTF-16 LE", "Windows-1250", "ISO-8859-2": the
// form's name in messages.
std::string FormName(const TextForm& form);

// The form of a whole text, told from all of its bytes, a piece at a time: what DetectEncoding
// is sure of (a mark, UTF-16's zero bytes); else UTF-8 where every byte is UTF-8; else, where a
// single-byte set is given (the one the system saves text in: the ANSI code page on Windows),
// that set. Windows-1250 and ISO-8859-2 stand for each other, told apart by the bytes where they
// differ: 0x80-0x9F, letters and signs in Windows-1250 and controls in ISO-8859-2, and those of
// 0xA0-0xBF that are a letter in ISO-8859-2 and a sign in Windows-1250 (Š, Ť, Ž, š, ť, ž and
// more); where no byte tells, the one given: sure where both read every letter alike, unsure
// where a byte is another letter in each (0xB9: š or ą). Without a set, text that is no UTF-8 is
// UTF-8 still, for its readers to refuse with their places.
class FormJudge {
 public:
  explicit FormJudge(std::optional<text::CodePage> single_byte) : single_byte_(single_byte) {}
  void Add(std::string_view piece);
  TextForm Finish();

 private:
  void Utf8(std::string_view data, bool last);

  std::optional<text::CodePage> single_byte_;
  std::string start_;  // the first bytes, for DetectEncoding
  std::string held_;   // a UTF-8 character that goes on in the next piece
  bool utf8_ = true;
  bool c1_ = false;              // a byte 0x80-0x9F
  size_t latin2_letters_ = 0;    // bytes 0xA0-0xBF that are a letter in ISO-8859-2 alone
  size_t differing_letters_ = 0; // and a letter in both sets, but not the same one
};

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

// Text from outside read into UTF-8 a piece at a time, each part of it in its own encoding, as
// files joined one after another give it: a part begins with a byte-order mark (a UTF-16 mark
// anywhere in UTF-8, which never holds its bytes; a mark of either kind between two UTF-16
// characters), with UTF-16 told by its zero bytes at a line's start, or, where the caller names
// the ASCII text its parts open with (BEGIN:VCARD), with that text in another encoding anywhere.
// The marks are dropped; nothing else is held back but the few bytes a part's start may take.
class TextDecoder {
 public:
  // text takes the UTF-8 as it comes; part is told of each part after the first that is in
  // another encoding, before its text, with the encodings it is in and the one before it.
  TextDecoder(std::string opening, std::function<void(std::string_view utf8)> text,
              std::function<void(TextEncoding before, TextEncoding now)> part = {});

  // Reads every byte as a character of page, a single-byte set (FormJudge told it): no part
  // is looked for. A byte the set leaves undefined is U+FFFD, refused with its place.
  void ReadAs(text::CodePage page);

  void Read(std::string_view bytes);
  // The text has ended: what was held back is read.
  void Finish();

  TextEncoding encoding() const { return encoding_; }

 private:
  // Reads as much of data as can be told; returns how many bytes were used.
  size_t Eight(std::string_view data, bool last);
  size_t Sixteen(std::string_view data, bool last);
  void Switch(TextEncoding now);
  void Give(std::string_view utf8);

  std::string opening_;
  std::optional<text::CodePage> page_;
  std::string page_bytes_[128];  // the UTF-8 of page_'s bytes 0x80-0xFF
  std::function<void(std::string_view)> text_;
  std::function<void(TextEncoding, TextEncoding)> part_;
  TextEncoding encoding_ = TextEncoding::kUtf8;
  Utf16Reader utf16_{false};
  std::string held_;         // bytes not yet told
  bool given_ = false;       // some text went to text_
  bool line_start_ = true;   // the last byte given in UTF-8 ended a line, or none was given
};

// The whole text as UTF-8, each part in its own encoding (TextDecoder), the marks of UTF-16
// dropped; a UTF-8 mark stays, for the readers to drop.
std::string TextAsUtf8(std::string_view text);

}  // namespace lists
