/*
 * Turns UTF-8 text into a list of single bytes, one for a character and CR LF after a line, and
 * collects refusals with file, line and column for what has no place there. TextLines takes the
 * lines in order through Line or Skip, then Finish: opening lines that start with "#" wait until
 * Open knows whether they are a column hint, and Take decodes and checks the others. ImportText
 * runs this over a whole text and gives no list if anything was refused. LineSplitter cuts text
 * that comes in pieces into lines, keeping a bounded part of each.
 */
#include "lists/read/text_import.h"

#include <cstdio>
#include <functional>
#include <optional>

#include "lists/read/column_hint.h"
#include "lists/read/list_text.h"
#include "text/translate.h"
#include "text/unicode.h"

namespace lists {

namespace {

constexpr char32_t kTab = 0x09;
// These are compared with the list's byte, not the text's character: ♪ and → are printable, yet
// their bytes would act as controls in the list.
constexpr uint8_t kCrByte = 0x0D;
constexpr uint8_t kCtrlZByte = 0x1A;

bool IsCombining(char32_t c) { return c >= 0x0300 && c <= 0x036F; }

// Why a character has no place in a list, or "" when it has one.
std::string Refusal(char32_t c, std::optional<uint8_t> byte) {
  if (c == kTab) return text::Tr("a tab: columns count characters, so use blanks");
  if (text::IsUnsafeToShow(c))
    return text::Fill(text::Tr("a control character ({1})"), {text::CodePointName(c)});
  // This branch returns in both cases, so byte surely holds a value where it is read below.
  if (!byte) {
    if (IsCombining(c))
      return text::Fill(text::Tr("a combining accent ({1}) on a letter Kamenický lacks"),
                        {text::CodePointName(c)});
    return text::Fill(text::Tr("{1} ({2}) is not in Kamenický"),
                      {text::Printable(std::u32string(1, c)), text::CodePointName(c)});
  }
  if (*byte == kCrByte)
    return text::Tr("\u266A stands for the byte CR, which would end the line here");
  if (*byte == kCtrlZByte)
    return text::Tr("\u2192 stands for the byte Ctrl-Z, which would end the list here");
  return "";
}

// One line: its characters, or the column where it stops being UTF-8.
struct DecodedLine {
  std::u32string characters;
  size_t bad_byte_column = 0;  // 0: the whole line is UTF-8
  uint8_t bad_byte = 0;
};

DecodedLine DecodeLine(std::string_view bytes) {
  DecodedLine line;
  for (size_t at = 0; at < bytes.size();) {
    const text::Decoded next = text::DecodeUtf8At(bytes, at);
    if (next.length == 0) {
      // The column counts composed characters, as it does for a good line: where "e" and U+0301
      // join into one, a bad byte after them is in column 2, not 3.
      line.bad_byte_column = text::ComposeAccents(line.characters).size() + 1;
      line.bad_byte = static_cast<uint8_t>(bytes[at]);
      return line;
    }
    line.characters += next.code;
    at += next.length;
  }
  line.characters = text::ComposeAccents(line.characters);
  return line;
}

}  // namespace

std::string_view WithoutBom(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

// The views point into text and last only as long as it does. CR, LF and CR LF each end a line; an
// end at the very end of the text adds no empty line, so "a\r\n" is one line and "a\n\nb" three.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find_first_of("\r\n", start);
    // Without a line end this wraps round to 0, and the branch below replaces it.
    size_t next = end + 1;
    if (end == std::string_view::npos) {
      end = next = text.size();
    } else if (text[end] == '\r' && next < text.size() && text[next] == '\n') {
      ++next;
    }
    lines.push_back(text.substr(start, end - start));
    start = next;
  }
  return lines;
}

void TextLines::Line(std::string_view bytes, std::string& list) {
  ++seen_;
  // The mark goes before the test for "#", which it would hide.
  if (seen_ == 1) bytes = WithoutBom(bytes);
  if (!opened_) {
    // The opening lines wait until it is known whether they are the column hint, which only
    // lines starting with "#" can be.
    if (bytes.empty() || bytes[0] != '#') {
      Open(list);
    } else {
      opening_.emplace_back(bytes);
      if (opening_.size() == kColumnHintLineCount) Open(list);
      return;
    }
  }
  Take(seen_, bytes, list);
}

void TextLines::Skip(std::string& list) {
  // Waiting lines are settled before a line is skipped, so those that wait are always the text's
  // first, without a gap.
  if (!opened_) Open(list);
  ++seen_;
}

void TextLines::Finish(std::string& list) {
  // A text may end while its opening lines still wait. They are taken before the totals are told,
  // since they can add to them.
  if (!opened_) Open(list);
  TellFileFaults();
}

// True if the fault was met before, and then only counts the line. On the first, it notes the
// index the refusal is about to get, so the caller must refuse at once, before any other refusal
// is kept.
bool TextLines::CountedIn(FileFault& fault) {
  if (fault.seen) {
    ++fault.more;
    return true;
  }
  fault.seen = true;
  if (refusals_.size() < keep_) fault.kept = refusals_.size();
  return false;
}

