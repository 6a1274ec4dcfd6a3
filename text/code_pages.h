// The single-byte character sets that address books and old lists come in, read as Unicode.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

enum class CodePage { kUtf8, kAscii, kLatin1, kLatin2, kWindows1250, kWindows1252 };

// The code page a CHARSET name stands for ("UTF-8", "windows-1250", "ISO-8859-2", ...; any
// case); nullopt for a set this tool does not read.
std::optional<CodePage> CodePageNamed(std::string_view name);

// The bytes as code points; nullopt when they are not text in that set (no UTF-8, a byte above
// 0x7F in ASCII, a byte that Windows-1250 or -1252 leaves undefined).
std::optional<std::u32string> DecodeCodePage(CodePage page, std::string_view bytes);

}  // namespace text
