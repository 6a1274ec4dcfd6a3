/*
 * Carries a lock on one HANDLE kept in handle_, set by Create or Open and given up by Close, which
 * both openers call first. The lock covers a single byte far from the content, so the number at
 * the file's start stays readable while it is held. Write needs a file from Create, since Open
 * asks for read access only. Error codes the caller must tell apart become enum values or
 * std::errc; the rest pass through WindowsError.
 */
#include <windows.h>

#include <string>

#include "platform/lock_file.h"
#include "platform/system_error_windows.h"
#include "platform/wide_text_windows.h"
#include "platform/write_windows.h"

namespace platform {

namespace {

// Every access shared: the lock is LockFileEx's, not the file's sharing, so others may read the
// holder's number and a taker of a stale lock may delete it.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE Handle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// The byte locked lies past the number, which a lock on Windows keeps from readers, and past
// any lock file's end.
OVERLAPPED LockedByte() {
  OVERLAPPED at{};
  // 1 GiB from the start. Windows lets a range past the end be locked, and the file does not grow
  // by it.
  at.Offset = 0x40000000u;
  return at;
}

}  // namespace

bool ProcessEnded(uint64_t pid) {
  // Process numbers are DWORDs here: without this check 0x100000001 would be cut to 1 and another
  // process asked about.
  if (pid == 0 || pid > 0xFFFFFFFFu) return true;
  const HANDLE process =
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  // OpenProcess gives this error for a number no process has. Others, such as access denied, mean
  // that something is there, so it counts as running.
  if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
  DWORD status = 0;
  // An ended process can still be opened while somebody keeps a handle to it, so its exit status
  // decides. If the status cannot be read, it counts as running.
  const bool ended = GetExitCodeProcess(process, &status) && status != STILL_ACTIVE;
  CloseHandle(process);
  return ended;
}

// Windows has no mode: the file takes its folder's access rules.
std::error_code LockFile::Create(const std::string& path, unsigned) {
  Close();
  // CREATE_NEW fails where the name is taken, so of several makers one succeeds.
  const HANDLE file =
      CreateFileW(WideText(path).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return WindowsError(GetLastError());
  handle_ = reinterpret_cast<intptr_t>(file);
  return {};
}

LockFile::Opened LockFile::Open(const std::string& path, std::error_code& error) {
  Close();
  const std::wstring wide = WideText(path);
  // These are the attributes of the name itself: a link shows as a reparse point, whatever it
  // leads to.
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD missing = GetLastError();
    if (missing == ERROR_FILE_NOT_FOUND || missing == ERROR_PATH_NOT_FOUND) return Opened::kMissing;
    error = WindowsError(missing);
    return Opened::kFailed;
  }
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return Opened::kLink;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Opened::kOther;
  // The reparse flag is needed here as well: a link put in place after the attributes were read is
  // opened itself, not followed.
  const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD failed = GetLastError();
    // The name may have gone since its attributes were read; that is still missing, not a failure.
    if (failed == ERROR_FILE_NOT_FOUND || failed == ERROR_PATH_NOT_FOUND) return Opened::kMissing;
    error = WindowsError(failed);
    return Opened::kFailed;
  }
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    return Opened::kOther;
  }
  handle_ = reinterpret_cast<intptr_t>(file);
  return Opened::kFile;
}

LockFile::Locked LockFile::TryLock(std::error_code& error) {
  OVERLAPPED at = LockedByte();
  // Locks one byte (low count 1, high count 0). Without LOCKFILE_FAIL_IMMEDIATELY the call would
  // wait for the holder instead of returning.
  if (LockFileEx(Handle(handle_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                 &at)) {
    return Locked::kTaken;
  }
  const DWORD failed = GetLastError();
  if (failed == ERROR_LOCK_VIOLATION || failed == ERROR_IO_PENDING) return Locked::kHeld;
  if (failed == ERROR_NOT_SUPPORTED || failed == ERROR_INVALID_FUNCTION) return Locked::kNoLocks;
  error = WindowsError(failed);
  return Locked::kFailed;
}

std::error_code LockFile::Write(const std::string& bytes) {
  const DWORD error = WriteFully(Handle(handle_), bytes.data(), bytes.size());
  // WriteFully returns 0 for success, otherwise the Windows error code, and then nothing is
  // flushed.
  if (error != 0) return WindowsError(error);
  FlushFileBuffers(Handle(handle_));
  return {};
}

std::string LockFile::Head(size_t size) {
  std::string bytes(size, '\0');
  OVERLAPPED at{};
  DWORD count = 0;
  // The zeroed OVERLAPPED makes the read start at byte 0 wherever the file pointer stands, so Head
  // works after Write too. A read at the end of an empty file fails and gives an empty string.
  if (!ReadFile(Handle(handle_), &bytes[0], static_cast<DWORD>(size), &count, &at)) count = 0;
  bytes.resize(count);
  return bytes;
}

bool LockFile::IsAt(const std::string& path) const {
  BY_HANDLE_FILE_INFORMATION opened;
  if (!GetFileInformationByHandle(Handle(handle_), &opened)) return false;
  // Access 0 is enough to ask for a file's identity and needs no right to read it. With the
  // reparse flag a link at path compares as itself.
  const HANDLE named = CreateFileW(WideText(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION there;
  // Volume serial number and both halves of the file index identify a file while it is open, so
  // both handles stay open until the comparison is done.
  const bool same = GetFileInformationByHandle(named, &there) &&
                    there.dwVolumeSerialNumber == opened.dwVolumeSerialNumber &&
                    there.nFileIndexHigh == opened.nFileIndexHigh &&
                    there.nFileIndexLow == opened.nFileIndexLow;
  CloseHandle(named);
  return same;
}

void LockFile::Close() {
  if (handle_ == kNone) return;
  CloseHandle(Handle(handle_));
  handle_ = kNone;
}

std::error_code LinkNew(const std::string& from, const std::string& to) {
  // CreateHardLinkW takes the new name first, the reverse of LinkNew's order.
  if (CreateHardLinkW(WideText(to).c_str(), WideText(from).c_str(), nullptr)) return {};
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
    return std::make_error_code(std::errc::file_exists);
  // FAT and exFAT, and some network shares, have no hard links.
  if (error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED ||
      error == ERROR_NOT_SAME_DEVICE) {
    return std::make_error_code(std::errc::operation_not_supported);
  }
  return WindowsError(error);
}

std::error_code RemoveName(const std::string& path) {
  if (DeleteFileW(WideText(path).c_str())) return {};
  const DWORD error = GetLastError();
  // A missing folder counts as the name being gone, just like a missing file.
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
  return WindowsError(error);
}

void PauseBriefly() { Sleep(20); }

}  // namespace platform
