#include "runtime/failure_note.h"

#include <cstring>

#include "platform/error_stream.h"
#include "platform/text_file.h"
#include "text/utf8.h"

namespace runtime {

namespace {

constexpr size_t kRoom = 2048;

// Appends the UTF-8 text to codes; the program's own texts are valid UTF-8 below U+10000.
size_t PutOwn(const char* text, uint16_t* codes, size_t at) {
  const size_t length = std::strlen(text);
  size_t from = 0;
  while (from < length && at < kRoom) {
    uint32_t code = '?';
    const size_t taken = text::DecodeUtf8(text + from, length - from, &code);
    from += taken > 0 ? taken : 1;
    codes[at++] = static_cast<uint16_t>(code);
  }
  return at;
}

// A folder the user meant as an option: help is what was asked for, most likely.
bool LooksLikeOption(const char* dir) { return dir[0] == '-' || (dir[0] == '/' && dir[1] == '?'); }

}  // namespace

size_t GivenTextCodes(const char* text, uint16_t* codes, size_t room) {
  const size_t length = std::strlen(text);
  size_t from = 0;
  size_t at = 0;
  while (from < length && at < room) {
    uint32_t code = '?';
    size_t taken = platform::DecodeGiven(text + from, length - from, &code);
    if (taken == 0) {
      code = '?';
      taken = 1;
    }
    from += taken;
    // A control character could steer the terminal; a surrogate or a character past U+FFFF has
    // no glyph here.
    const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
    const bool no_glyph = (code >= 0xD800 && code < 0xE000) || code >= 0x10000;
    codes[at++] = control || no_glyph ? uint16_t{'?'} : static_cast<uint16_t>(code);
  }
  return at;
}

const char* FailureReason(uint16_t result) {
  switch (result) {
    case 2:
      return "soubor neexistuje";
    case 3:
      return "adresář neexistuje";
    case 4:
      return "příliš mnoho otevřených souborů";
    case 5:
      return "přístup odepřen";
    case 6:
      return "neplatný popisovač souboru";
    case 8:
      return "nedostatek paměti";
    case 29:
    case 30:
      return "chyba čtení";
    case 39:
      return "disk je plný";
    default:
      return "chyba při práci se souborem";
  }
}

void NoteListFailure(uint16_t result) {
  static uint16_t codes[kRoom];
  size_t at = PutOwn("pripomen: ", codes, 0);
  at += GivenTextCodes(platform::FileOpenedPath(), codes + at, kRoom - at);
  at = PutOwn(": ", codes, at);
  at = PutOwn(FailureReason(result), codes, at);
  at = PutOwn("\n", codes, at);
  if (LooksLikeOption(platform::FileOpenedDir())) {
    at = PutOwn("pripomen: nápovědu vypíše pripomen --help\n", codes, at);
  }
  // The report is out already and the status is set: a failure here has nothing left to tell.
  static_cast<void>(platform::WriteErrorCodes(codes, at));
}

}  // namespace runtime
