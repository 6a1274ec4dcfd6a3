// The comment block a new list opens with in the editor: where the columns are, and a line
// written so. Import leaves exactly that block out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lists {

// The block's lines, in every language.
constexpr size_t kColumnHintLineCount = 4;

// The block in the user's language: kColumnHintLineCount lines of at most 80 columns, each
// ended by LF.
std::string ColumnHint();

// How many lines at the start of lines are the block as ColumnHint writes it, in any language
// the tool speaks: 0 or kColumnHintLineCount. Any other line starting with "#" is a list line.
size_t ColumnHintLines(const std::string_view* lines, size_t count);

}  // namespace lists
