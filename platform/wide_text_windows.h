// UTF-8 and Windows' wide text, for the list tool's system routines.
#pragma once

#include <string>

#include "platform/utf16.h"

namespace platform {

inline std::wstring WideOf(const std::string& text) {
  std::u16string units(text.size(), u'\0');
  units.resize(Utf8ToUtf16(text.data(), text.size(), &units[0]));
  return std::wstring(units.begin(), units.end());
}

inline std::string Utf8Of(const std::wstring& text) {
  const std::u16string units(text.begin(), text.end());
  std::string bytes(Utf8Room(units.size()), '\0');
  bytes.resize(Utf16ToUtf8(units.data(), units.size(), &bytes[0]));
  return bytes;
}

}  // namespace platform
