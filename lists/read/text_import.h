// UTF-8 text in the list's columns made into a list: the way back from ExportText.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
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
// Kamenický lacks, and the glyphs of CR and Ctrl-Z, which no line can hold. Bytes that are no
// UTF-8, and NUL, are the whole file's fault: one refusal, at the first line with them, counts the
// others. file names the text in the refusals. The column hint a new list opens with in the
// editor (lists/read/column_hint.h),
// where the text starts with it, is left out. Each line that is UTF-8 is offered to take first,
// when there is one.
TextImport ImportText(std::string_view text, const std::string& file, const LineTaker& take = {});

// ImportText a line at a time, for text too long to hold: each line's list bytes go to the
// caller's list as it comes; the first keep refusals are kept, all are counted.
class TextLines {
 public:
  TextLines(std::string file, size_t keep, LineTaker take = {})
      : file_(std::move(file)), keep_(keep), take_(std::move(take)) {}
  // The next line, without its end (a BOM before the first is dropped).
  void Line(std::string_view bytes, std::string& list);
  // After the last line: the opening lines held back, where they were too few to be the hint.
  void Finish(std::string& list);
  // A refusal of the next line found by the caller, kept and counted among the others.
  void Refuse(std::string refusal) { Keep(std::move(refusal)); }
  // The next line is passed over: it makes nothing, and counts.
  void Skip(std::string& list);
  // How many lines have been given.
  size_t seen() const { return seen_; }
  const std::vector<std::string>& refusals() const { return refusals_; }
  size_t refused() const { return refused_; }
  // How many lines at the start were the column hint and left out: the list's line n is the
  // text's line n + left_out().
  size_t left_out() const { return left_out_; }

 private:
  void Open(std::string& list);
  void Take(size_t number, std::string_view bytes, std::string& list);
  void Keep(std::string refusal);

  std::string file_;
  size_t keep_;
  LineTaker take_;
  size_t seen_ = 0;
  bool opened_ = false;
  std::vector<std::string> opening_;  // held until it is known whether they are the hint
  size_t refused_ = 0;
  std::vector<std::string> refusals_;
  size_t left_out_ = 0;
  // A fault of the whole file rather than of its lines (bytes that are no UTF-8; NUL bytes, as
  // UTF-16 without its BOM has): its first line is refused, the others only counted into it.
  struct FileFault {
    bool seen = false;
    size_t kept = static_cast<size_t>(-1);  // its refusal's index in refusals_, where kept
    size_t more = 0;                        // the lines after the first that have it
  };
  FileFault not_utf8_;
  FileFault nul_;
  // True when the fault was seen on an earlier line: this one is counted instead.
  bool CountedIn(FileFault& fault);
  void TellFileFaults();
};

// Text split into its lines as SplitLines splits it, piece by piece: a line end split between
// two pieces (CR, then LF) is one. A line is held until it ends, up to kMaxLineBytes: a longer
// one is given cut there, when it ends, and cut() says so meanwhile, with its whole length and
// its tail: its last byte that is no "=" and the "=" after it, which tell whether a folded or
// quoted-printable line goes on.
class LineSplitter {
 public:
  void Add(std::string_view bytes, const std::function<void(std::string_view)>& line);
  // The last line, which needs no end.
  void Finish(const std::function<void(std::string_view)>& line);
  // While the line given is cut: its length; else 0.
  uint64_t cut() const { return cut_ ? length_ : 0; }
  const std::string& tail() const { return tail_; }

 private:
  void Hold(std::string_view bytes);
  void Give(const std::function<void(std::string_view)>& line);

  std::string pending_;
  std::string tail_;  // of a cut line
  uint64_t length_ = 0;
  bool after_cr_ = false;
  bool cut_ = false;
};

// The text without the UTF-8 byte-order mark it may start with.
std::string_view WithoutBom(std::string_view text);

// The text's lines, each without its end: LF, CR LF or CR; a last line needs none.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace lists
