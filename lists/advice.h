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

// The whole-text findings, then those of line_findings that the text's state leaves meaningful;
// not yet in the order of their lines. charsets has one for each line of text (whose lines may
// have been left out: bytes_of gives those it needs, first_end is how the first one ends); shown
// is the list's name in the advice.
std::vector<Finding> AdviseOnText(const ListText& text, const std::vector<LineCharset>& charsets,
                                  LineEnd first_end, const LineBytes& bytes_of,
                                  const std::string& shown, std::vector<Finding> line_findings);

}  // namespace lists
