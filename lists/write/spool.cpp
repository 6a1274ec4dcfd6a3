#include "lists/write/spool.h"

#include <cerrno>
#include <system_error>

#include "platform/private_dir.h"
#include "text/translate.h"
#include "text/trouble.h"

namespace lists {

namespace {

[[noreturn]] void Failed(int error) {
  throw text::Trouble(
      text::Tr("cannot write a temporary file"), "",
      error != 0 ? text::SystemError(error) : std::make_error_code(std::errc::io_error));
}

}  // namespace

Spool::~Spool() {
  if (file_ != nullptr) std::fclose(file_);
}

void Spool::Write(std::string_view bytes) {
  if (file_ == nullptr && (in_memory_ || held_.size() + bytes.size() <= held_limit_)) {
    held_.append(bytes);
    return;
  }
  if (file_ == nullptr) {
    std::error_code error;
    file_ = platform::OpenScratchFile(error);
    if (file_ == nullptr) {
      // A temporary folder that cannot be written to costs memory, not the command.
      in_memory_ = true;
      held_.append(bytes);
      return;
    }
    // The held bytes go first, then their memory is given back.
    const std::string held = std::move(held_);
    held_ = std::string();
    Write(held);
  }
  errno = 0;
  // Back to the end only after a reading: a seek costs a flush of what is buffered.
  if (read_ && std::fseek(file_, 0, SEEK_END) != 0) Failed(errno);
  read_ = false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) Failed(errno);
}

std::FILE* Spool::FromStart() const {
  if (file_ == nullptr) return nullptr;
  errno = 0;
  if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0) Failed(errno);
  read_ = true;
  return file_;
}

void Spool::Read(const PieceTaker& take) const {
  std::FILE* const file = FromStart();
  if (file == nullptr) {
    if (!held_.empty()) take(held_);
    return;
  }
  char buffer[64 * 1024];
  size_t count = 0;
  bool more = true;
  while (more && (count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    more = take(std::string_view(buffer, count));
  }
  if (std::ferror(file) != 0) Failed(errno);
}

void Spool::WriteRecord(std::string_view record) {
  // Its length, then its bytes: a record may hold any byte.
  Write(std::to_string(record.size()) + ":");
  Write(record);
}

void Spool::ReadRecords(const std::function<void(std::string_view record)>& take) const {
  RecordReader reader(*this);
  std::string record;
  while (reader.Next(record)) take(record);
}

Spool::RecordReader::RecordReader(const Spool& spool) : file_(spool.FromStart()) {
  if (file_ == nullptr) buffer_ = spool.held_;
}

bool Spool::RecordReader::Next(std::string& record) {
  for (;;) {
    const size_t colon = buffer_.find(':', at_);
    if (colon != std::string::npos) {
      const size_t size = std::stoul(buffer_.substr(at_, colon - at_));
      if (buffer_.size() - colon - 1 >= size) {
        record.assign(buffer_, colon + 1, size);
        at_ = colon + 1 + size;
        return true;
      }
    }
    if (file_ == nullptr) return false;
    // More bytes after what is left: the buffer holds at most a record and a piece.
    buffer_.erase(0, at_);
    at_ = 0;
    char piece[64 * 1024];
    const size_t count = std::fread(piece, 1, sizeof piece, file_);
    if (count == 0) {
      if (std::ferror(file_) != 0) Failed(errno);
      return false;
    }
    buffer_.append(piece, count);
  }
}

}  // namespace lists
