#include "lists/check/charset_judgement.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "text/unicode.h"
#include "textcal/kamenicky.h"

namespace lists {

namespace {

bool HasHighByte(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<uint8_t>(c) >= 0x80; });
}

// What a byte above 0x7F is in a character set, as part of a Czech name.
enum class Reading : uint8_t { kCzech, kLetter, kOdd };

Reading ReadingOf(char32_t c) {
  // áčďéěíňóřšťúůýž and their capitals.
  static constexpr char32_t kCzechLetters[] = {
      0x00E1, 0x010D, 0x010F, 0x00E9, 0x011B, 0x00ED, 0x0148, 0x00F3, 0x0159, 0x0161,
      0x0165, 0x00FA, 0x016F, 0x00FD, 0x017E, 0x00C1, 0x010C, 0x010E, 0x00C9, 0x011A,
      0x00CD, 0x0147, 0x00D3, 0x0158, 0x0160, 0x0164, 0x00DA, 0x016E, 0x00DD, 0x017D};
  if (std::find(std::begin(kCzechLetters), std::end(kCzechLetters), c) != std::end(kCzechLetters)) {
    return Reading::kCzech;
  }
  // The other accented Latin letters: German, Slovak, Polish names and the like.
  if (c >= 0x00C0 && c <= 0x017F && c != 0x00D7 && c != 0x00F7) return Reading::kLetter;
  // Box drawing, Greek, signs, controls, or no character at all: nothing a name holds.
  return Reading::kOdd;
}

// How many of some bytes above 0x7F read as Czech letters in one set, and how many as
// nothing a name holds.
struct Tally {
  size_t czech = 0;
  size_t odd = 0;
};

struct Readings {
  size_t high = 0;
  Tally kamenicky;
  Tally windows;
  Tally iso;

  void Add(std::string_view bytes) {
    // Each high byte's reading in the three sets, worked out once.
    struct Tables {
      Reading kamenicky[128];
      Reading windows[128];
      Reading iso[128];
    };
    static const Tables kTables = [] {
      Tables tables{};
      for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        const auto in = [&](text::CodePage page) {
          const std::optional<std::u32string> c = text::DecodeCodePage(page, one);
          return c ? ReadingOf((*c)[0]) : Reading::kOdd;
        };
        // From 0xB0 on Kamenický has box drawing, Greek and mathematics; its ß there is the
        // PC's beta, no more a letter of a Czech list than the rest.
        tables.kamenicky[byte - 0x80] =
            byte >= 0xB0 ? Reading::kOdd : ReadingOf(textcal::kKamenickyGlyph[byte]);
        tables.windows[byte - 0x80] = in(text::CodePage::kWindows1250);
        tables.iso[byte - 0x80] = in(text::CodePage::kLatin2);
      }
      return tables;
    }();
    const auto count = [](Reading reading, Tally& tally) {
      tally.czech += reading == Reading::kCzech;
      tally.odd += reading == Reading::kOdd;
    };
    for (const char c : bytes) {
      const auto byte = static_cast<uint8_t>(c);
      if (byte < 0x80) continue;
      ++high;
      count(kTables.kamenicky[byte - 0x80], kamenicky);
      count(kTables.windows[byte - 0x80], windows);
      count(kTables.iso[byte - 0x80], iso);
    }
  }
};

// The set the bytes are in when it is not Kamenický: they read as Czech in Windows-1250 or
// ISO-8859-2, nearly every one a letter there, and clearly not as Kamenický, which keeps its
// letters at 0x80-0xAB and shows box drawing, Greek and mathematics above: fewer Czech letters
// there, and some byte no name holds. nullopt when Kamenický is as likely.
std::optional<text::CodePage> ForeignSet(const Readings& readings) {
  const auto score = [](const Tally& tally) {
    return static_cast<long long>(tally.czech) - static_cast<long long>(tally.odd);
  };
  // Windows-1250 and ISO-8859-2 differ in the places of Š, Ť, Ž, š, ť and ž.
  const bool iso = score(readings.iso) > score(readings.windows);
  const Tally& latin = iso ? readings.iso : readings.windows;
  // One letter tells nothing: Kamenický's "Weiß" is "Weiá" in both.
  if (latin.czech < 2) return std::nullopt;
  if (latin.odd * 10 > readings.high) return std::nullopt;
  if (latin.czech <= readings.kamenicky.czech) return std::nullopt;
  // Every byte a letter in Kamenický too ("JanADĹÄ" or "JanADŠŽ"): no telling them apart.
  if (readings.kamenicky.odd == 0) return std::nullopt;
  return iso ? text::CodePage::kLatin2 : text::CodePage::kWindows1250;
}

}  // namespace

