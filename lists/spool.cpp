#include "lists/spool.h"

#include <system_error>

#include "lists/translate.h"
#include "lists/trouble.h"

namespace lists {

namespace {

constexpr const char* kSpoolName = "spool";

}  // namespace

Spool::~Spool() {
  if (file_ != nullptr) std::fclose(file_);
}

void Spool::Write(std::string_view bytes) {
  if (folder_ == nullptr && held_.size() + bytes.size() <= kHeldBytes) {
    held_.append(bytes);
    return;
  }
  if (folder_ != nullptr && file_ == nullptr) {
    throw Trouble("", folder_->PathOf(kSpoolName),
                  std::make_error_code(std::errc::bad_file_descriptor));
  }
  if (folder_ == nullptr) {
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

void Spool::Read(const PieceTaker& take) const {
  if (folder_ == nullptr) {
    if (!held_.empty()) take(held_);
    return;
  }
  const std::string path = folder_->PathOf(kSpoolName);
  if (file_ != nullptr) {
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
  char buffer[64 * 1024];
  size_t count = 0;
  bool more = true;
  while (more && (count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    more = take(std::string_view(buffer, count));
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) throw Trouble("", path, std::make_error_code(std::errc::io_error));
}

void Spool::WriteRecord(std::string_view record) {
  // Its length, then its bytes: a record may hold any byte.
  Write(std::to_string(record.size()) + ":");
  Write(record);
}

void Spool::ReadRecords(const std::function<void(std::string_view record)>& take) const {
  std::string pending;
  Read([&](std::string_view piece) {
    pending.append(piece);
    size_t at = 0;
    for (;;) {
      const size_t colon = pending.find(':', at);
      if (colon == std::string::npos) break;
      const size_t size = std::stoul(pending.substr(at, colon - at));
      if (pending.size() - colon - 1 < size) break;
      take(std::string_view(pending).substr(colon + 1, size));
      at = colon + 1 + size;
    }
    pending.erase(0, at);
    return true;
  });
}

}  // namespace lists
