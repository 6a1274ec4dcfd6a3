#include <windows.h>
#include <aclapi.h>

#include <string>

#include "lists/output.h"
#include "lists/safe_write.h"
#include "lists/system_reason_windows.h"
#include "lists/trouble.h"
#include "lists/write_steps.h"
#include "platform/windows_write.h"

namespace lists {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string DirectoryOf(const std::string& path) {
  size_t end = path.size();
  while (end > 0 && !IsSeparator(path[end - 1]) && path[end - 1] != ':') --end;
  if (end == 0) return ".";
  // "C:\lists\list" is in "C:\lists"; "C:\list" in "C:\", "\list" in "\", "C:list" in "C:".
  const bool root = end == 1 || path[end - 1] == ':' || (end >= 2 && path[end - 2] == ':');
  return path.substr(0, root ? end : end - 1);
}

std::string NameOf(const std::string& path) {
  size_t start = path.size();
  while (start > 0 && !IsSeparator(path[start - 1]) && path[start - 1] != ':') --start;
  return path.substr(start);
}

// directory (as DirectoryOf gives it, or ".") and name as one path.
std::string InDirectory(const std::string& directory, const std::string& name) {
  if (directory == ".") return name;
  return IsSeparator(directory.back()) || directory.back() == ':' ? directory + name
                                                                  : directory + "\\" + name;
}

// A new file in directory named after name, made only where no file is, so that nothing else
// is ever written over; its path goes to path.
HANDLE MakeTemporary(const std::string& directory, const std::string& name, std::string& path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = InDirectory(directory, "." + name + "." + NewFileTag());
    const HANDLE file = CreateFileW(WideText(candidate).c_str(), GENERIC_WRITE | WRITE_DAC, 0,
                                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      path = candidate;
      return file;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) return INVALID_HANDLE_VALUE;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return INVALID_HANDLE_VALUE;
}

// Gives file the access rules of the list at from: its own ones, and whether it takes those of
// its folder. Where that cannot be done, the new list has its folder's, as any new file there.
void CopyAccessRules(const std::string& from, HANDLE file) {
  PACL rules = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(WideText(from).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                            nullptr, nullptr, &rules, nullptr, &descriptor) != ERROR_SUCCESS) {
    return;
  }
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  GetSecurityDescriptorControl(descriptor, &control, &revision);
  const SECURITY_INFORMATION which =
      DACL_SECURITY_INFORMATION | ((control & SE_DACL_PROTECTED) != 0
                                       ? PROTECTED_DACL_SECURITY_INFORMATION
                                       : UNPROTECTED_DACL_SECURITY_INFORMATION);
  SetSecurityInfo(file, SE_FILE_OBJECT, which, nullptr, nullptr, rules, nullptr);
  LocalFree(descriptor);
}

void WriteAll(HANDLE file, const std::string& bytes) {
  if (const DWORD error = platform::WriteFully(file, bytes.data(), bytes.size())) throw error;
}

// Hard links are NTFS's; FAT and exFAT, and some network shares, have none.
bool NoHardLinks(DWORD error) {
  return error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED ||
         error == ERROR_NOT_SAME_DEVICE || error == ERROR_TOO_MANY_LINKS ||
         error == ERROR_ACCESS_DENIED;
}

bool Rename(const std::string& from, const std::string& to) {
  return MoveFileExW(WideText(from).c_str(), WideText(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace

std::string FollowLinks(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(WideText(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return path;
  }
  const HANDLE link = CreateFileW(WideText(path).c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (link == INVALID_HANDLE_VALUE) throw Trouble(path + ": " + WindowsReason(GetLastError()));
  std::wstring target(32768, L'\0');
  const DWORD length = GetFinalPathNameByHandleW(link, &target[0], static_cast<DWORD>(target.size()),
                                                 FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  const DWORD error = GetLastError();
  CloseHandle(link);
  if (length == 0 || length >= target.size()) throw Trouble(path + ": " + WindowsReason(error));
  target.resize(length);
  return Utf8Text(target);
}

PendingList::PendingList(const std::string& path, const std::string& bytes) : shown_(path) {
  target_ = FollowLinks(path);
  directory_ = DirectoryOf(target_);
  const DWORD attributes = GetFileAttributesW(WideText(target_).c_str());
  const DWORD missing = GetLastError();
  // A missing list is made; a missing folder is told as the new list's, below.
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) throw Trouble(path + ": not a regular file");
    replaces_ = true;
  } else if (missing != ERROR_FILE_NOT_FOUND && missing != ERROR_PATH_NOT_FOUND) {
    throw Trouble(path + ": " + WindowsReason(missing));
  }

  const HANDLE file = MakeTemporary(directory_, NameOf(target_), temporary_);
  if (file == INVALID_HANDLE_VALUE) {
    throw Trouble("cannot write a new list in " + directory_ + ": " +
                  WindowsReason(GetLastError()));
  }
  ReachedStep("created");
  try {
    if (replaces_) CopyAccessRules(target_, file);
    WriteAll(file, bytes);
    ReachedStep("written");
    if (!FlushFileBuffers(file)) throw GetLastError();
  } catch (DWORD error) {
    // The new file goes at once, and the list it was for is named: the new file's name means
    // nothing to the user (a disk full).
    CloseHandle(file);
    DeleteFileW(WideText(temporary_).c_str());
    throw Trouble(target_ + ": " + WindowsReason(error));
  }
  if (!CloseHandle(file)) {
    const DWORD error = GetLastError();
    DeleteFileW(WideText(temporary_).c_str());
    throw Trouble(target_ + ": " + WindowsReason(error));
  }
  ReachedStep("synced");
}

PendingList::~PendingList() {
  if (!committed_ && !temporary_.empty()) DeleteFileW(WideText(temporary_).c_str());
}

void PendingList::Commit() {
  if (replaces_) {
    // The old list is kept under a name of its own first, then that name is renamed to LIST~,
    // so an old LIST~ is replaced at once too.
    const std::string backup = target_ + "~";
    std::string kept;
    for (unsigned attempt = 0; kept.empty(); ++attempt) {
      const std::string name = InDirectory(directory_, "." + NameOf(target_) + "~." +
                                                          std::to_string(GetCurrentProcessId()) +
                                                          "." + std::to_string(attempt));
      if (CreateHardLinkW(WideText(name).c_str(), WideText(target_).c_str(), nullptr)) {
        kept = name;
        break;
      }
      const DWORD error = GetLastError();
      if (error == ERROR_ALREADY_EXISTS && attempt < 100) continue;
      if (!NoHardLinks(error) ||
          !CopyFileW(WideText(target_).c_str(), WideText(name).c_str(), TRUE)) {
        throw Trouble("cannot keep the old list as " + backup + ": " +
                      WindowsReason(NoHardLinks(error) ? GetLastError() : error));
      }
      kept = name;
    }
    if (!Rename(kept, backup)) {
      const DWORD error = GetLastError();
      DeleteFileW(WideText(kept).c_str());
      throw Trouble("cannot keep the old list as " + backup + ": " + WindowsReason(error));
    }
    ReachedStep("kept");
  }
  // One rename takes the old list's place: a reader sees the old list or the new one.
  if (!Rename(temporary_, target_)) throw Trouble(shown_ + ": " + WindowsReason(GetLastError()));
  committed_ = true;
  ReachedStep("renamed");
  // Written through, the rename is on disk already: there is no folder to sync on Windows.
  ReachedStep("done");
}

}  // namespace lists
