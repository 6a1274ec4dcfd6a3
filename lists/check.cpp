#include "lists/check.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "lists/code_pages.h"
#include "lists/list_text.h"
#include "lists/system_texts.h"
#include "lists/unicode.h"
#include "platform/kamenicky.h"
#include "reminder/date_window.h"
#include "textcal/helpers.h"

namespace lists {

namespace {

// The line under check as a run keeps it: its first 255 bytes.
textcal::ShortText CurrentLine;

reminder::LineView CurrentView() { return {CurrentLine.chars, CurrentLine.length}; }

constexpr size_t kNameColumns = 23;
constexpr size_t kVisibleName = 19;  // the phrase starts in column 20
constexpr size_t kKeptBytes = textcal::kMaxTextLength;

// A date group as the run tests it, with its name in the findings.
struct Group {
  uint8_t month_column;
  uint8_t window;
  const char* what;
  bool birth;
};

const Group kAnniversaryGroups[] = {
    {reminder::kBirthDate.month_column, reminder::kBirthDate.window_days, "birth date", true},
    {reminder::kNameDay.month_column, reminder::kNameDay.window_days, "name day", false},
};
const Group kCalendarGroups[] = {
    {reminder::kCalendarNameDay.month_column, reminder::kCalendarNameDay.window_days, "date",
     false},
};

// The character set a line's bytes look like.
enum class Encoding { kAscii, kSingleByte, kKamenicky, kUtf8, kLatin2 };

const char* const kMonthNames[] = {"January", "February", "March",     "April",
                                   "May",     "June",     "July",      "August",
                                   "September", "October", "November", "December"};

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

int MostDays(int month) {
  // 29 February comes back every four years: it is a day the month has (2000 was a leap year).
  return textcal::MonthLength(static_cast<uint16_t>(month), 2000);
}

std::string DayAndMonth(int day, int month) {
  return std::to_string(day) + " " + kMonthNames[month - 1];
}

std::string Plural(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "the line", "the 3 lines".
std::string TheLines(size_t count, const char* what) {
  return count == 1 ? std::string("the ") + what : "the " + std::to_string(count) + " " + what + "s";
}

// What one line's bytes look like: kSingleByte for bytes above 0x7F that are no UTF-8, which
// are Kamenický unless JudgeSingleByte finds them to be Windows-1250 or ISO-8859-2.
Encoding EncodingOf(std::string_view bytes) {
  const bool high = std::any_of(bytes.begin(), bytes.end(),
                                [](char c) { return static_cast<uint8_t>(c) >= 0x80; });
  if (!high) return Encoding::kAscii;
  if (DecodeUtf8(bytes)) return Encoding::kUtf8;
  return Encoding::kSingleByte;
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
        const auto in = [&](CodePage page) {
          const std::optional<std::u32string> c = DecodeCodePage(page, one);
          return c ? ReadingOf((*c)[0]) : Reading::kOdd;
        };
        // From 0xB0 on Kamenický has box drawing, Greek and mathematics; its ß there is the
        // PC's beta, no more a letter of a Czech list than the rest.
        tables.kamenicky[byte - 0x80] =
            byte >= 0xB0 ? Reading::kOdd : ReadingOf(platform::kKamenickyGlyph[byte]);
        tables.windows[byte - 0x80] = in(CodePage::kWindows1250);
        tables.iso[byte - 0x80] = in(CodePage::kLatin2);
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
std::optional<CodePage> ForeignSet(const Readings& readings) {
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
  return iso ? CodePage::kLatin2 : CodePage::kWindows1250;
}

// The character set of every line with bytes above 0x7F that are no UTF-8: judged on all of
// them together first; when together they are Kamenický, a line that is plainly in another set
// on its own is still told apart. pages gets the set of each line taken to be kLatin2.
void JudgeSingleByte(const ListText& text, std::vector<Encoding>& encodings,
                     std::vector<CodePage>& pages) {
  pages.assign(encodings.size(), CodePage::kWindows1250);
  Readings all;
  for (size_t i = 0; i < encodings.size(); ++i) {
    if (encodings[i] == Encoding::kSingleByte) all.Add(text.lines[i].bytes);
  }
  const std::optional<CodePage> whole = ForeignSet(all);
  for (size_t i = 0; i < encodings.size(); ++i) {
    if (encodings[i] != Encoding::kSingleByte) continue;
    std::optional<CodePage> page = whole;
    if (!page) {
      Readings line;
      line.Add(text.lines[i].bytes);
      page = ForeignSet(line);
    }
    encodings[i] = page ? Encoding::kLatin2 : Encoding::kKamenicky;
    if (page) pages[i] = *page;
  }
}

// The first blank-separated word of bytes that holds a byte above 0x7F.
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

// "pripomen shows "Nováková" as "Nov├íkov├í"", for the first word that is not Kamenický.
std::string LooksLike(std::string_view bytes, CodePage page) {
  const std::string_view word = WordWithHighByte(bytes);
  const std::optional<std::u32string> meant = DecodeCodePage(page, word);
  const std::string shown = Quoted(ScreenText(word));
  if (!meant) return "pripomen shows it as " + shown;
  return "pripomen shows " + Quoted(Printable(*meant)) + " as " + shown;
}

// How many lines a stretch of text holds past its first, its lines ended by LF alone.
size_t LinesAfterFirst(std::string_view bytes) {
  size_t count = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  if (!bytes.empty() && bytes.back() == '\n') --count;  // an LF that ends the text starts nothing
  return count;
}

// What the run does with a date group, found by running its test on every day of a common and
// a leap year.
struct Fate {
  bool shown = false;
  bool on_the_day = false;                // shown as "má dnes" at least once
  std::set<std::pair<int, int>> targets;  // (month, day) of the dates it is shown for
};

// What the run makes of a group depends on its day and month fields alone; a long list with the
// same bad date on many lines tests it once.
using FateCache = std::map<std::string, Fate>;

Fate Simulate(const Group& group) {
  const reminder::DateGroup entry = reminder::ReadGroup(
      CurrentView(), {group.month_column, group.window, reminder::Subject::kNone});
  Fate fate;
  for (uint16_t year = 2027; year <= 2028; ++year) {
    for (uint16_t month = 1; month <= 12; ++month) {
      const uint8_t length = textcal::MonthLength(month, year);
      for (uint16_t day = 1; day <= length; ++day) {
        const std::optional<reminder::Hit> hit = reminder::InWindow(entry, {year, month, day}, group.window);
        if (!hit) continue;
        fate.shown = true;
        fate.on_the_day = fate.on_the_day || hit->DayOffset == 0;
        int target_day = day + hit->DayOffset;
        int target_month = month;
        if (target_day > length) {
          target_day -= length;
          target_month = month == 12 ? 1 : month + 1;
        }
        fate.targets.insert({target_month, target_day});
      }
    }
  }
  return fate;
}

std::string FateText(const Fate& fate, std::optional<std::pair<int, int>> meant) {
  if (!fate.shown) return "never shown";
  if (meant && fate.on_the_day && fate.targets.size() == 1 && *fate.targets.begin() == *meant) {
    return "read as " + DayAndMonth(meant->second, meant->first);
  }
  // "28 or 29 February", "31 January or 1 March".
  std::string dates;
  for (auto it = fate.targets.begin(); it != fate.targets.end(); ++it) {
    const bool last_of_month = std::next(it) == fate.targets.end() || std::next(it)->first != it->first;
    if (!dates.empty()) dates += " or ";
    dates += last_of_month ? DayAndMonth(it->second, it->first) : std::to_string(it->second);
  }
  return "shown as " + dates + (fate.on_the_day ? "" : ", never on the day itself");
}

bool IsBlank(const textcal::ShortText& text) {
  return std::all_of(text.chars, text.chars + text.length, [](uint8_t c) { return c == ' '; });
}

// A field in a form the list is written in: "07" or " 7".
bool IsListNumber(const textcal::ShortText& text) {
  return text.length == 2 && (IsDigit(text.chars[0]) || text.chars[0] == ' ') &&
         IsDigit(text.chars[1]);
}

std::string FieldBytes(const textcal::ShortText& text) {
  return std::string(reinterpret_cast<const char*>(text.chars), text.length);
}

bool IsZeros(const textcal::ShortText& text) {
  return text.length == 2 && text.chars[0] == '0' && text.chars[1] == '0';
}

// Checks the line in CurrentLine; its findings go to out.
class LineCheck {
 public:
  LineCheck(ListKind kind, size_t number, const ListLine& line, FateCache& fates,
            std::vector<Finding>& out)
      : kind_(kind), number_(number), line_(line), fates_(fates), out_(out) {}

  void Run() {
    LongLine();
    HiddenLines();
    if (Controls()) return;  // a tab puts every column after it out of place
    FindDates();
    const bool name_runs_on = Name();
    if (name_runs_on) return;  // every column after it is off
    bool has_date = false;
    size_t count = 0;
    const Group* groups = Groups(count);
    for (size_t i = 0; i < count; ++i) has_date = DateGroup(groups[i], placed_[i]) || has_date;
    if (!has_date && !IsBlank(CurrentLine)) {
      Add(kind_ == ListKind::kAnniversaries
              ? "no date: pripomen shows nothing for this line; the birth date starts in column "
                "24, the name day in column 35"
              : "no date: pripomen shows nothing for this line; the date starts in column 25");
    }
  }

 private:
  void Add(std::string message) { out_.push_back({number_, std::move(message)}); }

  // The date groups of the list's lines, in their order; count gets how many.
  const Group* Groups(size_t& count) const {
    const bool anniversaries = kind_ == ListKind::kAnniversaries;
    count = anniversaries ? std::size(kAnniversaryGroups) : std::size(kCalendarGroups);
    return anniversaries ? kAnniversaryGroups : kCalendarGroups;
  }

  void LongLine() {
    if (line_.bytes.size() <= kKeptBytes) return;
    Add("the line is " + std::to_string(line_.bytes.size()) +
        " characters long: pripomen reads only its first 255");
  }

  // Text after an LF past the name area looks like lines of their own, but pripomen reads every
  // byte of it as this line's: in the columns of its fields, or past them, never to be shown.
  // (An LF in the name area is the name's, shown as its glyph.) Either way the LF is a control
  // character (Controls), and the fields are judged on the bytes as they stand.
  void HiddenLines() {
    const size_t name_end = std::min(kNameColumns, line_.bytes.size());
    const std::string_view after_name = std::string_view(line_.bytes).substr(name_end);
    const size_t hidden = LinesAfterFirst(after_name);
    if (hidden == 0) return;
    const int first = static_cast<int>(name_end + after_name.find('\n')) + 2;  // after the LF
    size_t count = 0;
    const Group* groups = Groups(count);
    const int last_read = groups[count - 1].month_column + 4;  // the end of the last year field
    const bool one = hidden == 1;
    std::string message = "this line holds " + Plural(hidden, "more line", "more lines") +
                          " ended by LF alone, without CR: pripomen reads " +
                          (one ? "it" : "them") + " as part of this one";
    if (first > last_read) {
      message += std::string(" and never shows ") + (one ? "it" : "them");
    } else {
      message += ", in this line's columns from column " + std::to_string(first) + " on";
    }
    Add(message);
  }

  // Reports tabs and other control bytes; true when there is a tab.
  bool Controls() {
    size_t count = 0;
    size_t first = 0;
    for (size_t i = 0; i < CurrentLine.length; ++i) {
      const uint8_t byte = CurrentLine.chars[i];
      if (byte < 0x20 || byte == 0x7F) {
        if (count++ == 0) first = i;
      }
    }
    if (count == 0) return false;
    const uint8_t byte = CurrentLine.chars[first];
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", byte);
    const std::string shown = ScreenText(std::string(1, static_cast<char>(byte)));
    std::string message =
        byte == '\t'
            ? "a tab in column " + std::to_string(first + 1) +
                  ": columns count characters and a tab is one; use blanks"
            : "a control character (" + std::string(code) + ", shown as " +
                  (shown == " " ? std::string("a blank") : shown) + ") in column " +
                  std::to_string(first + 1);
    if (count > 1) message += " (and " + std::to_string(count - 1) + " more)";
    Add(message);
    return std::find(CurrentLine.chars, CurrentLine.chars + CurrentLine.length, '\t') !=
           CurrentLine.chars + CurrentLine.length;
  }

  // A date written the usual way somewhere in the line: a day and a month of one or two digits,
  // each followed by a dot, then any year.
  struct WrittenDate {
    int start;         // the column of its first digit
    int month_column;  // the column of its month's first digit
    bool own = false;  // its month stands in the column of the group it is taken for
  };

  static int ByteAt(int column) {
    return column >= 1 && column <= CurrentLine.length ? CurrentLine.chars[column - 1] : -1;
  }
  static bool DigitAt(int column) { return ByteAt(column) >= '0' && ByteAt(column) <= '9'; }

  // The written date that starts at column, if one does.
  static std::optional<WrittenDate> DateStartingAt(int column) {
    if (!DigitAt(column) || DigitAt(column - 1) || ByteAt(column - 1) == '.') return std::nullopt;
    int at = column;
    while (DigitAt(at) && at - column < 2) ++at;
    if (ByteAt(at) != '.' || !DigitAt(at + 1)) return std::nullopt;
    const int month_column = ++at;
    while (DigitAt(at) && at - month_column < 2) ++at;
    if (ByteAt(at) != '.') return std::nullopt;
    return WrittenDate{column, month_column};
  }

  // Finds the dates written in the line and the one each date group is to hold: the date whose
  // month stands in the group's month column; else, for a group that holds no date in the list's
  // form, the next date of the line, in order: the first is the birth date, the second the name
  // day.
  void FindDates() {
    // A date written after an LF past the name area belongs to the text that looks like a line
    // of its own (HiddenLines): none of this line's groups is to hold it.
    hidden_from_ = static_cast<int>(kNameColumns) + 1;
    while (hidden_from_ <= CurrentLine.length && ByteAt(hidden_from_) != '\n') ++hidden_from_;
    dates_.clear();
    for (int column = 1; column < hidden_from_ && column <= CurrentLine.length; ++column) {
      if (const std::optional<WrittenDate> date = DateStartingAt(column)) dates_.push_back(*date);
    }
    size_t count = 0;
    const Group* groups = Groups(count);
    placed_.assign(count, std::nullopt);
    std::vector<bool> taken(dates_.size(), false);
    // Where each group's date starts when it is in place: a bound for the dates out of place.
    std::vector<int> anchors(count, 0);
    for (size_t g = 0; g < count; ++g) {
      const int day_column = groups[g].month_column - 3;
      for (size_t d = 0; d < dates_.size(); ++d) {
        if (dates_[d].month_column != groups[g].month_column) continue;
        placed_[g] = dates_[d];
        placed_[g]->own = true;
        taken[d] = true;
      }
      const bool in_form = IsListNumber(textcal::SubText(CurrentLine, day_column, 2)) &&
                           IsListNumber(textcal::SubText(CurrentLine, groups[g].month_column, 2));
      if (placed_[g] || in_form) anchors[g] = day_column;
    }
    int after = 0;  // a date out of place comes after the dates of the groups before it
    for (size_t g = 0; g < count; ++g) {
      if (anchors[g] != 0) {
        after = placed_[g] ? placed_[g]->start : anchors[g];
        continue;
      }
      int before = INT_MAX;
      for (size_t later = g + 1; later < count; ++later) {
        if (anchors[later] != 0) {
          before = placed_[later] ? placed_[later]->start : anchors[later];
          break;
        }
      }
      for (size_t d = 0; d < dates_.size(); ++d) {
        if (taken[d] || dates_[d].start <= after || dates_[d].start >= before) continue;
        placed_[g] = dates_[d];
        taken[d] = true;
        after = dates_[d].start;
        break;
      }
    }
  }

  // True when a written date starts in the column.
  bool DateStartsAt(int column) const {
    return std::any_of(dates_.begin(), dates_.end(),
                       [&](const WrittenDate& date) { return date.start == column; });
  }

  // The name's length against the phrase in column 20 and the date after column 23; true when
  // the name runs into the date: it goes on past column 23, word after word with one blank
  // between them, up to where the date is written.
  bool Name() {
    const int last = static_cast<int>(kNameColumns);
    // In the name-day list nothing reads column 24: a name's 24th character there (one blank
    // after the 23rd at most) is cut, and a date from column 25 on is still in its place.
    const bool cut_column = kind_ == ListKind::kNameDays && ByteAt(last + 1) > ' ' &&
                            !InsideDate(last + 1) &&
                            (ByteAt(last) != ' ' || ByteAt(last - 1) != ' ');
    const int name_end = cut_column ? last + 1 : last;
    // A digit or a dot right after the name area is the date written against a full name.
    const bool date_next = DigitAt(name_end + 1) || ByteAt(name_end + 1) == '.';
    if (CurrentLine.length > name_end && ByteAt(name_end) != ' ' && !date_next &&
        !InsideDate(name_end)) {
      int end = name_end;
      for (int column = name_end + 1; column <= CurrentLine.length; ++column) {
        if (DateStartsAt(column)) break;
        if (ByteAt(column) == ' ') {
          // Two blanks, or a blank before the date or the line's end, end the name.
          if (ByteAt(column + 1) == ' ' || ByteAt(column + 1) < 0 || DateStartsAt(column + 1)) break;
          continue;
        }
        end = column;
      }
      if (end > name_end) {
        const textcal::ShortText name = textcal::SubText(CurrentLine, 1, end);
        Add("the name " + ShownQuoted(name) + " is longer than 23 characters: it runs into the " +
            (kind_ == ListKind::kAnniversaries ? "date, which starts in column 24"
                                               : "date, which starts in column 25"));
        return true;
      }
    }
    // A birth date written early ends the name where it starts.
    int columns = last;
    if (!placed_.empty() && placed_[0] && !placed_[0]->own && placed_[0]->start <= last) {
      columns = placed_[0]->start - 1;
    }
    const textcal::ShortText name =
        textcal::TrimTrailingBlanks(textcal::SubText(CurrentLine, 1, columns));
    if (cut_column && columns == last) {
      Add("the name " + ShownQuoted(textcal::SubText(CurrentLine, 1, name_end)) + " has " +
          std::to_string(name_end) + " characters: pripomen reads only the first 23, and the "
          "phrase in column 20 covers it from the 20th on, so it shows as " +
          ShownQuoted(textcal::SubText(name, 1, kVisibleName)));
    } else if (name.length == kVisibleName) {
      Add("the name " + ShownQuoted(name) +
          " has 19 characters: it touches the phrase, which starts in column 20");
    } else if (name.length > kVisibleName) {
      Add("the name " + ShownQuoted(name) + " has " + std::to_string(name.length) +
          " characters: the phrase in column 20 covers it from the 20th on, so it shows as " +
          ShownQuoted(textcal::SubText(name, 1, kVisibleName)));
    }
    return false;
  }

  // True when the column lies inside a written date.
  bool InsideDate(int column) const {
    return std::any_of(dates_.begin(), dates_.end(), [&](const WrittenDate& date) {
      int end = date.month_column;
      while (end <= CurrentLine.length && (DigitAt(end) || ByteAt(end) == '.')) ++end;
      return column >= date.start && column < end;
    });
  }

  static std::string ShownQuoted(const textcal::ShortText& text) {
    return Quoted(ScreenText(std::string_view(reinterpret_cast<const char*>(text.chars), text.length)));
  }

  // Checks one date group, given the written date it is to hold; true when it holds a date,
  // good or bad.
  bool DateGroup(const Group& group, const std::optional<WrittenDate>& written) {
    const int month_column = group.month_column;
    const textcal::ShortText day = textcal::SubText(CurrentLine, month_column - 3, 2);
    const textcal::ShortText month = textcal::SubText(CurrentLine, month_column, 2);
    const bool out_of_place = written && !written->own;
    const bool empty = (IsBlank(day) && IsBlank(month)) ||
                       (IsZeros(day) && IsZeros(month));  // "00.00", written for no date
    if (empty && !out_of_place) return false;

    const reminder::DateGroup read =
        reminder::ReadGroup(CurrentView(), {group.month_column, group.window, reminder::Subject::kNone});
    const int day_value = read.EntryDay;
    const int month_value = read.EntryMonth;
    const bool day_form = IsListNumber(day);
    const bool month_form = IsListNumber(month);
    const bool month_ok = month_value >= 1 && month_value <= 12;
    const bool day_ok = month_ok && day_value >= 1 && day_value <= MostDays(month_value);

    std::vector<std::string> problems;
    if (IsBlank(day)) {
      problems.push_back("the day is missing");
    } else if (!day_form) {
      problems.push_back("the day is not in the form 07 or  7");
    }
    if (IsBlank(month)) {
      problems.push_back("the month is missing");
    } else if (!month_form) {
      problems.push_back("the month is not in the form 07 or  7");
    } else if (!month_ok) {
      problems.push_back("there is no month " + std::to_string(month_value));
    }
    if (day_form && month_form && month_ok && !day_ok) {
      problems.push_back(std::string(kMonthNames[month_value - 1]) + " has no day " +
                         std::to_string(day_value));
    }
    if (problems.empty() && !out_of_place) {
      if (group.birth) BirthYear(group);
      return true;
    }
    std::optional<std::pair<int, int>> meant;
    if (day_ok) meant = std::make_pair(month_value, day_value);
    const std::string key = std::to_string(group.month_column) + ":" + FieldBytes(day) + ":" +
                            FieldBytes(month);
    auto known = fates_.find(key);
    if (known == fates_.end()) known = fates_.emplace(key, Simulate(group)).first;
    const std::string fate = FateText(known->second, meant);
    // A date in its place is read from the group's day column, a blank before its day
    // included; one out of place from where it is written.
    const int from = out_of_place ? written->start : month_column - 3;
    if (written) {
      const LooseDate loose = ReadLooseDate(group, from);
      const std::string date = std::string(group.what) + " " +
                               ShownQuoted(textcal::SubText(CurrentLine, loose.start, loose.length));
      if (loose.problem.empty()) {
        // A date written the usual way, or out of the list's columns: say how to write it.
        Add(date + " is not in the list's columns; " + fate + "; write it as " +
            Quoted(loose.as_listed) + " from column " + std::to_string(month_column - 3));
        return true;
      }
      if (out_of_place) {
        Add(date + " is not in the list's columns, and " + loose.problem + "; " + fate);
        return true;
      }
    }
    std::string message = std::string(group.what) + " " +
                          ShownQuoted(textcal::SubText(CurrentLine, month_column - 3, 5)) + ": ";
    for (size_t i = 0; i < problems.size(); ++i) message += (i > 0 ? ", " : "") + problems[i];
    Add(message + "; " + fate);
    if (group.birth) BirthYear(group);
    return true;
  }

  struct LooseDate {
    int start = 0;          // the column it starts in
    int length = 0;         // how many columns it takes
    std::string as_listed;  // the same date as the list writes it
    std::string problem;    // "" for a real date; else what is wrong with it
  };

  // The date written the usual way ("12.3.1980", " 1.5.", "19.06.80") from column on.
  static LooseDate ReadLooseDate(const Group& group, int column) {
    LooseDate date;
    date.start = column;
    int at = column;
    if (ByteAt(at) == ' ') ++at;
    auto number = [&](int max_digits, int& value) {
      int digits = 0;
      value = 0;
      while (digits < max_digits && DigitAt(at)) {
        value = value * 10 + ByteAt(at) - '0';
        ++at;
        ++digits;
      }
      return digits;
    };
    int day = 0;
    int month = 0;
    int year = 0;
    date.problem = "it is no date";
    if (number(2, day) == 0 || ByteAt(at) != '.') return date;
    ++at;
    if (number(2, month) == 0 || ByteAt(at) != '.') return date;
    ++at;
    const int year_digits = number(4, year);
    int extra_digits = 0;
    while (DigitAt(at)) {
      ++at;
      ++extra_digits;
    }
    date.length = at - column;
    if (month < 1 || month > 12) {
      date.problem = "there is no month " + std::to_string(month);
    } else if (day < 1 || day > MostDays(month)) {
      date.problem = std::string(kMonthNames[month - 1]) + " has no day " + std::to_string(day);
    } else if (group.birth &&
               (extra_digits > 0 || (year_digits != 0 && year_digits != 2 && year_digits != 4))) {
      date.problem = "its year is neither two digits nor four";
    } else {
      date.problem.clear();
    }
    char listed[16];
    if (!group.birth || year_digits == 0) {
      std::snprintf(listed, sizeof listed, "%02d.%02d.", day, month);
    } else {
      std::snprintf(listed, sizeof listed, "%02d.%02d.%0*d", day, month, year_digits, year);
    }
    date.as_listed = listed;
    return date;
  }

  void BirthYear(const Group& group) {
    const int column = group.month_column + 3;
    const textcal::ShortText year = textcal::SubText(CurrentLine, column, 4);
    const bool two = DigitAt(column) && DigitAt(column + 1) && !DigitAt(column + 2);
    const bool four = DigitAt(column) && DigitAt(column + 1) && DigitAt(column + 2) &&
                      DigitAt(column + 3) && !DigitAt(column + 4);
    if (two || four || IsBlank(year)) return;
    const uint16_t birth_year = reminder::ReadBirthYear(
        CurrentView(), {group.month_column, group.window, reminder::Subject::kNone});
    const std::string read = birth_year == 0 ? "read as left out, so no age is shown"
                                             : "read as " + std::to_string(birth_year);
    // The year as written: from its first column up to the blank after it, the column after a
    // four-digit year included, so that a fifth digit is quoted too; a control character is a
    // character of it, shown as its glyph.
    int end = column;
    while (end < column + 5 && ByteAt(end) == ' ') ++end;
    while (end < column + 5 && ByteAt(end) >= 0 && ByteAt(end) != ' ') ++end;
    Add("birth year " + ShownQuoted(textcal::SubText(CurrentLine, column, end - column)) +
        ": neither two digits, four digits nor left out; " + read);
  }

  ListKind kind_;
  size_t number_;
  const ListLine& line_;
  FateCache& fates_;
  std::vector<Finding>& out_;
  int hidden_from_ = 0;  // the column of the first LF after the name area, or past the line
  std::vector<WrittenDate> dates_;                    // the dates written in the line, in order
  std::vector<std::optional<WrittenDate>> placed_;  // the date each group is to hold
};

// Findings that concern the whole text rather than one of its lines.
class TextCheck {
 public:
  TextCheck(const ListText& text, const std::vector<Encoding>& encodings,
            const std::vector<CodePage>& pages, const std::string& shown)
      : text_(text), encodings_(encodings), pages_(pages), shown_(shown) {}

  // Adds the whole-text findings to out and drops the line findings they make meaningless.
  void Run(std::vector<Finding>& line_findings, std::vector<Finding>& out) {
    size_t kamenicky = 0;
    size_t utf8 = 0;
    size_t latin2 = 0;
    size_t first_foreign = 0;
    CodePage latin2_page = CodePage::kWindows1250;
    for (size_t i = 0; i < encodings_.size(); ++i) {
      kamenicky += encodings_[i] == Encoding::kKamenicky;
      utf8 += encodings_[i] == Encoding::kUtf8;
      latin2 += encodings_[i] == Encoding::kLatin2;
      if (encodings_[i] == Encoding::kLatin2 && latin2 == 1) latin2_page = pages_[i];
      if ((encodings_[i] == Encoding::kUtf8 || encodings_[i] == Encoding::kLatin2) &&
          first_foreign == 0) {
        first_foreign = i + 1;
      }
    }
    // Without a CR the whole file is one line; with one, an LF is a character of its line.
    const bool one_line = text_.lines.size() == 1 && text_.lines[0].end == LineEnd::kNone &&
                          LinesAfterFirst(text_.lines[0].bytes) > 0;
    // One character set for all the text's letters: the whole file is in it.
    const bool whole_file = first_foreign != 0 && kamenicky == 0 && (utf8 == 0 || latin2 == 0);
    const Encoding file_encoding =
        whole_file ? (utf8 > 0 ? Encoding::kUtf8 : Encoding::kLatin2)
                   : (kamenicky > 0 ? Encoding::kKamenicky : Encoding::kAscii);

    if (one_line) {
      out.push_back({1, "the lines end in LF alone, not CR LF: pripomen reads the file as one "
                        "line and never reads " +
                            TheLines(LinesAfterFirst(text_.lines[0].bytes), "line") +
                            " after the first; " + Convert(file_encoding, latin2_page)});
    }
    if (whole_file) {
      const std::string& bytes = text_.lines[first_foreign - 1].bytes;
      const CodePage page = utf8 > 0 ? CodePage::kUtf8 : latin2_page;
      const std::string what = utf8 > 0 ? "the text is UTF-8" : std::string("the text looks like ") +
                                                                    (page == CodePage::kLatin2 ? "ISO-8859-2" : "Windows-1250");
      std::string message = what + ", not Kamenický: " + LooksLike(bytes, page);
      if (!one_line) message += "; " + Convert(file_encoding, latin2_page);
      out.push_back({first_foreign, message});
    } else {
      for (size_t i = 0; i < encodings_.size(); ++i) {
        if (encodings_[i] != Encoding::kUtf8 && encodings_[i] != Encoding::kLatin2) continue;
        const CodePage page = encodings_[i] == Encoding::kUtf8 ? CodePage::kUtf8 : pages_[i];
        out.push_back({i + 1, std::string(encodings_[i] == Encoding::kUtf8
                                              ? "this line is UTF-8"
                                              : "this line looks like Windows-1250 or ISO-8859-2") +
                                  ", not Kamenický: " + LooksLike(text_.lines[i].bytes, page) +
                                  "; write it again with pripomen-list edit"});
      }
    }
    CtrlZ(out);

    // UTF-8 puts the columns off, and a file read as one line has no other lines: their fields
    // are not checked. A single-byte set keeps every column where it was, so those lines are.
    const bool misread = one_line || (whole_file && utf8 > 0);
    for (Finding& finding : line_findings) {
      if (misread) break;
      if (encodings_[finding.line - 1] == Encoding::kUtf8) continue;
      out.push_back(std::move(finding));
    }
  }

 private:
  // How to turn the file into a list.
  std::string Convert(Encoding encoding, CodePage latin2_page) const {
    const std::string file = PathWord(shown_);
    switch (encoding) {
      case Encoding::kAscii:
      case Encoding::kUtf8:
        return "convert it with: pripomen-list import " + file + " -o " + file;
      case Encoding::kLatin2:
        return Latin2Conversion(shown_, latin2_page);
      case Encoding::kSingleByte:
      case Encoding::kKamenicky:
        break;
    }
    return LineEndConversion(shown_);
  }

  void CtrlZ(std::vector<Finding>& out) const {
    if (!text_.ctrl_z) return;
    // Padding after the end mark, as DOS editors left it, hides nothing.
    size_t lines = 0;
    bool content = false;
    for (const char c : text_.after_ctrl_z) {
      if (c == '\r' || c == '\n') {
        lines += content;
        content = false;
      } else if (c != ' ' && c != 0x1A && c != '\0') {
        content = true;
      }
    }
    lines += content;
    if (lines == 0) return;
    out.push_back({text_.ctrl_z_line, "a Ctrl-Z ends the list here: pripomen never reads " +
                                          TheLines(lines, "line") + " of text after it"});
  }

  const ListText& text_;
  const std::vector<Encoding>& encodings_;
  const std::vector<CodePage>& pages_;
  const std::string& shown_;
};

}  // namespace

ListKind KindOfList(const std::string& path) {
  return std::filesystem::u8path(path).filename() == "svatky.txt" ? ListKind::kNameDays
                                                                  : ListKind::kAnniversaries;
}

std::vector<Finding> CheckList(const std::string& path, ListKind kind, const std::string& shown) {
  std::vector<Finding> line_findings;
  std::vector<Encoding> encodings;
  FateCache fates;
  const ListText text = ReadListText(path, [&](size_t number, const ListLine& line) {
    const reminder::LineView kept = KeptBytes(line);
    CurrentLine = textcal::ShortText(reinterpret_cast<const char*>(kept.bytes), kept.length);
    encodings.push_back(EncodingOf(line.bytes));
    LineCheck(kind, number, line, fates, line_findings).Run();
  });
  std::vector<CodePage> pages;
  JudgeSingleByte(text, encodings, pages);
  std::vector<Finding> findings;
  TextCheck(text, encodings, pages, shown).Run(line_findings, findings);
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return findings;
}

std::string FormatFinding(const std::string& shown, const Finding& finding) {
  // The message shows list bytes as glyphs already; this is for anything that slipped past.
  return Printable(shown) + ":" + std::to_string(finding.line) + ": " + Printable(finding.message);
}

}  // namespace lists
