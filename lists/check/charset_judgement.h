// The character set each line of a list is written in, as far as its bytes tell.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lists/read/list_text.h"
#include "text/code_pages.h"

namespace lists {

enum class Charset { kAscii, kKamenicky, kUtf8, kLatin2 };

struct LineCharset {
  Charset charset = Charset::kAscii;
  text::CodePage page = text::CodePage::kWindows1250;  // for kLatin2: Windows-1250 or ISO-8859-2
};

// One for each line. Bytes above 0x7F that are no UTF-8 are Kamenický unless they read as
// Czech in Windows-1250 or ISO-8859-2 and clearly not in Kamenický: judged on all such lines
// together first; when together they are Kamenický, a line that is plainly in another set on its
// own is still told apart.
std::vector<LineCharset> JudgeCharsets(const std::vector<ListLine>& lines);

// JudgeCharsets a line at a time, for a list too long to hold: each line leaves a byte.
class CharsetJudge {
 public:
  CharsetJudge();
  ~CharsetJudge();
  void Add(const std::string& bytes);
  std::vector<LineCharset> Finish() const;

 private:
  struct Tallies;
  std::vector<uint8_t> lines_;
  Tallies* all_;
};

// The first blank-separated word of bytes that holds a byte above 0x7F; empty when none does.
std::string_view WordWithHighByte(std::string_view bytes);

}  // namespace lists
