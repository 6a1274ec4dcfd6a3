/*
 * Puts a new file in an old one's place with Windows calls, turning UTF-8 paths to UTF-16 for
 * each. NewFile makes a file under a name not yet taken, then writes, flushes and closes it, and
 * RenameOver moves it over the old one. Close must come before the move, as the file is opened
 * with no sharing. The paths are split by hand, with care for drives, so that what DirectoryOf and
 * NameOf take apart InDirectory can join again.
 */
#include <windows.h>
// After windows.h, whose types it takes.
#include <aclapi.h>

#include "platform/file_replace.h"
#include "platform/file_tag_windows.h"
#include "platform/system_error_windows.h"
#include "platform/wide_text_windows.h"
#include "platform/write_windows.h"

namespace platform {

namespace {

std::error_code LastError() { return WindowsError(GetLastError()); }

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Hard links are NTFS's; FAT and exFAT, and some network shares, have none.
bool NoHardLinks(DWORD error) {
  // ERROR_ACCESS_DENIED is here too: if access really is denied, the copy tried next fails and
  // reports it. A taken name is not, so it goes back to the caller.
  return error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED ||
         error == ERROR_NOT_SAME_DEVICE || error == ERROR_TOO_MANY_LINKS ||
         error == ERROR_ACCESS_DENIED;
}

}  // namespace

FileLook LookAt(const std::string& path) {
  FileLook look;
  const DWORD attributes = GetFileAttributesW(WideText(path).c_str());
  // This means something only when the attributes could not be read.
  const DWORD missing = GetLastError();
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    look.kind =
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::kOther : FileKind::kRegular;
  } else if (missing != ERROR_FILE_NOT_FOUND && missing != ERROR_PATH_NOT_FOUND) {
    look.error = WindowsError(missing);
  }
  return look;
}

std::string DirectoryOf(const std::string& path) {
  // end stops just after the last separator or colon, or at 0 for a plain name.
  size_t end = path.size();
  while (end > 0 && !IsSeparator(path[end - 1]) && path[end - 1] != ':') --end;
  if (end == 0) return ".";
  // "C:\lists\list" is in "C:\lists"; "C:\list" in "C:\", "\list" in "\", "C:list" in "C:".
  const bool root = end == 1 || path[end - 1] == ':' || (end >= 2 && path[end - 2] == ':');
  // "C:\lists\list" stops at 9 and loses its separator; "C:\list" stops at 3 and keeps it, as "C:"
  // would be the current folder of that drive. The result is never empty.
  return path.substr(0, root ? end : end - 1);
}

std::string NameOf(const std::string& path) {
  size_t start = path.size();
  while (start > 0 && !IsSeparator(path[start - 1]) && path[start - 1] != ':') --start;
  // "C:list" gives "list", and a path that ends in a separator gives an empty name.
  return path.substr(start);
}

std::string InDirectory(const std::string& directory, const std::string& name) {
  // DirectoryOf gives "." for a plain name, which comes back plain here.
  if (directory == ".") return name;
  // No separator goes after a colon: "C:" and "list" make "C:list", while "C:\list" would be in
  // the drive's root. The directory must not be empty, as back() needs a character.
  return IsSeparator(directory.back()) || directory.back() == ':' ? directory + name
                                                                  : directory + "\\" + name;
}

NewFile::~NewFile() {
  // -1 means no open file: none was made, or Close has let go of it.
  if (handle_ != -1) CloseHandle(Handle(handle_));
}

std::error_code NewFile::Create(const std::string& directory, const std::string& prefix) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = InDirectory(directory, prefix + NewFileTag());
    // CREATE_NEW fails where the name is taken, so nothing is written over, and the 0 for sharing
    // keeps others from opening the file until Close.
    const HANDLE file = CreateFileW(WideText(candidate).c_str(), GENERIC_WRITE | WRITE_DAC, 0,
                                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      handle_ = reinterpret_cast<std::intptr_t>(file);
      path_ = candidate;
      return {};
    }
    // Only a taken name is worth another tag; any other error would most likely come again.
    if (GetLastError() != ERROR_FILE_EXISTS) return LastError();
  }
  return WindowsError(ERROR_FILE_EXISTS);
}

