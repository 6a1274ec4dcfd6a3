#include <strings.h>

#include <clocale>
#include <cstdint>
#include <cstring>
#include <map>

#include "platform/charset.h"
#include "platform/terminal_text.h"
#include "text/utf8.h"

namespace platform {

namespace {

struct Screen {
  bool utf8 = true;
  std::string codeset;
  std::map<char32_t, text::Glyph> glyphs;  // those made so far
};

// Runs make in the locale the environment asks for, then in the one before: the rest of the tool
// reads bytes and letters in the plain C locale, whatever the user's.
template <typename Make>
void InUsersLocale(Make make) {
  const std::string before = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "");
  make();
  std::setlocale(LC_CTYPE, before.c_str());
}

Screen& TheScreen() {
  static Screen screen = [] {
    Screen made;
    InUsersLocale([&made] { made.codeset = ScreenCodeset(); });
    made.utf8 = strcasecmp(made.codeset.c_str(), "UTF-8") == 0 ||
                strcasecmp(made.codeset.c_str(), "UTF8") == 0;
    return made;
  }();
  return screen;
}

// The ASCII that stands for a typographic sign the set lacks, or nullptr: a message quotes its
// words with „…“ in Czech, and a "?" in their place would read as a question. One column each,
// as the glyph it stands for: text in columns stays in them.
const char* PlainSign(char32_t c) {
  switch (c) {
    case U'\u201C':  // “
    case U'\u201D':  // ”
    case U'\u201E':  // „
      return "\"";
    case U'\u2018':  // ‘
    case U'\u2019':  // ’
    case U'\u201A':  // ‚
      return "'";
    default:
      return nullptr;
  }
}

const text::Glyph& GlyphOf(Screen& screen, char32_t c) {
  auto found = screen.glyphs.find(c);
  if (found == screen.glyphs.end()) {
    text::Glyph glyph{};
    const auto code = static_cast<uint16_t>(c);
    InUsersLocale([&] { FillCodeGlyphs(screen.codeset.c_str(), &code, 1, &glyph); });
    if (const char* plain = PlainSign(c);
        plain != nullptr && glyph.length == 1 && glyph.bytes[0] == '?') {
      glyph.length = static_cast<uint8_t>(std::strlen(plain));
      std::memcpy(glyph.bytes, plain, glyph.length);
    }
    found = screen.glyphs.emplace(c, glyph).first;
  }
  return found->second;
}

}  // namespace

std::string TerminalText(std::string_view utf8) {
  Screen& screen = TheScreen();
  if (screen.utf8) return std::string(utf8);
  std::string shown;
  for (size_t at = 0; at < utf8.size();) {
    uint32_t code = 0;
    const size_t length = text::DecodeUtf8(utf8.data() + at, utf8.size() - at, &code);
    // A surrogate's form is no character: its bytes are shown as broken UTF-8's are.
    const bool whole = length != 0 && (code < 0xD800 || code > 0xDFFF);
    at += whole ? length : 1;
    const char32_t c = whole ? code : 0;
    if (c == '\n' || (c >= 0x20 && c < 0x7F)) {
      shown += static_cast<char>(c);
    } else if (c < 0xA0 || c > 0xFFFF) {
      shown += '?';  // no UTF-8, a control, or beyond what a glyph table holds
    } else {
      const text::Glyph& glyph = GlyphOf(screen, c);
      shown.append(glyph.bytes, glyph.length);
    }
  }
  return shown;
}

}  // namespace platform
