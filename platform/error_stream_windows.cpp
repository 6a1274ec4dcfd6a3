#include <windows.h>

#include "platform/charset.h"
#include "platform/error_stream.h"
#include "platform/write_windows.h"
#include "text/utf8.h"

namespace platform {

namespace {

constexpr size_t kMostCodes = 2048;

}  // namespace

// The arguments arrive as UTF-8 made from Windows' UTF-16.
size_t DecodeGiven(const char* from, size_t count, uint32_t* code) {
  return text::DecodeUtf8(from, count, code);
}

bool WriteErrorCodes(const uint16_t* codes, size_t count) {
  if (count > kMostCodes) count = kMostCodes;
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(error, &mode)) {
    // A console shows Unicode whatever its code page.
    static wchar_t units[kMostCodes];
    for (size_t i = 0; i < count; ++i) units[i] = static_cast<wchar_t>(codes[i]);
    DWORD written = 0;
    return WriteConsoleW(error, units, static_cast<DWORD>(count), &written, nullptr) != 0;
  }
  // Elsewhere UTF-8, with Windows' line ends.
  static char bytes[kMostCodes * text::kMaxUtf8Bytes + kMostCodes];
  size_t length = 0;
  for (size_t i = 0; i < count; ++i) {
    if (codes[i] == '\n') bytes[length++] = '\r';
    length += text::EncodeUtf8(codes[i], bytes + length);
  }
  return WriteFully(error, bytes, length) == 0;
}

}  // namespace platform