struct CharsetJudge::Tallies {
  Readings all;
};

ByteKind KindOfLineBytes(std::string_view bytes) {
  if (!HasHighByte(bytes)) return ByteKind::kPlain;
  if (text::DecodeUtf8(bytes)) return ByteKind::kUtf8;
  Readings line;
  line.Add(bytes);
  const std::optional<text::CodePage> own = ForeignSet(line);
  return !own                              ? ByteKind::kSingleByte
         : *own == text::CodePage::kLatin2 ? ByteKind::kOwnLatin2
                                           : ByteKind::kOwnWindows1250;
}

LineCharset ListCharsets::Of(ByteKind kind) const {
  std::optional<text::CodePage> page = whole;
  switch (kind) {
    case ByteKind::kPlain:
      return {};
    case ByteKind::kUtf8:
      return {Charset::kUtf8, text::CodePage::kUtf8};
    case ByteKind::kSingleByte:
      break;
    case ByteKind::kOwnWindows1250:
      if (!page) page = text::CodePage::kWindows1250;
      break;
    case ByteKind::kOwnLatin2:
      if (!page) page = text::CodePage::kLatin2;
      break;
  }
  return page ? LineCharset{Charset::kLatin2, *page} : LineCharset{Charset::kKamenicky};
}

CharsetJudge::CharsetJudge() : all_(new Tallies) {}

CharsetJudge::~CharsetJudge() { delete all_; }

ByteKind CharsetJudge::Add(std::string_view bytes) {
  const ByteKind kind = KindOfLineBytes(bytes);
  ++lines_;
  const auto index = static_cast<size_t>(kind);
  ++count_[index];
  if (first_[index] == 0) first_[index] = lines_;
  // Bytes above 0x7F that are no UTF-8 are single-byte text, judged together; the line's own
  // judgement stands where together they are Kamenický.
  if (kind != ByteKind::kPlain && kind != ByteKind::kUtf8) all_->all.Add(bytes);
  return kind;
}

ListCharsets CharsetJudge::Finish() const {
  ListCharsets judged;
  judged.lines = lines_;
  judged.whole = ForeignSet(all_->all);
  size_t first_latin2 = 0;
  for (size_t index = 0; index < kKinds; ++index) {
    if (count_[index] == 0) continue;
    const LineCharset charset = judged.Of(static_cast<ByteKind>(index));
    judged.kamenicky += charset.charset == Charset::kKamenicky ? count_[index] : 0;
    judged.utf8 += charset.charset == Charset::kUtf8 ? count_[index] : 0;
    if (charset.charset == Charset::kLatin2) {
      judged.latin2 += count_[index];
      if (first_latin2 == 0 || first_[index] < first_latin2) {
        first_latin2 = first_[index];
        judged.latin2_page = charset.page;
      }
    }
    const bool foreign = charset.charset == Charset::kUtf8 || charset.charset == Charset::kLatin2;
    if (foreign && (judged.first_foreign == 0 || first_[index] < judged.first_foreign)) {
      judged.first_foreign = first_[index];
    }
  }
  return judged;
}

std::vector<LineCharset> JudgeCharsets(const std::vector<ListLine>& lines) {
  CharsetJudge judge;
  for (const ListLine& line : lines) judge.Add(line.bytes);
  const ListCharsets judged = judge.Finish();
  std::vector<LineCharset> charsets;
  for (const ListLine& line : lines) charsets.push_back(judged.Of(line.bytes));
  return charsets;
}

std::string_view WordWithHighByte(std::string_view bytes) {
  const auto high = std::find_if(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<uint8_t>(c) >= 0x80; });
  if (high == bytes.end()) return {};
  size_t start = static_cast<size_t>(high - bytes.begin());
  size_t end = start;
  while (start > 0 && bytes[start - 1] != ' ' && bytes[start - 1] != '\n') --start;
  while (end < bytes.size() && bytes[end] != ' ' && bytes[end] != '\n' && bytes[end] != '\r') ++end;
  return bytes.substr(start, end - start);
}

}  // namespace lists
