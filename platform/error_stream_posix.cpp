#include <strings.h>
#include <unistd.h>

#include <cstring>
#include <cwchar>

#include "platform/charset.h"
#include "platform/error_stream.h"
#include "platform/write_posix.h"
#include "text/utf8.h"

namespace platform {

namespace {

constexpr size_t kMostCodes = 2048;

bool IsUtf8(const char* codeset) {
  return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0;
}

}  // namespace

size_t DecodeGiven(const char* from, size_t count, uint32_t* code) {
  // A path is bytes in the locale's character set: UTF-8 where the screen is, else only the
  // locale knows which bytes make a character.
  if (IsUtf8(ScreenCodeset())) return text::DecodeUtf8(from, count, code);
  std::mbstate_t state{};
  wchar_t wide = 0;
  const size_t taken = std::mbrtowc(&wide, from, count, &state);
  if (taken == 0 || taken > count) return 0;
  *code = static_cast<uint32_t>(wide);
  return taken;
}

bool WriteErrorCodes(const uint16_t* codes, size_t count) {
  static text::Glyph glyphs[kMostCodes];
  static char bytes[kMostCodes * text::kMaxGlyphBytes];
  if (count > kMostCodes) count = kMostCodes;
  FillCodeGlyphs(ScreenCodeset(), codes, count, glyphs);
  size_t length = 0;
  for (size_t i = 0; i < count; ++i) {
    if (codes[i] == '\n') {
      bytes[length++] = '\n';
      continue;
    }
    std::memcpy(bytes + length, glyphs[i].bytes, glyphs[i].length);
    length += glyphs[i].length;
  }
  return WriteFully(STDERR_FILENO, bytes, length) == 0;
}

}  // namespace platform
