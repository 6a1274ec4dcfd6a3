/*
 * Checks that text from outside is recognised by its bytes and decoded to the same UTF-8 however
 * it is cut into pieces. The tables of cases give each a reason, which SCOPED_TRACE prints beside
 * a failure. Decoded and Told drive the classes that read piece by piece: they hand over the
 * pieces in order, call Finish, and return one string. A change of encoding, or a form that is not
 * sure, is written into that string, so a single comparison covers it together with the text or
 * the name.
 */
#include "lists/read/text_encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lists {
namespace {

// "Bé€😀\n" in UTF-16 LE after its BOM.
const std::string kLe(
    "\xFF\xFE"
    "B\0\xE9\0\xAC\x20\x3D\xD8\x00\xDE\n\0",
    14);
// The length is given because the bytes hold zeros: built from the literal alone, the string would
// end at the first of them, here right after the mark. 14 is 2 bytes of mark and 6 units of 2
// bytes, as the emoji takes two units, D83D and DE00.
const std::string kBe(
    "\xFE\xFF"
    "\0B\0\xE9\x20\xAC\xD8\x3D\xDE\x00\0\n",
    14);
// What both samples must decode to, without a mark. B takes 1 byte, é 2, € 3 and the emoji 4, so
// UTF-8 characters of each length occur.
const std::string kUtf8 = "B\u00E9\u20AC\U0001F600\n";

// UTF-16 of ASCII text, without a mark.
std::string Le(std::string_view ascii) {
  std::string bytes;
  // The braces make a string of these two characters; parentheses would ask for c copies of a zero
  // byte.
  for (const char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}
std::string Be(std::string_view ascii) {
  std::string bytes;
  // The zero is the high half of the unit and comes first: "J" becomes 00 4A.
  for (const char c : ascii) bytes += std::string{'\0', c};
  return bytes;
}

// UTF-8 is both a finding and the fallback, so the encoding alone would not tell the two apart:
// with its mark it comes back as 3 and sure, with nothing to go by as 0 and unsure.
TEST(DetectEncoding, ReadsTheMarkOrTheZeroBytes) {
  struct Case { std::string start; TextEncoding want; size_t mark; bool sure; const char* why; };
  // A literal is cut in two where the letter after a hex escape is itself a hex digit, or the
  // escape would run on into it, as \xBF would into the B of BEGIN.
  const Case kCases[] = {
      {kLe, TextEncoding::kUtf16Le, 2, true, "FF FE"},
      {kBe, TextEncoding::kUtf16Be, 2, true, "FE FF"},
      {"\xEF\xBB\xBF" "BEGIN", TextEncoding::kUtf8, 3, true, "UTF-8's own mark"},
      {Le("BEGIN:VCARD"), TextEncoding::kUtf16Le, 0, true, "LE without a mark: its zero bytes"},
      {Be("Jan"), TextEncoding::kUtf16Be, 0, true, "BE without a mark"},
      {Le("J\n"), TextEncoding::kUtf16Le, 0, true, "a line end is text too"},
      {Le("\nJ"), TextEncoding::kUtf8, 0, false, "but a text's first character is printable"},
      {std::string("J\0", 2), TextEncoding::kUtf8, 0, false, "one character is too few to tell"},
      {"BEGIN:VCARD", TextEncoding::kUtf8, 0, false, "no mark: UTF-8, unsure"},
      {"\xFF", TextEncoding::kUtf8, 0, false, "half a mark"},
      {"", TextEncoding::kUtf8, 0, false, "nothing"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const EncodingGuess guess = DetectEncoding(c.start);
    EXPECT_EQ(c.want, guess.encoding);
    EXPECT_EQ(c.mark, guess.mark);
    EXPECT_EQ(c.sure, guess.sure);
  }
}

// The text TextDecoder gives for bytes in pieces of size (0: whole), each part told as
// "[UTF-8>UTF-16]" where it begins.
std::string Decoded(std::string_view bytes, size_t size, const std::string& opening) {
  // Text and notices of a new part go into the same string, so their order is tested too: a notice
  // that came after its part's text would fail.
  std::string out;
  TextDecoder decoder(opening, [&](std::string_view utf8) { out.append(utf8); },
                      [&](TextEncoding before, TextEncoding now) {
                        // EncodingName says "UTF-16" for both byte orders here, so BE is added by
                        // hand; a plain UTF-16 in the expected strings means little-endian.
                        out += std::string("[") + EncodingName(before) +
                               (before == TextEncoding::kUtf16Be ? "BE" : "") + ">" +
                               EncodingName(now) + (now == TextEncoding::kUtf16Be ? "BE" : "") +
                               "]";
                      });
  // One more than the text's size makes the loop below run once with all of it, and keeps the step
  // above 0 for an empty text too.
  if (size == 0) size = bytes.size() + 1;
  for (size_t at = 0; at < bytes.size(); at += size) decoder.Read(bytes.substr(at, size));
  // Bytes that might begin a part are held back until more come, such as the lone FF after "x";
  // without this call they would be missing from the result.
  decoder.Finish();
  return out;
}

TEST(TextDecoder, ReadsEachPartInItsOwnEncoding) {
  const std::string begin = "BEGIN:VCARD\r\n";
  const std::string card = begin + "FN:A\r\nEND:VCARD\r\n";
  struct Case { std::string bytes; std::string opening; std::string want; const char* why; };
  // Where UTF-8 is read on as UTF-16, the expected bytes follow from pairing: BEGIN is 42 45 47 49
  // 4E, in big-endian U+4245 and U+4749, then an odd 4E that becomes U+FFFD. BEG after
  // little-endian text gives U+4542 and U+FFFD in the same way.
  const Case kCases[] = {
      {card + "\xFF\xFE" + Le(card), "", card + "[UTF-8>UTF-16]" + card,
       "UTF-8, then UTF-16 LE with its mark"},
      {"\xFF\xFE" + Le(card) + "\xEF\xBB\xBF" + card, "", card + "[UTF-16>UTF-8]" + card,
       "UTF-16 LE, then UTF-8 with its mark"},
      {"\xFE\xFF" + Be(card) + card, "BEGIN:VCARD", card + "[UTF-16BE>UTF-8]" + card,
       "UTF-16 BE, then UTF-8 without a mark: told by the card's opening"},
      {"\xFE\xFF" + Be(card) + "BEGIN", "", card + "\xE4\x89\x85\xE4\x9D\x89\xEF\xBF\xBD",
       "without an opening only a mark tells, so the rest is read as UTF-16"},
      {card + Le(card), "", card + "[UTF-8>UTF-16]" + card,
       "UTF-16 LE without a mark at a line's start: its zero bytes"},
      {card + Be(card), "", card + "[UTF-8>UTF-16BE]" + card, "UTF-16 BE without a mark"},
      {"FN:A\r\nEND:VCARD" + Le(begin), "BEGIN:VCARD", "FN:A\r\nEND:VCARD[UTF-8>UTF-16]" + begin,
       "a part without a mark after a last line without its end: the opening"},
      {"END:VCARD\xFF\xFE" + Le(begin), "", "END:VCARD[UTF-8>UTF-16]" + begin,
       "a mark after a last line without its end"},
      {"\xFF\xFE" + Le("END:VCARD") + begin, "BEGIN:VCARD", "END:VCARD[UTF-16>UTF-8]" + begin,
       "UTF-8 right after UTF-16's last END:VCARD"},
      {"\xFF\xFE" + Le("A\n") + "\xFF\xFE" + Le("B\n"), "", "A\nB\n",
       "files in UTF-16 joined: the second's mark is dropped"},
      {"\xFF\xFE" + Le("A\n") + "\xFE\xFF" + Be("B\n"), "", "A\n[UTF-16>UTF-16BE]B\n",
       "then one in the other byte order"},
      {Le("BEGIN:VCARD"), "", "BEGIN:VCARD", "the whole text without a mark"},
      {Le(card) + Be(card), "", card + "[UTF-16>UTF-16BE]" + card,
       "a line of UTF-16 LE, then BE without a mark"},
      {Be(card) + Le(card), "", card + "[UTF-16BE>UTF-16]" + card,
       "BE, then LE without a mark"},
      {"\xFF\xFE" + Le("A\n") + std::string("\x00\x42", 2), "", "A\n\xE4\x88\x80",
       "a unit with a zero byte at a line's start, too short to be the other order"},
      {"\xEF\xBB\xBF" "A\n\xEF\xBB\xBF" "B", "", "\xEF\xBB\xBF" "A\n\xEF\xBB\xBF" "B",
       "UTF-8's marks stay, for the readers"},
      {"a" + Le("b") + "c", "", std::string("a") + Le("b") + "c",
       "zero bytes inside a line are no part: they stay, for the readers to refuse"},
      {std::string("\0\0\n", 3), "", std::string("\0\0\n", 3), "zeros alone"},
      {"x\xFF", "", "x\xFF", "a byte of a mark alone at the end"},
      {"\xFF\xFE" + Le("BEGIN") + "BEG", "BEGIN:VCARD", "BEGIN\xE4\x95\x82\xEF\xBF\xBD",
       "an opening cut short is UTF-16 after all, its odd byte U+FFFD"},
      {"\xFF\xFE" "\x3D\xD8" "a", "", "\xEF\xBF\xBD\xEF\xBF\xBD",
       "a lone surrogate and an odd byte at the end"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    // Whole, then byte by byte, which splits every mark, unit and opening, then by threes, where
    // the cuts fall now between and now inside units of two bytes.
    for (const size_t size : {size_t{0}, size_t{1}, size_t{3}}) {
      SCOPED_TRACE(size);
      EXPECT_EQ(c.want, Decoded(c.bytes, size, c.opening));
    }
  }
}

TEST(TextAsUtf8, DecodesUtf16AndLeavesUtf8) {
  struct Case {
    std::string text;
    std::string want;
    const char* why;
  };
  // After the lone D83D comes the unit 0061, which is no low surrogate: one U+FFFD stands for the
  // first, and the "a" must not be lost with it.
  const Case kCases[] = {
      {kLe, kUtf8, "little-endian, a surrogate pair among it"},
      {kBe, kUtf8, "big-endian"},
      {kUtf8, kUtf8, "UTF-8 stays as it is"},
      {"\xEF\xBB\xBF" "x", "\xEF\xBB\xBF" "x", "its BOM too: the readers drop it"},
      {Le("Jan\n"), "Jan\n", "UTF-16 without a mark"},
      {std::string("\xFF\xFE" "\x3D\xD8" "a\0", 6), "\uFFFD" "a", "a lone high surrogate"},
      {std::string("\xFF\xFE" "\x00\xDE", 4), "\uFFFD", "a lone low surrogate"},
      {std::string("\xFF\xFE" "a\0b", 5), "a\uFFFD", "an odd byte at the end"},
      {std::string("\xFF\xFE" "\x3D\xD8", 4), "\uFFFD", "a high surrogate at the end"},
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
  // The 12 bytes give 13 splits, of which 0 and 12 leave one piece empty. An odd split cuts a unit
  // in two, and 8 falls between the two surrogates of the emoji.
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
  // Two of the three bytes of UTF-8's mark are no mark, so they must stay.
  EXPECT_EQ(
      "\xEF\xBB"
      "x",
      WithoutAnyBom("\xEF\xBB"
                    "x"));
}


// A form's name, or "-" for none: what the tests compare.
std::string Told(std::string_view text, std::optional<text::CodePage> system, size_t piece) {
  // piece must be above 0, or the loop would not end. Finish comes after the last piece because
  // only then is a character left incomplete known to be no UTF-8.
  FormJudge judge(system);
  for (size_t at = 0; at < text.size(); at += piece) judge.Add(text.substr(at, piece));
  const TextForm form = judge.Finish();
  return FormName(form) + (form.sure ? "" : "?");
}

TEST(FormJudge, TellsEachFormAnEditorSaves) {
  constexpr auto kWindows = text::CodePage::kWindows1250;
  constexpr auto kLatin2 = text::CodePage::kLatin2;
  struct Case { std::string text; std::optional<text::CodePage> system; const char* want; const char* why; };
  // The given set decides only where the bytes do not. 8A and 9D lie in 0x80-0x9F, so they tell
  // Windows-1250 even where ISO-8859-2 is given; A9, BB and AE are letters in ISO-8859-2 alone and
  // tell it against a given Windows-1250. B9 is a letter in both but not the same one, so the
  // given set stands, with a question mark.
  const Case kCases[] = {
      {"\xEF\xBB\xBFPavla \xC4\x8C" "ern\xC3\xA1\r\n", kWindows, "UTF-8 with a byte-order mark", "Notepad's UTF-8 with BOM"},
      {"Pavla \xC4\x8C" "ern\xC3\xA1\r\n", kWindows, "UTF-8", "UTF-8 without a mark, as Notepad of Windows 10 1903 on saves"},
      {kLe, kWindows, "UTF-16 LE", "Notepad's \"Unicode\""},
      {kBe, kWindows, "UTF-16 BE", "Notepad's \"Unicode big endian\""},
      {"Pavla \xC8" "ern\xE1 \x8A\x9D" "astn\xE1\r\n", kWindows, "Windows-1250", "ANSI on a Czech system: \xC4\x8C, \xC3\xA1, \xC5\xA0, \xC5\xA5"},
      {"\x8A\x9D" "astn\xE1\r\n", kLatin2, "Windows-1250", "0x80-0x9F are controls in ISO-8859-2, letters in Windows-1250"},
      {"\xA9\xBB" "astn\xE1 \xAE" "ena\r\n", kWindows, "ISO-8859-2", "\xC5\xA0, \xC5\xA5 and \xC5\xBD where ISO-8859-2 has them: \xC2\xA9, \xC2\xBB and \xC2\xAE in Windows-1250"},
      {"\xB9" "ar\xE1\r\n", kWindows, "Windows-1250?", "0xB9 is \xC4\x85 in Windows-1250, \xC5\xA1 in ISO-8859-2: the system's, unsure"},
      {"\xB9" "ar\xE1\r\n", kLatin2, "ISO-8859-2?", "the same on a system of ISO-8859-2"},
      {"Pavla \xC8" "ern\xE1\r\n", kLatin2, "ISO-8859-2", "both sets read \xC4\x8C and \xC3\xA1 alike: the system's, and sure"},
      {"\xC8" "ern\xE1\r\n", text::CodePage::kWindows1252, "Windows-1252", "an English system's ANSI code page"},
      {"\xC8" "ern\xE1\r\n", std::nullopt, "UTF-8", "no single-byte set to take: UTF-8, for the reader to refuse"},
      {"Jan\r\n", kWindows, "UTF-8", "ASCII is UTF-8"},
      {"ern\xC3", kWindows, "Windows-1250", "a text that ends inside a character is no UTF-8"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, Told(c.text, c.system, c.text.size() + 1));
    // Cut anywhere, even inside a character or a mark, the text is told alike.
    EXPECT_EQ(c.want, Told(c.text, c.system, 1));
    // Three bytes take in a whole UTF-8 mark at once, while a later character of two bytes may
    // still lie across a cut.
    EXPECT_EQ(c.want, Told(c.text, c.system, 3));
  }
}

TEST(TextDecoder, ReadsASingleByteSetAsItWasTold) {
  struct Case { text::CodePage page; std::string bytes; std::string want; const char* why; };
  // In the last case FF FE would be a mark if no page were set; here they are two letters, and the
  // zero byte stays as a character. That zero is appended as a string of its own because a plain
  // literal would end before it.
  const Case kCases[] = {
      {text::CodePage::kWindows1250, "\xC8" "ern\xE1 \x8A\r\n", "\xC4\x8C" "ern\xC3\xA1 \xC5\xA0\r\n", "Czech letters, the line end kept"},
      {text::CodePage::kLatin2, "\xA9\xBB\xAE", "\xC5\xA0\xC5\xA5\xC5\xBD", "ISO-8859-2's own places"},
      {text::CodePage::kWindows1250, "a\x81" "b", "a\xEF\xBF\xBD" "b", "a byte the set leaves undefined: U+FFFD, refused with its place"},
      {text::CodePage::kWindows1250, std::string("\xFF\xFE" "a\0", 4), "\xCB\x99\xC5\xA3" "a" + std::string(1, '\0'), "no part is looked for: the bytes are the set's"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    std::string utf8;
    TextDecoder decoder("", [&](std::string_view piece) { utf8.append(piece); });
    // The page is set before the first Read, so that no byte is looked at as a mark or as the
    // start of a part.
    decoder.ReadAs(c.page);
    // The view points at the loop's own copy of the byte, which lasts only for this turn, so the
    // decoder must be done with it when Read returns.
    for (const char byte : c.bytes) decoder.Read(std::string_view(&byte, 1));
    decoder.Finish();
    EXPECT_EQ(c.want, utf8);
  }
}

}  // namespace
}  // namespace lists
