/*
 * Runs one edit from the list as read to the list as replaced. Bytes go through running digests on
 * the way: the list's own into one, the text offered to the editor into a second, the copy read
 * back into a third, and comparing these tells what changed without holding any text in memory.
 * The copy is written and ended first, then read back after the editor has run; only then can it
 * be compared, imported, kept or used for the replace. One file handle serves both phases and is
 * null in between.
 */
#include "lists/write/edit_session.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "lists/write/kept_texts.h"
#include "lists/write/output.h"
#include "lists/write/safe_write.h"
#include "platform/editor.h"
#include "platform/streams.h"
#include "text/translate.h"
#include "text/trouble.h"

namespace lists {

namespace {

// Thrown under the lock when the list is no longer what the edit read.
struct ChangedMeanwhile {};

// True when the list at path is yet to be made: nothing is there, and its directory is.
bool IsNew(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(std::filesystem::u8path(path), error);
  // A loop of links is no missing folder.
  if (error && error != std::errc::no_such_file_or_directory) throw text::Trouble("", path, error);
  // status() follows links, so a link whose target is missing counts as a new list too.
  if (status.type() != std::filesystem::file_type::not_found) return false;
  const std::filesystem::path parent = std::filesystem::u8path(path).parent_path();
  // A bare file name has an empty parent, which means the current directory, so there is nothing
  // to look up.
  if (!parent.empty()) {
    const auto folder = std::filesystem::status(parent, error);
    if (error && error != std::errc::no_such_file_or_directory) {
      throw text::Trouble("", parent.u8string(), error);
    }
    if (!std::filesystem::is_directory(folder))
      throw text::Trouble(text::Fill(text::Tr("{1}: no such directory"), {path}));
  }
  return true;
}

// What the list at path holds now: its size and the digest of its bytes.
text::ReadStamp StampOf(const std::string& path) {
  text::ReadStamp stamp;
  // Cleared so that a failed open which sets no errno is not taken for ENOENT left by an earlier
  // call.
  errno = 0;
  std::FILE* file = platform::OpenForReading(path);
  if (file == nullptr) {
    // The stamp stays as constructed, the same as Replace uses for a new list, so a list that is
    // still absent matches.
    if (errno == ENOENT) return stamp;
    throw text::Trouble("", path, text::SystemError(errno));
  }
  stamp.exists = true;
  text::ContentDigest digest;
  char buffer[64 * 1024];
  size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    digest.Add(std::string_view(buffer, count));
  }
  // fread returns 0 at the end and on an error alike; without this check, made before fclose, a
  // half-read list would pass for a shorter one.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) throw text::Trouble("", path, std::make_error_code(std::errc::io_error));
  stamp.size = digest.size();
  stamp.digest = digest.value();
  return stamp;
}

text::ReadStamp StampOf(const text::ContentDigest& digest) {
  return {true, digest.size(), digest.value(), 0};
}

}  // namespace

EditSession::EditSession(const std::string& path, text::NoticeTaker tell)
    : path_(path), tell_(std::move(tell)) {
  // Throws before any folder is made. From here on the body must use tell_, as tell has been moved
  // from.
  is_new_ = IsNew(path);
  for (const std::string& note : KeptTextNotes(path)) tell_(text::NoteOf(note));
  name_ = platform::EditCopyName(std::filesystem::u8path(FollowLinks(path)).filename().u8string());
  if (const std::error_code error = folder_.Make(path, RealPathOf(path), name_, tell_)) {
    throw text::Trouble(text::Tr("cannot make a folder to edit in"), "", error);
  }
  std::error_code error;
  copy_ = folder_.Create(name_, error);
  if (copy_ == nullptr) throw text::Trouble("", copy_path(), error);
}

// Whoever closes copy_ elsewhere also nulls it, so it is not closed twice. This body runs before
// folder_ is destroyed.
EditSession::~EditSession() {
  if (copy_ != nullptr) std::fclose(copy_);
}

void EditSession::AddText(std::string_view text) {
  text_.Add(text);
  // A short write is only remembered here; EndCopy throws for it.
  copy_failed_ |= std::fwrite(text.data(), 1, text.size(), copy_) != text.size();
}

