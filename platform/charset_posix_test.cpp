// The glyph table in the locales every machine has; tests/charset_test.cpp runs it in others.
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>

#include "platform/charset.h"
#include "textcal/kamenicky.h"

namespace platform {
namespace {

// Takes the locale's character set for the life of the object; false if it does not exist.
class CharacterSet {
 public:
  explicit CharacterSet(const char* locale) : taken_(std::setlocale(LC_CTYPE, locale) != nullptr) {}
  ~CharacterSet() { std::setlocale(LC_CTYPE, "C"); }
  CharacterSet(const CharacterSet&) = delete;
  CharacterSet& operator=(const CharacterSet&) = delete;
  bool taken() const { return taken_; }

 private:
  bool taken_;
};

std::string Shown(const text::Glyph& glyph) { return std::string(glyph.bytes, glyph.length); }

TEST(FillGlyphs, GivesEveryGlyphInUtf8) {
  struct Case { unsigned char byte; const char* want; const char* why; };
  const Case kCases[] = {
      {'A', "A", "ASCII as it is"},
      {0xA0, "á", "a Czech letter"},
      {0x9B, "Š", "a letter on a C1 control's byte: UTF-8 has no such control there"},
      {0x1B, "←", "ESC as its PC glyph"},
      {0x00, " ", "NUL as a blank"},
      {0x7F, "⌂", "DEL as its PC glyph"},
      {0xFF, "\u00A0", "the no-break space"},
  };
  for (const char* codeset : {"UTF-8", "utf8"}) {
    text::Glyph glyphs[256];
    FillGlyphs(codeset, glyphs);
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(codeset) + ": " + c.why);
      EXPECT_EQ(c.want, Shown(glyphs[c.byte]));
    }
  }
}

TEST(FillGlyphs, Utf8GlyphsAreOneColumnCharacters) {
  // UTF-8 needs no locale of its own (the plain C locale is shown in it), so its table must meet
  // the rules the locale of any other set is asked about.
  const CharacterSet utf8("C.UTF-8");
  if (!utf8.taken()) GTEST_SKIP() << "this machine has no C.UTF-8 locale";
  text::Glyph glyphs[256];
  FillGlyphs("UTF-8", glyphs);
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const text::Glyph& glyph = glyphs[byte];
    std::mbstate_t state{};
    wchar_t wide = 0;
    EXPECT_EQ(glyph.length, std::mbrtowc(&wide, glyph.bytes, glyph.length, &state));
    EXPECT_EQ(textcal::kKamenickyGlyph[byte], static_cast<uint32_t>(wide));
    EXPECT_EQ(1, wcwidth(wide));
    for (size_t i = 0; i < glyph.length; ++i) {
      const auto value = static_cast<unsigned char>(glyph.bytes[i]);
      EXPECT_FALSE(value < 0x20 || value == 0x7F) << "control byte " << +value;
    }
  }
}

TEST(FillGlyphs, FallsBackToAscii) {
  // In the C locale, whose own set is ASCII.
  struct Case { const char* codeset; const char* why; };
  const Case kCases[] = {
      {"NO-SUCH-SET", "iconv cannot open it"},
      {"ISO-8859-2", "not the locale's set: which bytes are safe there is not known"},
      {"ANSI_X3.4-1968", "the locale's own set, ASCII"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    text::Glyph glyphs[256];
    FillGlyphs(c.codeset, glyphs);
    std::string shown;
    const unsigned char kBytes[] = {'A', '~', ' ', 0x00, 0xA0, 0x1B, 0x7F, 0x9B, 0xFF};
    for (const unsigned char byte : kBytes) shown += Shown(glyphs[byte]);
    EXPECT_EQ("A~  ?????", shown);
  }
}

TEST(ScreenCodeset, TakesThePlainLocaleForUtf8) {
  struct Case { const char* locale; const char* why; };
  const Case kCases[] = {
      {"C", "nearly always a locale left unset on a UTF-8 terminal"},
      {"POSIX", "the same locale by its other name"},
      {"C.UTF-8", "UTF-8 itself"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const CharacterSet set(c.locale);
    if (!set.taken()) continue;  // C.UTF-8 may be missing; C and POSIX never are
    EXPECT_STREQ("UTF-8", ScreenCodeset());
  }
}

}  // namespace
}  // namespace platform
