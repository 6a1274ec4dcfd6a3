// The findings on the text as a whole (how its lines end, its character set, a Ctrl-Z before its
// end) with the command that mends each, and which line findings still hold beside them.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lists/check/charset_judgement.h"
#include "lists/check/check.h"
#include "lists/read/list_text.h"

namespace lists {

// The bytes of line number (from 1) of the text.
using LineBytes = std::function<std::string(size_t number)>;

struct TextAdvice {
  std::vector<Finding> findings;  // on the text as a whole, in the order of their lines
  bool misread = false;           // its columns are off (UTF-8) or it is one line: no finding of
                                  // a line's fields holds
  bool foreign_lines = false;     // Kamenický beside lines in another set: each of those gets a
                                  // finding of its own (ForeignLineFinding)
};

// The lines of text after a Ctrl-Z, more than the padding DOS editors left there (blanks, NUL
// bytes, more Ctrl-Z), counted as the bytes come.
class TextAfterCtrlZ {
 public:
  void Add(std::string_view bytes);
  size_t lines() const { return lines_ + (content_ ? 1 : 0); }

 private:
  size_t lines_ = 0;
  bool content_ = false;  // the line counted last holds more than padding
};

// The whole-text findings. charsets is the judgement of the text's lines (which may have been
// left out: bytes_of gives those it needs, first_end is how the first one ends); shown is the
// list's name in the advice.
// after_ctrl_z has what the text holds after its Ctrl-Z, if any.
TextAdvice AdviseOnText(const ListText& text, const ListCharsets& charsets, LineBreak first_end,
                        const LineBytes& bytes_of, const std::string& shown,
                        const TextAfterCtrlZ& after_ctrl_z);

// The finding of a line in another character set where the advice gives those one each (before
// any other finding of the line), given the line's bytes; nullopt for any other line.
std::optional<Finding> ForeignLineFinding(const TextAdvice& advice, const ListCharsets& charsets,
                                          size_t line, std::string_view bytes);

// The one finding on a list that is text in an encoding of Unicode (UTF-16, with its mark or
// without, or UTF-8 with its mark), as Notepad saves it, told from its first bytes (start):
// pripomen misreads every line, so no other finding is told; nullopt for any other start.
std::optional<Finding> UnicodeTextFinding(std::string_view start, const std::string& shown);

// Whether the finding of a line's fields still holds beside the advice: not where the text is
// misread, nor on a line in UTF-8 (utf8_line), whose columns are off.
bool LineFindingHolds(const TextAdvice& advice, bool utf8_line);

}  // namespace lists
