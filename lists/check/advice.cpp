#include "lists/check/advice.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "lists/check/advice_commands.h"
#include "lists/check/finding_words.h"
#include "lists/read/text_encoding.h"
#include "text/translate.h"
#include "text/unicode.h"
#include "text/utf8.h"

namespace lists {

namespace {

// "pripomen shows "Nováková" as "Nov├íkov├í"", for the first word that is not Kamenický.
std::string LooksLike(std::string_view bytes, text::CodePage page) {
  const std::string_view word = WordWithHighByte(bytes);
  const std::optional<std::u32string> meant = text::DecodeCodePage(page, word);
  const std::string shown = ShownQuoted(word);
  if (!meant) return text::Fill(text::Tr("pripomen shows it as {1}"), {shown});
  return text::Fill(text::Tr("pripomen shows {1} as {2}"),
                    {Quoted(text::Printable(*meant)), shown});
}

// How to turn the file into a list, its text being in charset.
std::string Convert(const std::string& shown, Charset charset, text::CodePage latin2_page) {
  switch (charset) {
    case Charset::kAscii:
    case Charset::kUtf8: {
      return text::Fill(text::Tr("convert it with: pripomen-list import {1} -o {2}"),
                        {PathWord(shown), PathWord(ConvertedName(shown))});
    }
    case Charset::kLatin2:
      return Latin2Conversion(shown, latin2_page);
    case Charset::kKamenicky:
      break;
  }
  return LineEndConversion(shown);
}

// Text after a Ctrl-Z that is more than the padding DOS editors left there.
std::optional<Finding> CtrlZ(const ListText& text, const TextAfterCtrlZ& after) {
  const size_t lines = after.lines();
  if (!text.ctrl_z || lines == 0) return std::nullopt;
  return Finding{
      text.ctrl_z_line,
      text::Fill(text::TrN("a Ctrl-Z ends the list here: pripomen never reads the line of text "
                           "after it",
                           "a Ctrl-Z ends the list here: pripomen never reads the {1} lines of "
                           "text after it",
                           lines),
                 {std::to_string(lines)})};
}

bool Foreign(Charset charset) { return charset == Charset::kUtf8 || charset == Charset::kLatin2; }

}  // namespace

void TextAfterCtrlZ::Add(std::string_view bytes) {
  for (const char c : bytes) {
    if (c == '\r' || c == '\n') {
      lines_ += content_;
      content_ = false;
    } else if (c != ' ' && c != 0x1A && c != '\0') {
      content_ = true;
    }
  }
}

TextAdvice AdviseOnText(const ListText& text, const ListCharsets& charsets, LineBreak first_end,
                        const LineBytes& bytes_of, const std::string& shown,
                        const TextAfterCtrlZ& after_ctrl_z) {
  TextAdvice advice;
  std::vector<Finding>& out = advice.findings;
  const size_t kamenicky = charsets.kamenicky;
  const size_t utf8 = charsets.utf8;
  const size_t latin2 = charsets.latin2;
  const size_t first_foreign = charsets.first_foreign;
  const text::CodePage latin2_page = charsets.latin2_page;
  // Without a CR the whole file is one line; with one, an LF is a character of its line.
  const bool one_line =
      charsets.lines == 1 && first_end == LineBreak::kNone && LinesAfterFirst(bytes_of(1)) > 0;
  // One character set for all the text's letters: the whole file is in it.
  const bool whole_file = first_foreign != 0 && kamenicky == 0 && (utf8 == 0 || latin2 == 0);
  const Charset file_charset = whole_file ? (utf8 > 0 ? Charset::kUtf8 : Charset::kLatin2)
                                          : (kamenicky > 0 ? Charset::kKamenicky : Charset::kAscii);

  if (one_line) {
    const size_t after = LinesAfterFirst(bytes_of(1));
    out.push_back(
        {1, text::Fill(text::TrN("the lines end in LF alone, not CR LF: pripomen reads the file as "
                                 "one line and never reads the line after the first; {2}",
                                 "the lines end in LF alone, not CR LF: pripomen reads the file as "
                                 "one line and never reads the {1} lines after the first; {2}",
                                 after),
                       {std::to_string(after), Convert(shown, file_charset, latin2_page)})});
  }
  if (whole_file) {
    const std::string bytes = bytes_of(first_foreign);
    const text::CodePage page = utf8 > 0 ? text::CodePage::kUtf8 : latin2_page;
    std::string message =
        utf8 > 0 ? text::Fill(text::Tr("the text is UTF-8, not Kamenický: {1}"),
                              {LooksLike(bytes, page)})
                 : text::Fill(text::Tr("the text looks like {1}, not Kamenický: {2}"),
                              {page == text::CodePage::kLatin2 ? "ISO-8859-2" : "Windows-1250",
                               LooksLike(bytes, page)});
    if (!one_line) message += "; " + Convert(shown, file_charset, latin2_page);
    out.push_back({first_foreign, message});
  } else {
    advice.foreign_lines = first_foreign != 0;
  }
  if (std::optional<Finding> ctrl_z = CtrlZ(text, after_ctrl_z)) out.push_back(std::move(*ctrl_z));

  std::stable_sort(out.begin(), out.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  // UTF-8 puts the columns off, and a file read as one line has no other lines: their fields
  // are not checked. A single-byte set keeps every column where it was, so those lines are.
  advice.misread = one_line || (whole_file && utf8 > 0);
  return advice;
}

std::optional<Finding> ForeignLineFinding(const TextAdvice& advice, const ListCharsets& charsets,
                                          size_t line, std::string_view bytes) {
  if (!advice.foreign_lines) return std::nullopt;
  const LineCharset charset = charsets.Of(bytes);
  if (!Foreign(charset.charset)) return std::nullopt;
  const bool is_utf8 = charset.charset == Charset::kUtf8;
  const std::string looks = LooksLike(bytes, is_utf8 ? text::CodePage::kUtf8 : charset.page);
  return Finding{line, is_utf8
                           ? text::Fill(text::Tr("this line is UTF-8, not Kamenický: {1}; write it "
                                                 "again with pripomen-list edit"),
                                        {looks})
                           : text::Fill(text::Tr("this line looks like Windows-1250 or ISO-8859-2, "
                                                 "not Kamenický: {1}; write it again with "
                                                 "pripomen-list edit"),
                                        {looks})};
}

// Whether the text after a byte-order mark is in the encoding the mark names, as far as its
// start tells: UTF-8 throughout (a character cut at the start's end aside), or UTF-16 with the
// zero bytes its Latin letters have. A mark before a list's Kamenický bytes names nothing.
bool TextAfterMarkIs(std::string_view text, TextEncoding encoding) {
  if (encoding != TextEncoding::kUtf8) return text.find('\0') != std::string_view::npos;
  for (size_t at = 0; at < text.size();) {
    uint32_t code = 0;
    const size_t taken = text::DecodeUtf8(text.data() + at, text.size() - at, &code);
    if (taken == 0) return text.size() - at < text::kMaxUtf8Bytes;
    at += taken;
  }
  return true;
}

std::optional<Finding> UnicodeTextFinding(std::string_view start, const std::string& shown) {
  const EncodingGuess guess = DetectEncoding(start);
  if (!guess.sure || (guess.encoding == TextEncoding::kUtf8 && guess.mark == 0)) {
    return std::nullopt;
  }
  if (guess.mark != 0 && !TextAfterMarkIs(start.substr(guess.mark), guess.encoding)) {
    return std::nullopt;
  }
  const TextForm form{guess.encoding, guess.mark, std::nullopt, true};
  return Finding{1, text::Fill(text::Tr("the list is text in {1}, not Kamenický: pripomen reads it "
                                        "byte by byte and misreads every line; {2}"),
                               {FormName(form), Convert(shown, Charset::kUtf8,
                                                        text::CodePage::kWindows1250)})};
}

bool LineFindingHolds(const TextAdvice& advice, bool utf8_line) {
  return !advice.misread && !utf8_line;
}

}  // namespace lists
