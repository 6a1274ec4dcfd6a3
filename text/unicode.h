// Characters: UTF-8, the glyphs of list bytes and back, and the few Unicode rules names need.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// Marks for the two bytes whose screen glyphs stand for another byte too: 0x00 shows as a blank
// like 0x20, 0x15 as § like 0xAD.
constexpr char32_t kNulMark = 0x2400;  // ␀
constexpr char32_t kNakMark = 0x2415;  // ␕

// Appends the UTF-8 bytes of code point c.
void AppendUtf8(char32_t c, std::string& to);

// One character read from UTF-8: its code point and how many bytes it took; length 0 where the
// bytes are no UTF-8 (cut short, overlong, a surrogate, beyond U+10FFFF, a stray byte).
struct Decoded {
  char32_t code = 0;
  size_t length = 0;
};
Decoded DecodeUtf8At(std::string_view text, size_t at);

// The whole text as code points; nullopt when it is not UTF-8 throughout.
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// The text as UTF-8.
std::string EncodeUtf8(std::u32string_view text);

// The characters of UTF-8 text, for its columns: its bytes less the continuation bytes.
size_t Characters(std::string_view utf8);

// The character a list byte stands for in exported text: its screen glyph, but ␀ for 0x00 and
// ␕ for 0x15, so that every byte has a character of its own.
char32_t ExportGlyph(uint8_t byte);

// The list byte of a character, the reverse of ExportGlyph (a blank is 0x20, § is 0xAD);
// nullopt when Kamenický has none. ♪ and → give a CR and a Ctrl-Z, which no line can hold: the
// caller decides.
std::optional<uint8_t> ListByte(char32_t c);

// List bytes as the UTF-8 of their glyphs (ExportGlyph): never a control character.
std::string ShownText(std::string_view bytes);

// List bytes as the UTF-8 of the glyphs pripomen shows for them: as ShownText, but a blank for
// 0x00 and § for 0x15, as on the screen. For messages that say what the user sees.
std::string ScreenText(std::string_view bytes);

// Joins a letter and a combining accent that follows it into the one precomposed letter, where
// Kamenický has that letter (the canonical composition of those letters); the rest stays.
std::u32string ComposeAccents(std::u32string_view text);

// The lower-case letter for an upper-case letter of Kamenický (ASCII and the Latin letters with
// accents); any other character as it is.
char32_t FoldCase(char32_t c);
std::u32string FoldCase(std::u32string_view text);

// True for characters that would steer a terminal or reorder text: C0 and C1 controls, DEL,
// line and paragraph separators, bidirectional marks and overrides.
bool IsUnsafeToShow(char32_t c);

// "U+0142".
std::string CodePointName(char32_t c);

// Text from outside, made safe for a message: characters that IsUnsafeToShow as <U+001B>, bytes
// that are no UTF-8 as <0xFF>.
std::string Printable(std::string_view utf8);
std::string Printable(std::u32string_view text);

}  // namespace text
