// Bytes written once and read back as often as wanted, however many there are: what standard
// input gave, an import's notes, a list on its way to standard output, check's findings.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace lists {

// Takes the next piece of bytes; false: no more are wanted.
using PieceTaker = std::function<bool(std::string_view piece)>;

// Held in memory up to kHeldBytes, then in a scratch file (platform::OpenScratchFile: this
// process's alone, with no name, gone however the process ends), so that memory stays small
// whatever comes. Where no scratch file can be made, the bytes stay in memory.
class Spool {
 public:
  static constexpr size_t kHeldBytes = 1u << 20;

  Spool() = default;
  // Held in memory only up to held_bytes: for many spools side by side.
  explicit Spool(size_t held_bytes) : held_limit_(held_bytes) {}
  ~Spool();
  Spool(const Spool&) = delete;
  Spool& operator=(const Spool&) = delete;

  // Throws Trouble when the scratch file cannot take them.
  void Write(std::string_view bytes);

  // Gives the bytes from the first, a piece at a time, until take returns false. Throws Trouble.
  // One reading of a spool at a time, and no writing during it.
  void Read(const PieceTaker& take) const;

  bool empty() const { return held_.empty() && file_ == nullptr; }

  // Records, each of any bytes: written one at a time, read back one at a time in order.
  void WriteRecord(std::string_view record);
  void ReadRecords(const std::function<void(std::string_view record)>& take) const;

  // The records from the first, each when the caller asks for it, so that two spools can be
  // read side by side (one reader of a spool at a time). Throws Trouble.
  class RecordReader {
   public:
    explicit RecordReader(const Spool& spool);
    // The next record; false after the last.
    bool Next(std::string& record);

   private:
    std::FILE* file_;     // null where the spool is held
    std::string buffer_;  // read, not yet taken
    size_t at_ = 0;       // where in buffer_ the next record starts
  };

 private:
  // The scratch file from its first byte, for reading; null where the bytes are held.
  std::FILE* FromStart() const;

  size_t held_limit_ = kHeldBytes;
  std::string held_;
  std::FILE* file_ = nullptr;  // once spilled
  bool in_memory_ = false;     // no scratch file could be made: everything is held
  mutable bool read_ = false;  // the file was read since it was last written
};

}  // namespace lists
