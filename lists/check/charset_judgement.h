// The character set each line of a list is written in, as far as its bytes tell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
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

// What a line's bytes tell of their set on their own: no byte above 0x7F, UTF-8, or single-byte
// text that is Kamenický, Windows-1250 or ISO-8859-2 on its own.
enum class ByteKind : uint8_t { kPlain, kUtf8, kSingleByte, kOwnWindows1250, kOwnLatin2 };
ByteKind KindOfLineBytes(std::string_view bytes);

// The judgement of a whole list: the set each kind of line is in, and how many lines each set
// has. Nothing of it grows with the list.
struct ListCharsets {
  size_t lines = 0;
  size_t kamenicky = 0;
  size_t utf8 = 0;
  size_t latin2 = 0;
  size_t first_foreign = 0;  // the first line in UTF-8, Windows-1250 or ISO-8859-2; 0: none
  text::CodePage latin2_page = text::CodePage::kWindows1250;  // of the first line in a Latin-2 set
  std::optional<text::CodePage> whole;  // the single-byte set all such lines are in together
  LineCharset Of(ByteKind kind) const;
  LineCharset Of(std::string_view bytes) const { return Of(KindOfLineBytes(bytes)); }
};

// JudgeCharsets a line at a time, for a list too long to hold: each line leaves its counts.
class CharsetJudge {
 public:
  CharsetJudge();
  ~CharsetJudge();
  CharsetJudge(const CharsetJudge&) = delete;
  CharsetJudge& operator=(const CharsetJudge&) = delete;
  // The line's kind, which its set is told from once the whole is judged.
  ByteKind Add(std::string_view bytes);
  ListCharsets Finish() const;

 private:
  struct Tallies;
  static constexpr size_t kKinds = 5;
  size_t lines_ = 0;
  size_t count_[kKinds] = {};
  size_t first_[kKinds] = {};  // the first line of each kind; 0: none
  Tallies* all_;
};

// The first blank-separated word of bytes that holds a byte above 0x7F; empty when none does.
std::string_view WordWithHighByte(std::string_view bytes);

}  // namespace lists