void TextLines::TellFileFaults() {
  const auto tell = [&](FileFault& fault, const std::string& why) {
    if (fault.more == 0 || fault.kept >= refusals_.size()) return;
    refusals_[fault.kept] += text::Fill(why, {std::to_string(fault.more), file_});
    // Three lines that are no UTF-8 give one refusal that ends in "2 more lines". The count is
    // then cleared, so a second call adds nothing.
    fault.more = 0;
  };
  tell(not_utf8_, text::TrN(", and so is {1} more line: {2} is no UTF-8 text; save it as UTF-8",
                            ", and so are {1} more lines: {2} is no UTF-8 text; save it as UTF-8",
                            not_utf8_.more));
  tell(nul_,
       text::TrN(", and {1} more line holds one: {2} holds NUL bytes, as text in UTF-16 without "
                 "its byte-order mark does; save it as UTF-8",
                 ", and {1} more lines hold one: {2} holds NUL bytes, as text in UTF-16 without "
                 "its byte-order mark does; save it as UTF-8",
                 nul_.more));
}

void TextLines::Open(std::string& list) {
  const std::vector<std::string_view> lines(opening_.begin(), opening_.end());
  left_out_ = ColumnHintLines(lines.data(), lines.size());
  for (size_t i = left_out_; i < lines.size(); ++i) {
    Take(i + 1, lines[i], list);
  }
  opening_.clear();
  opened_ = true;
}

void TextLines::Keep(std::string refusal) {
  // Only the first keep_ refusals are stored, but refused_ counts on past them.
  if (refusals_.size() < keep_) refusals_.push_back(std::move(refusal));
  ++refused_;
}

void TextLines::Take(size_t number, std::string_view bytes, std::string& list) {
  const auto keep = [&](std::string refusal) { Keep(std::move(refusal)); };
  const auto refuse = [&](size_t column, const std::string& why) {
    keep(file_ + ":" + std::to_string(number) + ":" + std::to_string(column) + ": " + why);
  };
  // NUL first: UTF-16's other bytes are no UTF-8 either, and the NULs tell what the file is.
  if (const size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
    if (!CountedIn(nul_)) {
      refuse(DecodeLine(bytes.substr(0, nul)).characters.size() + 1,
             Refusal(U'\0', text::ListByte(U'\0')));
    }
    return;
  }
  const DecodedLine line = DecodeLine(bytes);
  if (line.bad_byte_column != 0) {
    if (CountedIn(not_utf8_)) return;
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", line.bad_byte);
    refuse(line.bad_byte_column, text::Fill(text::Tr("not UTF-8 (a byte {1})"), {byte}));
    return;
  }
  if (take_) {
    TextImport taken;
    // A taker that returns true has dealt with the line: its list is added as it stands, without a
    // CR LF from here. On false, what it put into taken is dropped and the line is read as usual.
    if (take_(number, line.characters, taken)) {
      list += taken.list;
      for (std::string& refusal : taken.refusals) keep(std::move(refusal));
      return;
    }
  }
  for (size_t column = 0; column < line.characters.size(); ++column) {
    const char32_t c = line.characters[column];
    const std::optional<uint8_t> byte = text::ListByte(c);
    const std::string why = Refusal(c, byte);
    if (!why.empty()) {
      refuse(column + 1, why);
      // The loop goes on, so each bad character of a line is told, not just the first.
      continue;
    }
    list += static_cast<char>(*byte);
  }
  list += "\r\n";
}

TextImport ImportText(std::string_view text, const std::string& file, const LineTaker& take) {
  TextImport result;
  TextLines lines(file, static_cast<size_t>(-1), take);
  for (const std::string_view bytes : SplitLines(text)) lines.Line(bytes, result.list);
  lines.Finish(result.list);
  result.refusals = lines.refusals();
  if (!result.refusals.empty()) result.list.clear();
  return result;
}

void LineSplitter::Hold(std::string_view bytes) {
  length_ += bytes.size();
  if (!cut_) {
    // pending_ never grows past kMaxLineBytes, so this cannot wrap. A line that fills the room
    // exactly is not yet cut.
    const size_t room = kMaxLineBytes - pending_.size();
    if (bytes.size() <= room) {
      pending_.append(bytes);
      return;
    }
    pending_.append(bytes.substr(0, room));
    bytes.remove_prefix(room);
    cut_ = true;
  }
  // Past the bound only the end is kept, as far as it tells how the line ends.
  tail_.append(bytes);
  // Keeps the last character other than "=" and the signs after it: "ab==" becomes "b==". A tail
  // of "=" alone has no such character, so the next step bounds it.
  const size_t last = tail_.find_last_not_of('=');
  if (last != std::string::npos && last > 0) tail_.erase(0, last);
  if (tail_.size() > kMaxLineBytes) tail_.erase(0, tail_.size() - kMaxLineBytes);
}

void LineSplitter::Give(const std::function<void(std::string_view)>& line) {
  // The line is a view of pending_, cleared right after, so the receiver must copy what it keeps.
  // Until it returns, length_, cut_ and tail_ still describe this line.
  line(pending_);
  pending_.clear();
  tail_.clear();
  length_ = 0;
  cut_ = false;
}

void LineSplitter::Add(std::string_view bytes, const std::function<void(std::string_view)>& line) {
  for (size_t start = 0; start < bytes.size();) {
    // A CR ends its line at once, and an LF right after it is dropped even when it opens the next
    // piece: "a\r" and then "\nb" give "a" and "b", with no empty line between.
    if (after_cr_) {
      after_cr_ = false;
      if (bytes[start] == '\n') {
        ++start;
        continue;
      }
    }
    const size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      Hold(bytes.substr(start));
      return;
    }
    Hold(bytes.substr(start, end - start));
    Give(line);
    after_cr_ = bytes[end] == '\r';
    start = end + 1;
  }
}

void LineSplitter::Finish(const std::function<void(std::string_view)>& line) {
  // Only a last line without its end is left here; after a line end length_ is 0 and nothing is
  // given.
  if (length_ > 0) Give(line);
}

}  // namespace lists
