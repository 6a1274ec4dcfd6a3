// The whole run in-process on two lists and a date made from arbitrary bytes, with checks on
// every row it shows.
//
// Input: bytes 0-1 give the year (1900-2100), byte 2 the month, byte 3 the day (within that
// month), byte 4 the screen's width (0 for 80 columns), bytes 5-6 how many of the bytes after
// them form the anniversary list; the rest is the name-day list. Missing bytes read as 0.
//
// Each input is run on a UTF-8 screen. PRIPOMEN_FUZZ_LOCALES may name locales, blank-separated
// (scripts/fuzz makes "ru_RU.KOI8-R zh_HK.BIG5-HKSCS" in a LOCPATH of its own); bytes 0-1 divided
// by 201 then pick, modulo one more than their number, the one the input is run in once more (0:
// none). There the rows must be the UTF-8 rows' glyphs in that set, read back by the locale as
// characters of one column, with no C0 byte but the line end, no DEL and, in a single-byte set,
// no byte 0x80-0x9F.
#include <fcntl.h>
#include <unistd.h>

#include <bitset>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_state.h"
#include "platform/charset.h"
#include "reminder/run.h"
#include "runtime/console.h"
#include "textcal/helpers.h"
#include "textcal/kamenicky.h"

namespace {

std::string Dir;  // the lists' private directory, made once per process

void RemoveDir() {
  unlink((Dir + "/vyroci.txt").c_str());
  unlink((Dir + "/svatky.txt").c_str());
  rmdir(Dir.c_str());
}

[[noreturn]] void Fail(const char* what, const std::string& detail = "") {
  std::fprintf(stderr, "pripomen_fuzzer: %s %s\n", what, detail.c_str());
  std::abort();
}

void MakeDir() {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp";
  // Memory-backed where there is one: every input writes both lists.
  if (tmp == nullptr && access("/dev/shm", W_OK) == 0) base = "/dev/shm";
  std::string pattern = base + "/pripomen-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) Fail("cannot make a directory in", base);
  Dir = pattern;
  std::atexit(RemoveDir);
}

void WriteList(const char* name, const uint8_t* bytes, size_t count) {
  const std::string path = Dir + "/" + name;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) Fail("cannot write", path);
  while (count > 0) {
    const ssize_t written = write(fd, bytes, count);
    if (written <= 0) Fail("cannot write", path);
    bytes += written;
    count -= static_cast<size_t>(written);
  }
  close(fd);
}

// How many lines a list holds: its text ends at the first Ctrl-Z, a line at a CR and the LF
// right after it.
size_t LineCount(const uint8_t* bytes, size_t count) {
  const void* ctrl_z = std::memchr(bytes, 0x1A, count);
  const size_t end =
      ctrl_z != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(ctrl_z) - bytes) : count;
  size_t lines = 0;
  size_t at = 0;
  while (at < end) {
    ++lines;
    const void* cr = std::memchr(bytes + at, '\r', end - at);
    if (cr == nullptr) break;
    at = static_cast<size_t>(static_cast<const uint8_t*>(cr) - bytes) + 1;
    if (at < end && bytes[at] == '\n') ++at;
  }
  return lines;
}

// The code points of a row; invalid UTF-8 fails.
std::u32string Decode(const std::string& row) {
  std::u32string cells;
  for (size_t at = 0; at < row.size();) {
    const auto lead = static_cast<uint8_t>(row[at]);
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 0;
    if (length == 0 || at + length > row.size()) Fail("invalid UTF-8 in row", row);
    char32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1Fu) : (lead & 0x0Fu);
    for (size_t i = 1; i < length; ++i) {
      const auto next = static_cast<uint8_t>(row[at + i]);
      if ((next >> 6) != 2) Fail("invalid UTF-8 in row", row);
      code = (code << 6) | (next & 0x3Fu);
    }
    cells.push_back(code);
    at += length;
  }
  return cells;
}

// Kamenický bytes the program's own texts hold: phrases, subjects, digits, '.' and ' '.
const char* const kOwnTexts[] = {
    "m\xA0 dnes",   "m\xA0 z\xA1tra", "m\xA0 poz\xA1t\xA9\xA1",
    "m\xA0 za ",    " dny",           " dn\xA1",
    ". narozeniny", "sv\xA0tek",      "0123456789",
};

const std::u32string kPhrases[] = {
    U"má dnes",     U"má zítra",    U"má pozítří",  U"má za 3 dny",
    U"má za 4 dny", U"má za 5 dní", U"má za 6 dní", U"má za 7 dní",
};

constexpr size_t kPhraseAt = 19;            // column 20
constexpr size_t kSubjectAt = 34;           // column 35
constexpr size_t kRowWidth = 23 + 11 + 16;  // a name, the longest phrase, "NNNN. narozeniny"

