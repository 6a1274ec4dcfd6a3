#include "lists/read/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace lists {
namespace {

// "Bé€😀\n" in UTF-16 LE after its BOM.
const std::string kLe(
    "\xFF\xFE"
    "B\0\xE9\0\xAC\x20\x3D\xD8\x00\xDE\n\0",
    14);
const std::string kBe(
    "\xFE\xFF"
    "\0B\0\xE9\x20\xAC\xD8\x3D\xDE\x00\0\n",
    14);
const std::string kUtf8 = "B\u00E9\u20AC\U0001F600\n";

TEST(EncodingOf, ReadsTheByteOrderMark) {
  struct Case {
    std::string start;
    TextEncoding want;
    const char* why;
  };
  const Case kCases[] = {
      {kLe, TextEncoding::kUtf16Le, "FF FE"},
      {kBe, TextEncoding::kUtf16Be, "FE FF"},
      {"\xEF\xBB\xBF"
       "BEGIN",
       TextEncoding::kUtf8, "UTF-8's own mark"},
      {"BEGIN:VCARD", TextEncoding::kUtf8, "no mark"},
      {"\xFF", TextEncoding::kUtf8, "half a mark"},
      {"", TextEncoding::kUtf8, "nothing"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, EncodingOf(c.start));
  }
}

TEST(TextAsUtf8, DecodesUtf16AndLeavesUtf8) {
  struct Case {
    std::string text;
    std::string want;
    const char* why;
  };
  const Case kCases[] = {
      {kLe, kUtf8, "little-endian, a surrogate pair among it"},
      {kBe, kUtf8, "big-endian"},
      {kUtf8, kUtf8, "UTF-8 stays as it is"},
      {"\xEF\xBB\xBF"
       "x",
       "\xEF\xBB\xBF"
       "x",
       "its BOM too: the readers drop it"},
      {std::string("\xFF\xFE"
                   "\x3D\xD8"
                   "a\0",
                   6),
       "\uFFFD"
       "a",
       "a lone high surrogate"},
      {std::string("\xFF\xFE"
                   "\x00\xDE",
                   4),
       "\uFFFD", "a lone low surrogate"},
      {std::string("\xFF\xFE"
                   "a\0b",
                   5),
       "a\uFFFD", "an odd byte at the end"},
      {std::string("\xFF\xFE"
                   "\x3D\xD8",
                   4),
       "\uFFFD", "a high surrogate at the end"},
      {"\xFF\xFE", "", "the mark alone"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, TextAsUtf8(c.text));
  }
}

TEST(Utf16Reader, JoinsWhatPiecesSplit) {
  // Every split of the text into two pieces gives the same characters.
  const std::string units = kLe.substr(2);
  for (size_t split = 0; split <= units.size(); ++split) {
    SCOPED_TRACE(split);
    Utf16Reader reader(false);
    std::string text = reader.Read(units.substr(0, split));
    text += reader.Read(units.substr(split));
    text += reader.Finish();
    EXPECT_EQ(kUtf8, text);
  }
}

TEST(WithoutAnyBom, DropsEachKindOfMark) {
  EXPECT_EQ("x", WithoutAnyBom("\xEF\xBB\xBF"
                               "x"));
  EXPECT_EQ("x", WithoutAnyBom("\xFF\xFE"
                               "x"));
  EXPECT_EQ("x", WithoutAnyBom("\xFE\xFF"
                               "x"));
  EXPECT_EQ(
      "\xEF\xBB"
      "x",
      WithoutAnyBom("\xEF\xBB"
                    "x"));
}

}  // namespace
}  // namespace lists
