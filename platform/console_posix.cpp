#include <iconv.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/kamenicky.h"
#include "platform/posix_write.h"
#include "platform/runtime.h"
#include "platform/screen.h"

namespace platform {

namespace {

constexpr size_t kMaxGlyphBytes = 7;

// How one byte is shown in the terminal's character set.
struct Glyph {
  uint8_t length;
  char bytes[kMaxGlyphBytes];
};

Glyph Glyphs[256];  // set by UseCharset

int OutFd = STDOUT_FILENO;
char* Memory = nullptr;  // when set, shown rows go here instead of OutFd
size_t MemoryCapacity = 0;
size_t MemoryUsed = 0;

char Out[64 * 1024];  // shown rows not yet written
size_t OutUsed = 0;

size_t EncodeUtf8(uint32_t code, char* to) {
  if (code < 0x80) {
    to[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    to[0] = static_cast<char>(0xC0 | (code >> 6));
    to[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  to[0] = static_cast<char>(0xE0 | (code >> 12));
  to[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  to[2] = static_cast<char>(0x80 | (code & 0x3F));
  return 3;
}

bool IsUtf8(const char* codeset) {
  // The plain C locale is nearly always an unset locale on a UTF-8 terminal.
  return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0 ||
         strcmp(codeset, "ANSI_X3.4-1968") == 0 || strcmp(codeset, "ASCII") == 0 ||
         codeset[0] == '\0';
}

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// Fills Glyphs for codeset; what the set lacks becomes "?", and so does anything that would
// reach the terminal as a control byte.
void UseCharset(const char* codeset) {
  iconv_t convert = reinterpret_cast<iconv_t>(-1);
  if (!IsUtf8(codeset)) convert = iconv_open(codeset, "UTF-8");
  const bool utf8 = convert == reinterpret_cast<iconv_t>(-1);
  for (int byte = 0; byte < 256; ++byte) {
    Glyph& glyph = Glyphs[byte];
    char utf8_bytes[4];
    size_t utf8_length = EncodeUtf8(kKamenickyGlyph[byte], utf8_bytes);
    if (utf8) {
      glyph.length = static_cast<uint8_t>(utf8_length);
      std::memcpy(glyph.bytes, utf8_bytes, utf8_length);
    } else {
      char* in = utf8_bytes;
      char* out = glyph.bytes;
      size_t out_left = kMaxGlyphBytes;
      iconv(convert, nullptr, nullptr, nullptr, nullptr);
      const bool converted = iconv(convert, &in, &utf8_length, &out, &out_left) != static_cast<size_t>(-1) &&
                             iconv(convert, nullptr, nullptr, &out, &out_left) != static_cast<size_t>(-1);
      glyph.length = static_cast<uint8_t>(kMaxGlyphBytes - out_left);
      if (!converted || glyph.length == 0) {
        glyph.bytes[0] = '?';
        glyph.length = 1;
      }
    }
    for (size_t i = 0; i < glyph.length; ++i) {
      if (IsControl(glyph.bytes[i])) {
        glyph.bytes[0] = '?';
        glyph.length = 1;
      }
    }
  }
  if (!utf8) iconv_close(convert);
}

void ResetScreen(uint16_t width, uint16_t height) {
  ScreenReset(width, height);
  OutUsed = 0;
}

}  // namespace

// Every cell has room for the longest glyph, so each is copied whole, at a fixed size that costs
// less than its exact length, and the next one covers what lies past its end.
void ShowRow(const uint8_t* cells, uint16_t count) {
  if (OutUsed + static_cast<size_t>(count) * kMaxGlyphBytes + 1 > sizeof Out) ConsoleFlush();
  for (uint16_t column = 0; column < count; ++column) {
    const Glyph& glyph = Glyphs[cells[column]];
    std::memcpy(Out + OutUsed, glyph.bytes, kMaxGlyphBytes);
    OutUsed += glyph.length;
  }
  Out[OutUsed++] = '\n';
}

void ConsoleToDescriptor(int fd, uint16_t width, uint16_t height, const char* codeset) {
  OutFd = fd;
  Memory = nullptr;
  UseCharset(codeset);
  ResetScreen(width, height);
}

void ConsoleToMemory(char* buffer, size_t capacity, uint16_t width, const char* codeset) {
  Memory = buffer;
  MemoryCapacity = capacity;
  MemoryUsed = 0;
  UseCharset(codeset);
  ResetScreen(width, 0);
}

size_t ConsoleMemoryUsed() { return MemoryUsed; }

void ConsoleFlush() {
  if (OutUsed == 0) return;
  if (Memory != nullptr) {
    if (MemoryUsed + OutUsed > MemoryCapacity) {
      SetIoResult(DosError(ENOSPC, IoKind::kWrite));
    } else {
      std::memcpy(Memory + MemoryUsed, Out, OutUsed);
      MemoryUsed += OutUsed;
    }
  } else {
    const int error = WriteFully(OutFd, Out, OutUsed);
    if (error != 0) SetIoResult(DosError(error, IoKind::kWrite));
  }
  // Written or failed, these rows are done with: a failure ends the run.
  OutUsed = 0;
}

}  // namespace platform
