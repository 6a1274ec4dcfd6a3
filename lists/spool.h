// Bytes written once and read back as often as wanted, however many there are: what standard
// input gave, an import's notes, a list on its way to standard output.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/private_dir.h"

namespace lists {

// Takes the next piece of bytes; false: no more are wanted.
using PieceTaker = std::function<bool(std::string_view piece)>;

// Held in memory up to kHeldBytes, then in a file of a private folder of its own (only this
// user's, removed with the spool), so that memory stays small whatever comes.
class Spool {
 public:
  static constexpr size_t kHeldBytes = 1u << 20;

  Spool() = default;
  ~Spool();
  Spool(const Spool&) = delete;
  Spool& operator=(const Spool&) = delete;

  // Throws Trouble when the file cannot be made or written. Everything is written before the
  // first Read.
  void Write(std::string_view bytes);

  // Gives the bytes from the first, a piece at a time, until take returns false. Throws Trouble.
  void Read(const PieceTaker& take) const;

  bool empty() const { return held_.empty() && folder_ == nullptr; }

  // Records, each of any bytes: written one at a time, read back one at a time in order.
  void WriteRecord(std::string_view record);
  void ReadRecords(const std::function<void(std::string_view record)>& take) const;

 private:
  std::string held_;
  std::unique_ptr<platform::PrivateFolder> folder_;  // once spilled
  // The spilled bytes, open to write more until the first Read closes it: Windows shares no
  // file that is open to write.
  mutable std::FILE* file_ = nullptr;
};

}  // namespace lists
