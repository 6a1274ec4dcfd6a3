/*
 * Collects bytes in a string and moves them to a temporary file once they outgrow it; folder_
 * being set is the mark that this has happened. Writing comes first: the first read of a spilled
 * spool closes the write handle, and each read then opens the file afresh from its start. Records
 * are a layer on top, a decimal length and a colon before the bytes, which RecordReader takes
 * apart again from either place.
 */
#include "lists/spool.h"

#include <system_error>

#include "lists/translate.h"
#include "lists/trouble.h"

namespace lists {

namespace {

constexpr const char* kSpoolName = "spool";

}  // namespace

Spool::~Spool() {
  // This runs before the members are destroyed, so the file is closed by the time its folder goes.
  if (file_ != nullptr) std::fclose(file_);
}

void Spool::Write(std::string_view bytes) {
  // Exactly kHeldBytes still fits in memory; one byte more spills.
  if (folder_ == nullptr && held_.size() + bytes.size() <= kHeldBytes) {
    held_.append(bytes);
    return;
  }
  // Spilled but with no handle means a read has closed the file, so a late write throws rather
  // than losing bytes.
  if (folder_ != nullptr && file_ == nullptr) {
    throw Trouble("", folder_->PathOf(kSpoolName),
                  std::make_error_code(std::errc::bad_file_descriptor));
  }
  if (folder_ == nullptr) {
    // The folder stays local until its file is open: after a failure here folder_ is still null
    // and the held bytes are untouched.
    auto folder = std::make_unique<platform::PrivateFolder>();
    if (const std::error_code error = folder->Make()) {
      throw Trouble(Tr("cannot make a temporary folder"), "", error);
    }
    std::error_code error;
    file_ = folder->Create(kSpoolName, error);
    if (file_ == nullptr) throw Trouble("", folder->PathOf(kSpoolName), error);
    folder_ = std::move(folder);
    // The held bytes go first, then their memory is given back.
    const std::string held = std::move(held_);
    held_ = std::string();
    if (std::fwrite(held.data(), 1, held.size(), file_) != held.size()) {
      throw Trouble("", folder_->PathOf(kSpoolName), std::make_error_code(std::errc::io_error));
    }
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    throw Trouble("", folder_->PathOf(kSpoolName), std::make_error_code(std::errc::io_error));
  }
}

std::FILE* Spool::OpenToRead() const {
  if (folder_ == nullptr) return nullptr;
  const std::string path = folder_->PathOf(kSpoolName);
  if (file_ != nullptr) {
    // Closing flushes the last buffered bytes, so a full disk may show only here.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed) throw Trouble("", path, std::make_error_code(std::errc::io_error));
  }
  std::FILE* file = nullptr;
  std::error_code error;
  switch (folder_->OpenOwn(kSpoolName, file, error)) {
    case platform::CopyState::kOwn:
      break;
    case platform::CopyState::kReplaced:
      throw Trouble(Fill(Tr("{1}: the temporary file is no longer the one made"), {path}));
    case platform::CopyState::kFailed:
      throw Trouble("", path, error);
  }
  return file;
}

void Spool::Read(const PieceTaker& take) const {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenToRead(), std::fclose);
  if (file == nullptr) {
    // The held bytes are a single piece, so take's answer changes nothing.
    if (!held_.empty()) take(held_);
    return;
  }
  char buffer[64 * 1024];
  size_t count = 0;
  bool more = true;
  while (more && (count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    more = take(std::string_view(buffer, count));
  }
  if (std::ferror(file.get()) != 0) {
    throw Trouble("", folder_->PathOf(kSpoolName), std::make_error_code(std::errc::io_error));
  }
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

Spool::RecordReader::RecordReader(const Spool& spool)
    : file_(spool.OpenToRead(), std::fclose) {
  if (file_ == nullptr) {
    buffer_ = spool.held_;
  } else {
    path_ = spool.folder_->PathOf(kSpoolName);
  }
}

bool Spool::RecordReader::Next(std::string& record) {
  for (;;) {
    // The length is digits only, so the first colon from at_ ends it, whatever colons the record
    // holds. With "3:a:b2:hi" the colon is at 1, the record is "a:b" and at_ becomes 5.
    const size_t colon = buffer_.find(':', at_);
    if (colon != std::string::npos) {
      const size_t size = std::stoul(buffer_.substr(at_, colon - at_));
      if (buffer_.size() - colon - 1 >= size) {
        record.assign(buffer_, colon + 1, size);
        at_ = colon + 1 + size;
        return true;
      }
    }
    // A held spool is in buffer_ whole, so there is nothing more to fetch.
    if (file_ == nullptr) return false;
    // More bytes after what is left: the buffer holds at most a record and a piece.
    buffer_.erase(0, at_);
    at_ = 0;
    char piece[64 * 1024];
    const size_t count = std::fread(piece, 1, sizeof piece, file_.get());
    if (count == 0) {
      if (std::ferror(file_.get()) != 0) {
        throw Trouble("", path_, std::make_error_code(std::errc::io_error));
      }
      return false;
    }
    buffer_.append(piece, count);
  }
}

}  // namespace lists
