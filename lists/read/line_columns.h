// A line's kept bytes as pripomen reads them, by column from 1.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace lists {

class LineColumns {
 public:
  explicit LineColumns(std::string_view kept) : kept_(kept) {}

  std::string_view Kept() const { return kept_; }
  int Length() const { return static_cast<int>(kept_.size()); }

  // The byte in column, -1 before the first column or past the line.
  int ByteAt(int column) const {
    if (column < 1 || column > Length()) return -1;
    return static_cast<uint8_t>(kept_[static_cast<size_t>(column - 1)]);
  }
  bool DigitAt(int column) const { return ByteAt(column) >= '0' && ByteAt(column) <= '9'; }

  // count columns from start, cut at the line's end; empty past it.
  std::string_view Columns(int start, int count) const {
    start = std::max(start, 1);
    if (count <= 0 || start > Length()) return {};
    return kept_.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count));
  }

 private:
  std::string_view kept_;
};

inline bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace lists
