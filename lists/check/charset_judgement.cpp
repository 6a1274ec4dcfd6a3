#include "lists/check/charset_judgement.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "text/kamenicky.h"
#include "text/unicode.h"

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
            byte >= 0xB0 ? Reading::kOdd : ReadingOf(text::kKamenickyGlyph[byte]);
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

// What a line leaves for the judgement of the whole.
enum LineState : uint8_t {
  kPlain,           // no byte above 0x7F
  kUtf8Line,        // UTF-8
  kSingleByte,      // single-byte text, Kamenický on its own
  kOwnWindows1250,  // single-byte text, Windows-1250 on its own
  kOwnLatin2,       // single-byte text, ISO-8859-2 on its own
};

}  // namespace

struct CharsetJudge::Tallies {
  Readings all;
};

CharsetJudge::CharsetJudge() : all_(new Tallies) {}

CharsetJudge::~CharsetJudge() { delete all_; }

void CharsetJudge::Add(const std::string& bytes) {
  if (!HasHighByte(bytes)) {
    lines_.push_back(kPlain);
    return;
  }
  if (text::DecodeUtf8(bytes)) {
    lines_.push_back(kUtf8Line);
    return;
  }
  // Bytes above 0x7F that are no UTF-8 are single-byte text, to be judged together; the line's
  // own judgement stands where together they are Kamenický.
  all_->all.Add(bytes);
  Readings line;
  line.Add(bytes);
  const std::optional<text::CodePage> own = ForeignSet(line);
  lines_.push_back(!own                              ? kSingleByte
                   : *own == text::CodePage::kLatin2 ? kOwnLatin2
                                                     : kOwnWindows1250);
}

std::vector<LineCharset> CharsetJudge::Finish() const {
  const std::optional<text::CodePage> whole = ForeignSet(all_->all);
  std::vector<LineCharset> charsets(lines_.size());
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::optional<text::CodePage> page = whole;
    switch (lines_[i]) {
      case kPlain:
        continue;
      case kUtf8Line:
        charsets[i] = {Charset::kUtf8, text::CodePage::kUtf8};
        continue;
      case kSingleByte:
        break;
      case kOwnWindows1250:
        if (!page) page = text::CodePage::kWindows1250;
        break;
      case kOwnLatin2:
        if (!page) page = text::CodePage::kLatin2;
        break;
    }
    charsets[i] = page ? LineCharset{Charset::kLatin2, *page} : LineCharset{Charset::kKamenicky};
  }
  return charsets;
}

std::vector<LineCharset> JudgeCharsets(const std::vector<ListLine>& lines) {
  CharsetJudge judge;
  for (const ListLine& line : lines) judge.Add(line.bytes);
  return judge.Finish();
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
