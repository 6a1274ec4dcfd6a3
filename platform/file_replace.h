// The system's part of replacing a file safely: the few file operations that differ between
// systems, each returning the error it met (platform/trouble.h turns one into text).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// What stands at a path that is to be replaced.
enum class FileKind { kMissing, kRegular, kOther };

struct FileLook {
  FileKind kind = FileKind::kMissing;
  std::error_code error;  // set when the path cannot be looked at; kind is then meaningless
};

// What is at path, its symbolic links followed. A missing file, or (on Windows) a missing
// folder, is kMissing; anything but a file (a directory, a device) is kOther.
FileLook LookAt(const std::string& path);

// The folder path is in ("." for a plain name), its last part, and a name in a folder, as the
// system writes paths.
std::string DirectoryOf(const std::string& path);
std::string NameOf(const std::string& path);
std::string InDirectory(const std::string& directory, const std::string& name);

// A new file of this process, open for writing; closed (not removed) when it goes.
class NewFile {
 public:
  NewFile() = default;
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  // Makes prefix and six random characters in directory, only where no file is, so that
  // nothing else is ever written over; only this user may read it.
  std::error_code Create(const std::string& directory, const std::string& prefix);
  // Gives the file the rights of any new file (the umask's), for a file that replaces none;
  // one that replaces a file stays this user's alone until KeepAccess gives it the old one's.
  std::error_code TakeRightsOf(const std::string& old);
  std::error_code Write(std::string_view bytes);
  // Puts what was written on disk.
  std::error_code Sync();
  std::error_code Close();

  const std::string& path() const { return path_; }

 private:
  std::intptr_t handle_ = -1;
  std::string path_;
};

// Gives the file at from the second name to: a hard link, or where the file system has none, a
// copy on disk. std::errc::file_exists when to is taken; then nothing changed.
std::error_code LinkOrCopy(const std::string& from, const std::string& to);

// Renames from to to, replacing a file there in one step: a reader sees the old or the new.
std::error_code RenameOver(const std::string& from, const std::string& to);

// Puts the renames in directory on disk; nothing to do where a rename is written through, or a
// file system cannot sync a directory.
std::error_code SyncDirectory(const std::string& directory);

// Removes the file; a file that is gone already is fine.
void RemoveFile(const std::string& path);

struct ResolvedPath {
  std::string path;       // the file the links finally lead to; path itself where it is none
  std::string failed_at;  // when error is set: the link that could not be followed
  std::error_code error;
  bool planted = false;  // with error: failed_at is a link someone else made where anyone writes
};

// The file that path finally leads to through its symbolic links; it need not exist. A link in a
// sticky folder anyone may write, owned by neither this user nor the folder's owner, is not
// followed (planted), as the kernel's protected_symlinks has it wherever that is set.
ResolvedPath ResolveLinks(const std::string& path);

// This process's number, for names no other process makes at once.
unsigned long ProcessNumber();

// How long a name the folder takes: in bytes, or in UTF-16 units (Windows); 255 where the
// system cannot say.
struct NameRoom {
  size_t most = 255;
  bool utf16 = false;
};
NameRoom NameRoomIn(const std::string& folder);

}  // namespace platform
