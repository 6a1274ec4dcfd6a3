// The screen in the locales of many character sets, made for the tests: which glyphs show as they
// are, which as "?", and that no control byte is among them.
#include "platform/charset.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>

#include "runtime/console.h"
#include "runtime/report.h"
#include "tests/charset_sets.h"
#include "tests/test_locales.h"

namespace {

using text::Glyph;

void NeedLocales() {
  bool skip = false;
  const std::string missing = MakeTestLocales(&skip);
  if (skip) GTEST_SKIP() << missing;
  ASSERT_EQ("", missing);
}

TEST(CharacterSets, ShowOnlyPrintableCharactersOfOneColumn) {
  NeedLocales();
  for (const Set& set : kSets) {
    SCOPED_TRACE(std::string(set.locale) + ": " + set.why);
    const InLocale in(set.locale);
    ASSERT_TRUE(in.taken());
    text::Glyph glyphs[256];
    platform::FillGlyphs(platform::ScreenCodeset(), glyphs);
    int kept = 0;
    for (int byte = 0; byte < 256; ++byte) {
      const std::string shown(glyphs[byte].bytes, glyphs[byte].length);
      EXPECT_EQ("", Unsafe(shown, set.c1_controls)) << "byte " << byte;
      // Read back by the locale itself, up to the string's closing NUL, which combines with
      // nothing: one character, one column.
      std::mbstate_t state{};
      wchar_t wide = 0;
      EXPECT_EQ(shown.size(), std::mbrtowc(&wide, shown.c_str(), shown.size() + 1, &state))
          << "byte " << byte;
      EXPECT_EQ(1, wcwidth(wide)) << "byte " << byte;
      if (shown != "?" || byte == '?') ++kept;
    }
    // Printable ASCII and the blank NUL is shown as; more but in the ASCII sets.
    if (set.ascii_only) {
      EXPECT_EQ(96, kept);
    } else {
      EXPECT_GT(kept, 96);
    }
  }
}

TEST(CharacterSets, ShowTheseGlyphs) {
  NeedLocales();
  static char memory[4096];
  for (const Example& c : kExamples) {
    SCOPED_TRACE(std::string(c.locale) + ": " + c.why);
    const InLocale in(c.locale);
    ASSERT_TRUE(in.taken());
    runtime::ConsoleToMemory(memory, sizeof memory, 80, platform::ScreenCodeset());
    runtime::ConsoleWrite(textcal::ShortText(c.kamenicky));
    runtime::ConsoleEndLine();
    runtime::ConsoleFlush();
    EXPECT_EQ(0, platform::IoResult());
    EXPECT_EQ(std::string(c.shown) + "\n", std::string(memory, runtime::ConsoleMemoryUsed()));
  }
}

TEST(CharacterSets, ShowAnotherSetThanTheLocalesInAscii) {
  // The locale's rules say nothing of another set's bytes: Latin-2's read as other letters in
  // CP1250.
  NeedLocales();
  const InLocale in("cs_CZ.CP1250");
  ASSERT_TRUE(in.taken());
  text::Glyph glyphs[256];
  platform::FillGlyphs("ISO-8859-2", glyphs);
  // L with caron: Latin-2 0xA5, which is A with ogonek in CP1250, where it is 0xBC.
  EXPECT_EQ("?", std::string(glyphs[0x9C].bytes, glyphs[0x9C].length));
  platform::FillGlyphs(platform::ScreenCodeset(), glyphs);
  EXPECT_EQ("\xBC", std::string(glyphs[0x9C].bytes, glyphs[0x9C].length));
}

}  // namespace
