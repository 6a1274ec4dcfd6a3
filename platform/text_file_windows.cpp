#include "platform/text_file_windows.h"

#include <windows.h>

#include <cstring>
#include <cwchar>

#include "platform/dos_error.h"
#include "platform/io_result.h"
#include "platform/text_file.h"
#include "text/utf16.h"

namespace platform {

namespace {

// The longest path Windows takes, in UTF-16 units, in the long form that lifts MAX_PATH.
constexpr size_t kMaxPath = 32767;

// As on DOS, a handle is a small number; this table holds the system's handle for each. The run
// keeps one list open at a time: a full table is DOS's "too many open files".
constexpr int kSlots = 16;
HANDLE Files[kSlots];

wchar_t Path[kMaxPath + 1];
wchar_t LongPath[kMaxPath + 1];

// What FileOpen was given, in UTF-8, for what a failed run says.
char GivenPath[4096];
const char* GivenDir = "";

// Keeps dir and name as the open joins them, cut where they pass what GivenPath holds.
void KeepGiven(const char* dir, size_t dir_length, bool separator, const char* name) {
  size_t at = 0;
  const auto put = [&at](const char* from, size_t count) {
    for (size_t i = 0; i < count && at + 1 < sizeof GivenPath; ++i) GivenPath[at++] = from[i];
  };
  put(dir, dir_length);
  if (separator) put("\\", 1);
  put(name, std::strlen(name));
  GivenPath[at] = '\0';
}

bool IsOpen(FileHandle file) { return file >= 0 && file < kSlots && Files[file] != nullptr; }

bool IsSeparator(wchar_t unit) { return unit == L'\\' || unit == L'/'; }

}  // namespace

const wchar_t* OpenablePath(const wchar_t* path) {
  static const wchar_t kLocal[] = L"\\\\?\\";
  static const wchar_t kServer[] = L"\\\\?\\UNC\\";
  const size_t local = sizeof kLocal / sizeof kLocal[0] - 1;
  const size_t server = sizeof kServer / sizeof kServer[0] - 1;
  if (std::wcsncmp(path, kLocal, local) == 0 || std::wcsncmp(path, L"\\\\.\\", local) == 0) {
    return path;
  }
  const DWORD room = static_cast<DWORD>(kMaxPath + 1 - server);
  wchar_t* full = LongPath + server;
  const DWORD length = GetFullPathNameW(path, room, full, nullptr);
  if (length == 0) {
    SetIoResult(DosError(static_cast<int>(GetLastError()), IoKind::kOpen));
    return nullptr;
  }
  if (length >= room) {
    SetIoResult(kPathNotFound);
    return nullptr;
  }
  if (length < MAX_PATH) return path;
  if (IsSeparator(full[0]) && IsSeparator(full[1])) {
    // \\server\share\... keeps server\share\... after the prefix.
    std::wmemcpy(LongPath, kServer, server);
    std::wmemmove(LongPath + server, full + 2, length - 1);
  } else {
    std::wmemmove(LongPath + local, full, length + 1);
    std::wmemcpy(LongPath, kLocal, local);
  }
  return LongPath;
}

const char* FileOpenedPath() { return GivenPath; }
const char* FileOpenedDir() { return GivenDir; }

FileHandle FileOpen(const char* dir, const char* name) {
  GivenDir = dir;
  {
    const size_t length = std::strlen(dir);
    KeepGiven(dir, length, length > 0 && dir[length - 1] != '\\' && dir[length - 1] != '/',
              name);
  }
  int slot = 0;
  while (slot < kSlots && Files[slot] != nullptr) ++slot;
  if (slot == kSlots) {
    SetIoResult(4);  // too many open files
    return kNoFile;
  }

  // The directory and the name arrive as UTF-8; Windows wants UTF-16, which is never longer in
  // units than UTF-8 is in bytes.
  const size_t dir_length = std::strlen(dir);
  const size_t name_length = std::strlen(name);
  if (dir_length + 1 + name_length > kMaxPath) {
    SetIoResult(kPathNotFound);
    return kNoFile;
  }
  auto* path = reinterpret_cast<char16_t*>(Path);
  size_t length = text::Utf8ToUtf16(dir, dir_length, path);
  // "C:\DATA" and "C:\DATA\" name the same folder; "/" separates as well as "\" does.
  if (length > 0 && !IsSeparator(Path[length - 1])) Path[length++] = L'\\';
  length += text::Utf8ToUtf16(name, name_length, path + length);
  Path[length] = L'\0';

  const wchar_t* open_path = OpenablePath(Path);
  if (open_path == nullptr) return kNoFile;
  // Others may read, write, rename or delete the list meanwhile: it is only read here.
  const HANDLE file = CreateFileW(open_path, GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    SetIoResult(DosError(static_cast<int>(GetLastError()), IoKind::kOpen));
    return kNoFile;
  }
  Files[slot] = file;
  return slot;
}

size_t FileRead(FileHandle file, uint8_t* buffer, size_t capacity) {
  if (!IsOpen(file)) {
    SetIoResult(kInvalidHandle);
    return 0;
  }
  const DWORD chunk = capacity < (1u << 30) ? static_cast<DWORD>(capacity) : (1u << 30);
  DWORD count = 0;
  if (!ReadFile(Files[file], buffer, chunk, &count, nullptr)) {
    const DWORD error = GetLastError();
    // The writer of a pipe is gone: that is the end of what it wrote.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
    SetIoResult(DosError(static_cast<int>(error), IoKind::kRead));
    return 0;
  }
  return count;
}

void FileClose(FileHandle file) {
  if (!IsOpen(file)) {
    SetIoResult(kInvalidHandle);
    return;
  }
  if (!CloseHandle(Files[file])) {
    SetIoResult(DosError(static_cast<int>(GetLastError()), IoKind::kRead));
  }
  Files[file] = nullptr;
}

}  // namespace platform