// The hint goes through AddText, so it is part of text_ too, and a copy left with the hint alone
// counts as unchanged.
void EditSession::EndCopy(const std::string& hint) {
  // A list yet to be written, or empty, opens with where its columns are.
  if (text_.size() == 0) AddText(hint);
  // fclose writes out what is still buffered, so a full disk may show only here.
  const bool closed = std::fclose(copy_) == 0;
  copy_ = nullptr;
  // The text as shown holds nothing the user typed.
  folder_.NeedNotKeep(text_);
  if (!closed || copy_failed_) {
    throw text::Trouble("", copy_path(), std::make_error_code(std::errc::io_error));
  }
}

void EditSession::LetGo() {
  if (copy_ != nullptr) std::fclose(copy_);
  copy_ = nullptr;
  folder_.EditorStarts();
}

void EditSession::ReadBack() {
  LetGo();
  // Starts afresh, so a second ReadBack does not add to the digest of the first.
  edited_ = text::ContentDigest();
  std::error_code error;
  std::FILE* file = nullptr;
  switch (folder_.OpenOwn(name_, file, error)) {
    case CopyState::kOwn:
      break;
    case CopyState::kReplaced:
      throw text::Trouble(
          text::Fill(text::Tr("{1}: the file to edit is no longer the one made for you (a link, "
                              "another user's file, or another folder in its place); nothing "
                              "written"),
                     {copy_path()}));
    case CopyState::kFailed:
      throw text::Trouble("", copy_path(), error);
  }
  // Held open, so that what is imported or kept is the file digested.
  copy_ = file;
  char buffer[64 * 1024];
  size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, copy_)) > 0) {
    edited_.Add(std::string_view(buffer, count));
  }
  if (std::ferror(copy_) != 0) {
    std::fclose(copy_);
    copy_ = nullptr;
    throw text::Trouble("", copy_path(), std::make_error_code(std::errc::io_error));
  }
}

// Needs ReadBack first. It compares content, so a copy saved again with the same bytes is
// unchanged.
bool EditSession::Changed() const {
  return edited_.size() != text_.size() || edited_.value() != text_.value();
}

// Each call rewinds, so the text can be kept after an import has read it to its end. The session
// still owns the handle: the caller must not close it.
std::FILE* EditSession::Text() {
  std::clearerr(copy_);
  if (std::fseek(copy_, 0, SEEK_SET) != 0) {
    throw text::Trouble("", copy_path(), std::make_error_code(std::errc::io_error));
  }
  return copy_;
}

bool EditSession::SameAsRead(const text::ContentDigest& list) const {
  return !is_new_ && text::SameContent(StampOf(read_), StampOf(list));
}

std::string EditSession::KeptAsItWas() { return KeptAsItWasMessage(); }

void EditSession::Settled() { folder_.NeedNotKeep(edited_); }

void EditSession::Keep(const std::string& message) {
  std::string kept;
  try {
    kept = KeepText(RealPathOf(path_), Text());
    // Only once KeepText has returned may the private copy go; if it or Text throws, the folder is
    // kept instead.
    Settled();
  } catch (const text::Trouble& failure) {
    tell_(text::NoteOf(failure.what()));
    folder_.Keep();
    kept = copy_path();
  }
  tell_(text::NoteOf(text::Fill(message, {path_, kept})));
}

EditSession::Replaced EditSession::Replace(PendingList& pending) {
  const text::ReadStamp read = is_new_ ? text::ReadStamp() : StampOf(read_);
  try {
    pending.Commit([&] {
      // The list is stamped again inside Commit. If 500 bytes were read and another program has
      // since added 20, the stamps differ and the throw stops the replace. Its type is not
      // Trouble, which tells this case from a failure.
      if (!text::SameContent(read, StampOf(FollowLinks(path_)))) throw ChangedMeanwhile();
    });
  } catch (const ChangedMeanwhile&) {
    FlushOut();
    Keep(
        text::Tr("{1} changed while you were editing it; your text is kept in {2}; nothing "
                 "written"));
    return Replaced::kChangedMeanwhile;
  } catch (const text::Trouble& failure) {
    FlushOut();
    tell_(text::NoteOf(failure.what()));
    // Once committed, the new list is in place with the user's text in it, so only the failure is
    // told.
    if (!pending.committed()) Keep(text::Tr("your text is kept in {2}"));
    return Replaced::kFailed;
  }
  Settled();
  return Replaced::kWritten;
}

}  // namespace lists
