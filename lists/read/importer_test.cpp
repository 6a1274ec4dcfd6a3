#include "lists/read/importer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "lists/read/column_hint.h"
#include "lists/read/name_calendar.h"
#include "lists/read/text_encoding.h"
#include "lists/read/text_import.h"
#include "tests/lists.h"
#include "text/code_pages.h"
#include "text/translate.h"
#include "text/unicode.h"

namespace lists {
namespace {

// UTF-8 text in each form an editor saves it: the characters of the Basic Multilingual Plane, and
// in a single-byte set only those it has.
std::string Utf16(const std::string& utf8, bool big_endian) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  const std::u32string characters = *text::DecodeUtf8(utf8);
  for (const char32_t c : characters) {
    const char high = static_cast<char>(c >> 8);
    const char low = static_cast<char>(c & 0xFF);
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

std::string SingleByte(const std::string& utf8, text::CodePage page) {
  std::string bytes;
  const std::u32string characters = *text::DecodeUtf8(utf8);
  for (const char32_t c : characters) {
    if (c < 0x80) {
      bytes += static_cast<char>(c);
      continue;
    }
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
      const std::string one(1, static_cast<char>(byte));
      if (text::DecodeCodePage(page, one) == std::u32string(1, c)) {
        bytes += one;
        break;
      }
    }
  }
  return bytes;
}

// The text of an edit as it comes back, read as edit reads it: its form told by FormJudge with
// the system's set, then imported in it.
struct ReadBack {
  std::string form;
  std::string list;
  size_t left_out = 0;
  bool refused = false;
};

ReadBack Read(const std::string& bytes, text::CodePage system) {
  static const NameCalendar calendar(BuiltInCalendar());
  FormJudge judge(system);
  judge.Add(bytes);
  const TextForm form = judge.Finish();
  ReadBack back;
  back.form = FormName(form);
  Importer importer(calendar, 2026, [&](std::string_view list) { back.list.append(list); });
  importer.AddText(SourceOfBytes("vyroci.txt", bytes), form.page);
  importer.Finish();
  back.left_out = importer.left_out_lines();
  back.refused = importer.refused();
  return back;
}

// The column hint a new list opens with, in either language, and a person, saved by the editor
// in every form Notepad saves: the hint is recognised and left out in each, and the person is
// the list's line, her letters right.
TEST(ImporterText, LeavesOutTheHintInEveryFormAnEditorSaves) {
  // The line in its columns, as the editor shows it: "Pavla Černá" is 11 characters.
  std::string line = Anniversary("Pavla #ern@", "01.05.1960", "24.06.");
  line.replace(line.find('#'), 1, "\xC4\x8C");
  line.replace(line.find('@'), 1, "\xC3\xA1");
  // "Pavla Černá" in Kamenický.
  const std::string listed = Anniversary("Pavla \x80" "ern\xA0", "01.05.1960", "24.06.") + "\r\n";
  for (const text::Language language : {text::Language::kEnglish, text::Language::kCzech}) {
    text::UseLanguage(language);
    const std::string hint = ColumnHint();
    std::string text;
    for (const std::string_view hint_line : SplitLines(hint)) {
      text += std::string(hint_line) + "\r\n";
    }
    text += line + "\r\n";
    struct Case { std::string bytes; text::CodePage system; const char* form; const char* why; };
    const Case kCases[] = {
        {"\xEF\xBB\xBF" + text, text::CodePage::kWindows1250, "UTF-8 with a byte-order mark", "as it was handed"},
        {text, text::CodePage::kWindows1250, "UTF-8", "Notepad's UTF-8 without its mark"},
        {Utf16(text, false), text::CodePage::kWindows1250, "UTF-16 LE", "Notepad's \"Unicode\""},
        {Utf16(text, true), text::CodePage::kWindows1250, "UTF-16 BE", "Notepad's \"Unicode big endian\""},
        {SingleByte(text, text::CodePage::kWindows1250), text::CodePage::kWindows1250, "Windows-1250", "Notepad's \"ANSI\" on a Czech Windows"},
    };
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.why) + (language == text::Language::kCzech ? ", Czech" : ", English"));
      const ReadBack back = Read(c.bytes, c.system);
      // The name of UTF-8 with its mark is a message, in Czech in the Czech round.
      EXPECT_EQ(text::Tr(c.form), back.form);
      EXPECT_FALSE(back.refused);
      EXPECT_EQ(kColumnHintLineCount, back.left_out);
      EXPECT_EQ(listed, back.list);
    }
  }
  text::UseLanguage(text::Language::kEnglish);
}

// Without a set to take, as on Linux, text that is no UTF-8 is refused as it was.
TEST(ImporterText, RefusesTextThatIsNoUtf8WithoutASetToTake) {
  static const NameCalendar calendar(BuiltInCalendar());
  const std::string bytes = "Pavla \xC8" "ern\xE1\r\n";
  FormJudge judge(std::nullopt);
  judge.Add(bytes);
  Importer importer(calendar, 2026, [](std::string_view) {});
  importer.AddText(SourceOfBytes("vyroci.txt", bytes), judge.Finish().page);
  importer.Finish();
  ASSERT_TRUE(importer.refused());
  EXPECT_NE(std::string::npos, importer.refusals()[0].find("not UTF-8 (a byte 0xC8)"))
      << importer.refusals()[0];
}

}  // namespace
}  // namespace lists
