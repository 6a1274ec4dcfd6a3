// UTF-8 text in the list's columns made into a list: the way back from ExportText.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lists {

struct TextImport {
  std::string list;                   // Kamenický bytes, every line ended by CR LF
  std::vector<std::string> refusals;  // "FILE:LINE:COLUMN: reason"; when there are any, the
                                      // list must not be written
};

// Takes a line that is not the list's own text: given its number and its characters (accents
// joined), adds its list line or refusals and returns true; false leaves it to the columns.
using LineTaker = std::function<bool(size_t number, const std::u32string& line, TextImport& into)>;

// Reads UTF-8 text (a BOM at the start dropped; lines ended by LF, CR LF or CR) and gives each
// character its list byte (ListByte), after joining letters and combining accents. Refused, each
// with its place: bytes that are no UTF-8, tabs and other control characters, characters that
// Kamenický lacks, and the glyphs of CR and Ctrl-Z, which no line can hold. file names the text
// in the refusals. The column hint a new list opens with in the editor (lists/column_hint.h),
// where the text starts with it, is left out. Each line that is UTF-8 is offered to take first,
// when there is one.
TextImport ImportText(std::string_view text, const std::string& file, const LineTaker& take = {});

// The text without the UTF-8 byte-order mark it may start with.
std::string_view WithoutBom(std::string_view text);

// The text's lines, each without its end: LF, CR LF or CR; a last line needs none.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace lists
