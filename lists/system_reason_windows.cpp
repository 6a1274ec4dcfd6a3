/*
 * Translates between Windows' conventions and the tool's own: error codes to errno values and
 * their words, UTF-8 to wide text and back, and tags for new file names. Both text conversions
 * fill a buffer made large enough beforehand, then cut it to the length the platform routine
 * returns.
 */
#include "lists/system_reason_windows.h"

#include <cerrno>

#include "lists/output.h"
#include "platform/utf16.h"

namespace lists {

// Several codes share one errno, so detail is lost: a sharing violation reads as access denied.
int NearestErrno(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED:
      return EPIPE;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    default:
      return EIO;
  }
}

std::string WindowsReason(DWORD error) { return SystemReason(NearestErrno(error)); }

std::wstring WideText(const std::string& text) {
  // UTF-16 needs no more units than UTF-8 has bytes: up to three bytes make one unit, four make
  // two.
  std::u16string units(text.size(), u'\0');
  units.resize(platform::Utf8ToUtf16(text.data(), text.size(), &units[0]));
  return std::wstring(units.begin(), units.end());
}

std::string Utf8Text(const std::wstring& text) {
  // wchar_t has 16 bits on Windows, so each unit is copied whole.
  const std::u16string units(text.begin(), text.end());
  std::string bytes(platform::Utf8Room(units.size()), '\0');
  bytes.resize(platform::Utf16ToUtf8(units.data(), units.size(), &bytes[0]));
  return bytes;
}

std::string NewFileTag() {
  // Set at the first call only. The process id fills the upper half, so that processes starting at
  // the same tick get different seeds.
  static ULONGLONG seed = GetTickCount64() ^ (static_cast<ULONGLONG>(GetCurrentProcessId()) << 32);
  // Unsigned arithmetic wraps modulo 2^64, which this generator relies on.
  seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
  std::string tag(6, ' ');
  for (size_t i = 0; i < tag.size(); ++i) {
    // The shifts run from 16 to 56; the lowest bits, which repeat soonest in such a generator, are
    // passed over.
    tag[i] = "abcdefghijklmnopqrstuvwxyz0123456789"[(seed >> (8 * i + 16)) % 36];
  }
  return tag;
}

}  // namespace lists
