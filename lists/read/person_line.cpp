#include "lists/read/person_line.h"

#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lists/write/list_names.h"
#include "text/transliteration.h"
#include "reminder/list_format.h"
#include "text/nearest_letter.h"
#include "text/translate.h"
#include "text/unicode.h"

namespace lists {

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0; }

std::u32string Tidy(std::u32string_view text) {
  std::u32string tidy;
  for (const char32_t c : text) {
    if (IsSpace(c)) {
      if (!tidy.empty() && tidy.back() != ' ') tidy += ' ';
    } else {
      tidy += c;
    }
  }
  while (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
  return tidy;
}

namespace {

constexpr size_t kBirthColumn = reminder::DayColumn(reminder::kBirthDate);
constexpr size_t kNameDayColumn = reminder::DayColumn(reminder::kNameDay);

std::vector<std::u32string> Words(const std::u32string& text) {
  std::vector<std::u32string> words;
  std::u32string word;
  for (const char32_t c : text + U" ") {
    if (IsSpace(c) || c == ',') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

// Academic and other titles that stand before a name: "Ing.", "MUDr.", "prof"; any word ending
// in a full stop counts too.
bool IsTitle(const std::u32string& word) {
  static const std::set<std::u32string> kTitles = {
      U"ing",  U"mgr",    U"bc",   U"mudr", U"mvdr", U"mddr", U"judr", U"phdr",
      U"rndr", U"paeddr", U"thdr", U"phmr", U"doc",  U"prof", U"dr",   U"dipl",
      U"mr",   U"mrs",    U"ms",   U"miss", U"sir",  U"pan",  U"paní"};
  return word.back() == '.' || kTitles.count(text::FoldCase(word)) != 0;
}

// A name in a message: cut to its first characters, however long the input makes it.
std::string Quoted(const std::u32string& text) {
  return "\"" + text::Printable(ShortForMessage(text::EncodeUtf8(text))) + "\"";
}

// "Ł (U+0141), ❤ (U+2764) and U+FE0F": the characters of a name that a list cannot hold.
std::string Lacking(const std::u32string& name) {
  std::vector<std::string> shown;
  std::set<char32_t> seen;
  for (const char32_t c : text::ComposeAccents(name)) {
    if (text::IsNameCharacter(c) || IsSpace(c) || !seen.insert(c).second) continue;
    const bool visible = !text::IsUnsafeToShow(c) && !(c >= 0x0300 && c <= 0x036F) &&
                         !(c >= 0xFE00 && c <= 0xFE0F) && c != 0x200D;
    shown.push_back(visible ? text::Printable(std::u32string(1, c)) + " (" +
                                  text::CodePointName(c) + ")"
                            : text::CodePointName(c));
  }
  std::string text;
  for (size_t i = 0; i < shown.size(); ++i) {
    text = i == 0                  ? shown[i]
           : i + 1 == shown.size() ? text::Fill(text::Tr("{1} and {2}"), {text, shown[i]})
                                   : text::Fill(text::Tr("{1}, {2}"), {text, shown[i]});
  }
  return text;
}

// The first characters of the text, without the blank, hyphen or comma a cut may end in.
std::u32string Cut(std::u32string text, size_t length) {
  if (text.size() > length) text.resize(length);
  while (!text.empty() && (text.back() == ' ' || text.back() == '-' || text.back() == ',')) {
    text.pop_back();
  }
  return text;
}

}  // namespace

std::u32string FirstGivenName(const std::u32string& name) {
  for (const std::u32string& word : Words(name)) {
    if (!IsTitle(word)) return word;
  }
  return {};
}

std::string ListedDayAndMonth(int day, int month) { return ShortDate(day, month) + "."; }

std::string TwoDigits(int value) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", value);
  return digits;
}

std::string ShortDate(int day, int month) { return TwoDigits(day) + "." + TwoDigits(month); }

void AddPerson(const Person& person, const NameCalendar& calendar, MadeLines& into) {
  std::u32string written = text::InNameCharacters(person.name);
  if (written.empty()) {
    ++into.skipped;
    ++into.without_letters;
    into.notes.push_back(
        person.place +
        text::Fill(text::Tr("the name {1} has no letter a list can hold; it is left out"),
                   {Quoted(person.name)}));
    return;
  }
  if (text::MayNeedTranscription(person.name) && text::InCzechTranscription(person.name) != person.name) {
    const std::u32string transcribed = text::InCzechTranscription(person.name);
    const std::string lacking = Lacking(transcribed);
    into.notes.push_back(
        person.place +
        (lacking.empty()
             ? text::Fill(text::Tr("the name {1} is written {2}, in Czech transcription"),
                    {Quoted(person.name), Quoted(written)})
             : text::Fill(text::Tr("the name {1} is written {2}, in Czech transcription; Kamenický lacks {3}"),
                    {Quoted(person.name), Quoted(written), lacking})));
  } else if (written != Tidy(text::ComposeAccents(person.name))) {
    into.notes.push_back(person.place +
                         text::Fill(text::Tr("the name {1} is written {2}: Kamenický lacks {3}"),
                                    {Quoted(person.name), Quoted(written), Lacking(person.name)}));
  }
  const std::u32string given = person.given.empty() ? FirstGivenName(person.name) : person.given;
  if (written.size() > kShownNameLength) {
    // Given and family name as they are written in the list: an emoji is no family name.
    const std::vector<std::u32string> words = Words(written);
    const std::u32string first =
        person.given.empty() ? FirstGivenName(written) : text::InNameCharacters(person.given);
    const std::u32string family = !person.family.empty() ? text::InNameCharacters(person.family)
                                  : words.empty()        ? std::u32string()
                                                         : words.back();
    const std::u32string short_name =
        first.empty() || family.empty() || first == family ? written : first + U" " + family;
    const std::u32string before = written;
    if (!short_name.empty() && short_name.size() < written.size()) written = short_name;
    if (written.size() > kShownNameLength) {
      written = Cut(written, kShownNameLength);
      into.notes.push_back(person.place +
                           text::Fill(text::Tr("the name {1} is cut to {2}, as much as shows "
                                               "before the phrase"),
                                      {Quoted(before), Quoted(written)}));
    } else {
      into.notes.push_back(
          person.place +
          text::Fill(text::Tr("the name {1} is shortened to its given and family name {2}"),
                     {Quoted(before), Quoted(written)}));
    }
  }

  std::string line;
  for (const char32_t c : written) line += static_cast<char>(*text::ListByte(c));
  line.resize(kBirthColumn - 1, ' ');
  const PersonDate& birthday = person.birthday;
  line += ListedDayAndMonth(birthday.day, birthday.month);
  // Two digits read as the 1900s; check calls them a mistake where they make a century.
  if (birthday.year >= 1900 && birthday.year <= 1999 && person.this_year - birthday.year < 100) {
    line += TwoDigits(birthday.year - 1900);
  } else if (birthday.year != 0) {
    char year[16];
    std::snprintf(year, sizeof year, "%04d", birthday.year);
    line += year;
  }

  std::optional<PersonDate> name_day = person.name_day;
  if (!name_day) {
    std::vector<NameDayEntry> days;
    std::u32string looked_up = given;
    if (!given.empty()) {
      days = calendar.FindAll(given);
      // "𝐌𝐚𝐫𝐢𝐞", "Dorothée": the name in the letters it is written with.
      if (days.empty()) days = calendar.FindAll(text::InNameCharacters(given));
      // "Jana Marie", "Jean-Luc": the first of the names.
      const size_t split = given.find_first_of(U" -");
      if (days.empty() && split != std::u32string::npos) {
        looked_up = given.substr(0, split);
        days = calendar.FindAll(looked_up);
      }
    }
    if (days.empty()) {
      ++into.without_name_day;
      into.notes.push_back(
          person.place +
          (given.empty() ? text::Fill(text::Tr("no name day for {1}: it has no given name"),
                                      {Quoted(person.name)})
                         : text::Fill(text::Tr("no name day for {1}: {2} is not in the calendar"),
                                      {Quoted(person.name), Quoted(given)})));
    } else {
      ++into.calendar_name_days;
      name_day = PersonDate{0, days[0].month, days[0].day};
      if (days.size() > 1 && !calendar.IsPreferred(looked_up)) {
        std::string others;
        for (size_t i = 1; i < days.size(); ++i) {
          const std::string other = ShortDate(days[i].day, days[i].month);
          others = i == 1                 ? other
                   : i + 1 == days.size() ? text::Fill(text::Tr("{1} and {2}"), {others, other})
                                          : text::Fill(text::Tr("{1}, {2}"), {others, other});
        }
        into.notes.push_back(
            person.place +
            text::Fill(
                text::Tr(
                    "{1}: name day {2}, in the calendar also {3} (--name-day {4}={5} takes that "
                    "for every {4})"),
                {text::Printable(written), ShortDate(days[0].day, days[0].month), others,
                 text::Printable(looked_up), ShortDate(days[1].day, days[1].month)}));
      }
    }
  }
  if (name_day) {
    line.resize(kNameDayColumn - 1, ' ');
    line += ListedDayAndMonth(name_day->day, name_day->month) + "00";
  }
  into.list += line + "\r\n";
  ++into.taken;
}

void AddLines(const MadeLines& from, MadeLines& into) {
  into.list += from.list;
  into.refusals.insert(into.refusals.end(), from.refusals.begin(), from.refusals.end());
  into.notes.insert(into.notes.end(), from.notes.begin(), from.notes.end());
  into.taken += from.taken;
  into.skipped += from.skipped;
  into.without_birthday += from.without_birthday;
  into.without_letters += from.without_letters;
  into.without_name_day += from.without_name_day;
  into.calendar_name_days += from.calendar_name_days;
}

}  // namespace lists
