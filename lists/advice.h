// The findings on the text as a whole (how its lines end, its character set, a Ctrl-Z before its
// end) with the command that mends each, and which line findings still hold beside them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "lists/charset_judgement.h"
#include "lists/check.h"
#include "lists/list_text.h"

namespace lists {

// The bytes of line number (from 1) of the text.
using LineBytes = std::function<std::string(size_t number)>;

struct TextAdvice {
  std::vector<Finding> findings;  // on the text as a whole, in the order of their lines
  bool misread = false;           // its columns are off (UTF-8) or it is one line: no finding of
                                  // a line's fields holds
};

// The whole-text findings. charsets has one for each line of text (whose lines may have been
// left out: bytes_of gives those it needs, first_end is how the first one ends); shown is the
// list's name in the advice.
TextAdvice AdviseOnText(const ListText& text, const std::vector<LineCharset>& charsets,
                        LineEnd first_end, const LineBytes& bytes_of, const std::string& shown);

// Whether the finding of a line's fields still holds beside the advice: not where the text is
// misread, nor on a line in UTF-8, whose columns are off.
bool LineFindingHolds(const TextAdvice& advice, const std::vector<LineCharset>& charsets,
                      size_t line);

}  // namespace lists