bool IsAge(const std::u32string& text) {
  size_t digits = 0;
  while (digits < text.size() && text[digits] >= U'0' && text[digits] <= U'9') ++digits;
  return digits > 0 && digits <= 4 && text.substr(digits) == U". narozeniny";
}

// A reminder row: a name, a phrase at column 20, blanks, and the subject at column 35.
void CheckReminder(const std::u32string& cells, bool name_day_list, const std::string& row) {
  if (cells.size() <= kSubjectAt) Fail("a row too short for its subject:", row);
  size_t phrase = 0;
  while (phrase < 8 && cells.compare(kPhraseAt, kPhrases[phrase].size(), kPhrases[phrase]) != 0) {
    ++phrase;
  }
  if (phrase == 8) Fail("no phrase at column 20:", row);
  if (name_day_list && phrase > 2) Fail("a name day beyond its 2-day window:", row);
  for (size_t at = kPhraseAt + kPhrases[phrase].size(); at < kSubjectAt; ++at) {
    if (cells[at] != U' ') Fail("no blanks between phrase and subject:", row);
  }
  const std::u32string subject = cells.substr(kSubjectAt);
  const bool name_day = subject == U"svátek";
  if (!name_day && (name_day_list || (subject != U"narozeniny" && !IsAge(subject)))) {
    Fail("unknown subject:", row);
  }
}

// A locale whose character set the rows are shown in after the UTF-8 run.
struct OtherCharset {
  std::string locale;
  std::string codeset;
  bool single_byte;
  text::Glyph glyphs[256];
};

std::vector<OtherCharset> OtherCharsets;
uint8_t KamenickyByte[0x10000];  // a byte whose glyph is that code point, for every glyph

void LoadOtherCharsets() {
  for (int byte = 255; byte >= 0; --byte) {
    KamenickyByte[textcal::kKamenickyGlyph[byte]] = static_cast<uint8_t>(byte);
  }
  const char* names = std::getenv("PRIPOMEN_FUZZ_LOCALES");
  std::istringstream words(names != nullptr ? names : "");
  std::string name;
  while (words >> name) {
    if (std::setlocale(LC_CTYPE, name.c_str()) == nullptr) {
      Fail("no such locale (LOCPATH? scripts/fuzz makes them):", name);
    }
    OtherCharset& set = OtherCharsets.emplace_back();
    set.locale = name;
    set.codeset = platform::ScreenCodeset();
    set.single_byte = MB_CUR_MAX == 1;
    platform::FillGlyphs(set.codeset.c_str(), set.glyphs);
  }
  std::setlocale(LC_CTYPE, "C");
}