// A new file has its folder's access rules; KeepAccess gives one that replaces a file the old
// one's.
std::error_code NewFile::TakeRightsOf(const std::string&) { return {}; }

std::error_code NewFile::Write(std::string_view bytes) {
  const DWORD error = WriteFully(Handle(handle_), bytes.data(), bytes.size());
  return error != 0 ? WindowsError(error) : std::error_code();
}

std::error_code NewFile::Sync() {
  return FlushFileBuffers(Handle(handle_)) ? std::error_code() : LastError();
}

std::error_code NewFile::Close() {
  const HANDLE file = Handle(handle_);
  // Let go of first, so that the destructor does not close the handle a second time, even when
  // this close fails.
  handle_ = -1;
  return CloseHandle(file) ? std::error_code() : LastError();
}

std::error_code LinkOrCopy(const std::string& from, const std::string& to) {
  if (CreateHardLinkW(WideText(to).c_str(), WideText(from).c_str(), nullptr)) return {};
  const DWORD error = GetLastError();
  if (!NoHardLinks(error)) return WindowsError(error);
  // TRUE makes the copy fail where to exists, so the old content under that name stays.
  return CopyFileW(WideText(from).c_str(), WideText(to).c_str(), TRUE) ? std::error_code()
                                                                       : LastError();
}

std::error_code RenameOver(const std::string& from, const std::string& to) {
  // MOVEFILE_COPY_ALLOWED is left out, so a move to another volume fails and does not turn into a
  // copy that a reader could see half done.
  return MoveFileExW(WideText(from).c_str(), WideText(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? std::error_code()
             : LastError();
}

// Written through, a rename is on disk already: there is no folder to sync on Windows.
std::error_code SyncDirectory(const std::string&) { return {}; }

void RemoveFile(const std::string& path) { DeleteFileW(WideText(path).c_str()); }

// Windows follows the whole chain itself when the file is opened, so there is no loop over links
// as on POSIX, and planted is never set.
ResolvedPath ResolveLinks(const std::string& path) {
  ResolvedPath resolved;
  resolved.path = path;
  const DWORD attributes = GetFileAttributesW(WideText(path).c_str());
  // A missing file and one that is no link are both their own end, so the path goes back as it was
  // given.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return resolved;
  }
  // Asking for a name needs no access, hence the 0, and full sharing keeps this from getting in
  // the way of others. Without FILE_FLAG_BACKUP_SEMANTICS a link to a folder could not be opened.
  const HANDLE link =
      CreateFileW(WideText(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (link == INVALID_HANDLE_VALUE) {
    resolved.failed_at = path;
    resolved.error = LastError();
    return resolved;
  }
  std::wstring target(32768, L'\0');
  const DWORD length = GetFinalPathNameByHandleW(
      link, &target[0], static_cast<DWORD>(target.size()), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  // Taken before CloseHandle, which may change it.
  const DWORD error = GetLastError();
  CloseHandle(link);
  // On success the length leaves out the closing zero; where the room is too small it is the size
  // needed. So a length that reaches target.size() means that the path did not fit.
  if (length == 0 || length >= target.size()) {
    resolved.failed_at = path;
    resolved.error = WindowsError(error);
    return resolved;
  }
  target.resize(length);
  resolved.path = Utf8Text(target);
  return resolved;
}

unsigned long ProcessNumber() { return GetCurrentProcessId(); }

// NTFS, FAT's long names and exFAT all take 255 UTF-16 units; asking the volume costs a
// warning from Wine for every drive it maps.
NameRoom NameRoomIn(const std::string&) {
  NameRoom room;
  // most stays at 255 and is now counted in UTF-16 units, in which "ř" is one, though it takes two
  // bytes in UTF-8.
  room.utf16 = true;
  return room;
}

}  // namespace platform
