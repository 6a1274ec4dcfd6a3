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

  // The records from the first, each when the caller asks for it, so that two spools can be
  // read side by side. Throws Trouble.
  class RecordReader {
   public:
    explicit RecordReader(const Spool& spool);
    // The next record; false after the last.
    bool Next(std::string& record);

   private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;  // null where the spool is held
    std::string path_;
    std::string buffer_;  // read, not yet taken
    size_t at_ = 0;       // where in buffer_ the next record starts
  };

 private:
  // The spilled file, opened to read from its first byte; null where the bytes are held.
  std::FILE* OpenToRead() const;

  std::string held_;
  std::unique_ptr<platform::PrivateFolder> folder_;  // once spilled
  // The spilled bytes, open to write more until the first Read closes it: Windows shares no
  // file that is open to write.
  mutable std::FILE* file_ = nullptr;
};

}  // namespace lists