// The run once more in set's locale: the same rows as in UTF-8, each glyph in that set.
void CheckOtherCharset(const OtherCharset& set, char** argv,
                       const std::vector<std::u32string>& utf8_rows, uint16_t width) {
  std::setlocale(LC_CTYPE, set.locale.c_str());
  fuzz::Codeset = set.codeset.c_str();
  const int status = reminder::Run(2, argv);
  fuzz::Codeset = "UTF-8";
  if (status != 0) Fail("the run did not return 0 in", set.locale);
  const std::string shown(fuzz::Screen, runtime::ConsoleMemoryUsed());

  for (const char byte : shown) {
    const auto value = static_cast<uint8_t>(byte);
    if ((value < 0x20 && value != '\n') || value == 0x7F) {
      Fail("a control byte reached the screen in", set.locale);
    }
    if (set.single_byte && value >= 0x80 && value <= 0x9F) {
      Fail("a C1 control byte reached the screen in", set.locale);
    }
  }
  std::string want;
  for (const std::u32string& cells : utf8_rows) {
    for (const char32_t cell : cells) {
      const text::Glyph& glyph = set.glyphs[KamenickyByte[cell]];
      want.append(glyph.bytes, glyph.length);
    }
    want += '\n';
  }
  if (shown != want) Fail("the rows differ from the UTF-8 ones in", set.locale);
  // The locale itself reads every row as characters of one column each, no more than fit.
  for (size_t at = 0; at < shown.size();) {
    const size_t end = shown.find('\n', at);
    std::mbstate_t state{};
    size_t columns = 0;
    while (at < end) {
      wchar_t wide = 0;
      const size_t length = std::mbrtowc(&wide, shown.data() + at, end - at, &state);
      if (length == 0 || length > end - at || wcwidth(wide) != 1) {
        Fail("a character the locale does not read as one column in", set.locale);
      }
      at += length;
      ++columns;
    }
    if (columns > width) Fail("a row wider than the screen in", set.locale);
    at = end + 1;
  }
  std::setlocale(LC_CTYPE, "C");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (Dir.empty()) {
    MakeDir();
    LoadOtherCharsets();
  }
  uint8_t head[7] = {};
  std::memcpy(head, data, size < sizeof head ? size : sizeof head);
  const uint8_t* lists = data + (size < sizeof head ? size : sizeof head);
  const size_t lists_size = size - static_cast<size_t>(lists - data);
  const auto year_bytes = static_cast<unsigned>(head[0] | head[1] << 8);
  const auto year = static_cast<uint16_t>(1900 + year_bytes % 201);
  const size_t other_charset = year_bytes / 201 % (OtherCharsets.size() + 1);
  const auto month = static_cast<uint16_t>(1 + head[2] % 12);
  const auto day = static_cast<uint16_t>(1 + head[3] % textcal::MonthLength(month, year));
  fuzz::Today = platform::Date{year, month, day};
  const uint16_t width = head[4] == 0 ? 80 : head[4];
  fuzz::Width = width;
  const size_t anniversaries_size = static_cast<size_t>(head[5] | head[6] << 8) % (lists_size + 1);
  const uint8_t* name_days = lists + anniversaries_size;
  const size_t name_days_size = lists_size - anniversaries_size;
  WriteList("vyroci.txt", lists, anniversaries_size);
  WriteList("svatky.txt", name_days, name_days_size);

  std::vector<char> dir_arg(Dir.begin(), Dir.end());
  dir_arg.push_back('\0');
  char name_arg[] = "pripomen";
  char* argv[] = {name_arg, dir_arg.data(), nullptr};
  if (reminder::Run(2, argv) != 0) Fail("the run did not return 0");
  const std::string shown(fuzz::Screen, runtime::ConsoleMemoryUsed());
  // PRIPOMEN_FUZZ_SHOW=1 shows the screen, to see what a seed reaches.
  static const bool show = std::getenv("PRIPOMEN_FUZZ_SHOW") != nullptr;
  if (show) {
    std::fprintf(stderr, "%04u-%02u-%02u\n%s", year, month, day, shown.c_str());
  }

  // The glyphs that may show: those of the bytes of the lists and of the program's own texts.
  bool allowed[256] = {};
  for (size_t i = 0; i < lists_size; ++i) allowed[lists[i]] = true;
  for (const char* text : kOwnTexts) {
    for (const char* at = text; *at != '\0'; ++at) allowed[static_cast<uint8_t>(*at)] = true;
  }
  static std::bitset<0x10000> allowed_glyphs;
  allowed_glyphs.reset();
  for (int byte = 0; byte < 256; ++byte) {
    if (allowed[byte]) allowed_glyphs.set(textcal::kKamenickyGlyph[byte]);
  }

  if (shown.empty() || shown.back() != '\n') Fail("the last row is not ended");
  if (shown[0] != '\n') Fail("no empty row leads");
  std::vector<std::string> rows;
  for (size_t at = 0; at < shown.size();) {
    const size_t end = shown.find('\n', at);
    rows.push_back(shown.substr(at, end - at));
    at = end + 1;
  }
  for (const char byte : shown) {
    const auto value = static_cast<uint8_t>(byte);
    if ((value < 0x20 && value != '\n') || value == 0x7F) Fail("a control byte reached the screen");
  }
  const size_t reminders =
      2 * LineCount(lists, anniversaries_size) + LineCount(name_days, name_days_size);
  std::vector<std::u32string> decoded;
  for (const std::string& row : rows) {
    const std::u32string& cells = decoded.emplace_back(Decode(row));
    if (cells.size() > width) Fail("a row wider than the screen:", row);
    for (const char32_t cell : cells) {
      if (cell >= allowed_glyphs.size() || !allowed_glyphs.test(cell)) {
        Fail("a glyph neither the lists nor the program put there:", row);
      }
    }
  }
  if (other_charset > 0) CheckOtherCharset(OtherCharsets[other_charset - 1], argv, decoded, width);
  if (width <= kRowWidth) {
    // A reminder of at most kRowWidth characters goes on in as many rows as it needs, and a row
    // filled to its end leaves an empty one after it.
    const size_t rows_each = 2 + (kRowWidth - 1) / width;
    if (rows.size() > 2 + reminders * rows_each) Fail("too many rows on a narrow screen");
    return 0;
  }
  // One empty row stands between the lists; a reminder row is never empty.
  size_t separator = 0;
  for (size_t i = 1; i < rows.size(); ++i) {
    if (!rows[i].empty()) continue;
    if (separator != 0) Fail("more than two empty rows");
    separator = i;
  }
  if (separator == 0) Fail("no empty row between the lists");
  if (separator - 1 > 2 * LineCount(lists, anniversaries_size)) Fail("too many anniversary rows");
  if (rows.size() - separator - 1 > LineCount(name_days, name_days_size)) {
    Fail("too many name-day rows");
  }
  for (size_t i = 1; i < rows.size(); ++i) {
    if (i != separator) CheckReminder(Decode(rows[i]), i > separator, rows[i]);
  }
  return 0;
}
