// Text for Windows' wide routines, converted by the one UTF-16 conversion (platform/utf16.h).
#pragma once

#include <string>

#include "text/utf16.h"

namespace platform {

// UTF-8 text (a path, a message) as the UTF-16 that Windows' own routines take.
inline std::wstring WideText(const std::string& text) {
  std::u16string units(text.size(), u'\0');
  units.resize(text::Utf8ToUtf16(text.data(), text.size(), &units[0]));
  return std::wstring(units.begin(), units.end());
}

// Windows' wide text as UTF-8.
inline std::string Utf8Text(const std::wstring& text) {
  const std::u16string units(text.begin(), text.end());
  std::string bytes(text::Utf8Room(units.size()), '\0');
  bytes.resize(text::Utf16ToUtf8(units.data(), units.size(), &bytes[0]));
  return bytes;
}

}  // namespace platform
