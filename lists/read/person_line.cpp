/*
 * Turns one person into one line of an anniversary list: a name in letters the list holds, padded
 * to the birth date's column, then the birthday, then the name day, if there is one, in its own
 * column. AddPerson works in steps that build on each other: it replaces letters, notes what that
 * changed, puts a given name written after a comma first, shortens what is too long, and only then
 * writes bytes and looks up the name day. Lines, notes and counts gather in the caller's
 * MadeLines, which AddLines can join with another.
 */
#include "lists/read/person_line.h"

#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lists/check/finding_words.h"
#include "lists/write/list_names.h"
#include "reminder/list_format.h"
#include "text/nearest_letter.h"
#include "text/translate.h"
#include "text/transliteration.h"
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

// Columns count from 1 and string positions from 0, hence the - 1 wherever these two are used.
constexpr size_t kBirthColumn = reminder::DayColumn(reminder::kBirthDate);
constexpr size_t kNameDayColumn = reminder::DayColumn(reminder::kNameDay);

// The words between blanks and commas; "Novák,Jan" gives two. No word is empty, which IsTitle
// needs for its word.back().
std::vector<std::u32string> Words(const std::u32string& text) {
  std::vector<std::u32string> words;
  std::u32string word;
  // The blank added at the end closes the last word, which would otherwise be lost.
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
  // Case-folded and without a full stop, as the lookup below compares them. An initial counts as a
  // title as well: in "J. Novák" the first word that is no title is "Novák".
  static const std::set<std::u32string> kTitles = {
      U"ing",  U"mgr",    U"bc",   U"mudr", U"mvdr", U"mddr", U"judr", U"phdr",
      U"rndr", U"paeddr", U"thdr", U"phmr", U"doc",  U"prof", U"dr",   U"dipl",
      U"mr",   U"mrs",    U"ms",   U"miss", U"sir",  U"pan",  U"paní"};
  return word.back() == '.' || kTitles.count(text::FoldCase(word)) != 0;
}

// A name in a message: cut to its first characters, however long the input makes it.
std::string Quoted(const std::u32string& text) {
  // The qualified name is needed: inside this unnamed namespace a plain Quoted would find only
  // this function, which takes UTF-32.
  return lists::Quoted(text::Printable(ShortForMessage(text::EncodeUtf8(text))));
}

// "a", "a and b", "a, b and c": item added to text, the index-th of count.
std::string List(const std::string& text, const std::string& item, size_t index, size_t count) {
  // Called for index 0 to count - 1 in order, with the text so far: for three items "a", then "a,
  // b", then "a, b and c".
  return index == 0           ? item
         : index + 1 == count ? text::Fill(text::Tr("{1} and {2}"), {text, item})
                              : text::Fill(text::Tr("{1}, {2}"), {text, item});
}

// "Ł (U+0141), ❤ (U+2764) and U+FE0F": the characters of a name that a list cannot hold.
std::string Lacking(const std::u32string& name) {
  std::vector<std::string> shown;
  std::set<char32_t> seen;
  // Accents are joined first, so a letter followed by its accent is not reported when the joined
  // letter fits the list.
  for (const char32_t c : text::ComposeAccents(name)) {
    // insert comes last in the test, so only lacking characters are remembered and each is shown
    // once.
    if (text::IsNameCharacter(c) || IsSpace(c) || !seen.insert(c).second) continue;
    // Combining accents, variation selectors and the zero-width joiner would attach to the
    // character beside them or show nothing, so they are given by code point alone.
    const bool visible = !text::IsUnsafeToShow(c) && !(c >= 0x0300 && c <= 0x036F) &&
                         !(c >= 0xFE00 && c <= 0xFE0F) && c != 0x200D;
    shown.push_back(visible ? text::Printable(std::u32string(1, c)) + " (" +
                                  text::CodePointName(c) + ")"
                            : text::CodePointName(c));
  }
  std::string text;
  for (size_t i = 0; i < shown.size(); ++i) text = List(text, shown[i], i, shown.size());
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

// The longest start of the text, of at most length characters, that ends where a word does
// (before a blank or a hyphen, or at the end); "" for none.
std::u32string WholeWords(const std::u32string& text, size_t length) {
  if (text.size() <= length) return text;
  // text[end] is the character after the cut, so a word that ends exactly at length is kept whole.
  // With length 18, "Jana Nováková-Svobodová" goes back from position 18 to the hyphen at 13 and
  // gives "Jana Nováková".
  for (size_t end = length; end > 0; --end) {
    if (text[end] == ' ' || text[end] == '-') return Cut(text, end);
  }
  return {};
}

// The first letter of a family name, "Ch" being one letter in Czech.
std::u32string Initial(const std::u32string& family) {
  // Compared without case but returned as written, so "CH" stays "CH"; a family name of just two
  // letters gives its first alone.
  if (family.size() > 2 && text::FoldCase(family.substr(0, 2)) == U"ch") return family.substr(0, 2);
  return family.substr(0, 1);
}

struct ShortName {
  std::u32string name;
  std::string how;  // the note, {1} the name as written and {2} as shortened
};

// A name longer than shows, shortened where a word ends wherever it can be: the middle names
// dropped, then the family name cut at a hyphen or as its initial, then the words that fit;
// a first word longer than shows alone is cut with a full stop.
ShortName Shorten(const std::u32string& written, const std::u32string& first,
                  const std::u32string& family) {
  constexpr size_t kLength = kShownNameLength;
  // A name of one word has that word as both given and family name; joining them would say it
  // twice.
  const bool parts = !first.empty() && !family.empty() && first != family;
  // Only the given and family name, so titles and middle names fall away; without both, the name
  // as written is tried.
  const std::u32string whole = parts ? first + U" " + family : written;
  if (parts && whole.size() <= kLength) {
    return {whole, text::Tr("the name {1} is shortened to its given and family name {2}")};
  }
  const std::u32string words = WholeWords(whole, kLength);
  // The cut must reach into the family name. With 18 characters to show, "Maximiliana Podhradská"
  // is cut back to "Maximiliana", no longer than the given name, so the next step makes it
  // "Maximiliana P.".
  if (parts && words.size() > first.size()) {
    return {words, text::Tr("the name {1} is shortened to {2}, where a word of it ends")};
  }
  const std::u32string initial = first + U" " + Initial(family) + U".";
  if (parts && initial.size() <= kLength) {
    return {initial, text::Tr("the name {1} is shortened to {2}, the family name to its initial")};
  }
  if (!words.empty()) {
    return {words, text::Tr("the name {1} is shortened to {2}, where a word of it ends")};
  }
  // One character less leaves room for the full stop. Fill gets "{1}" and "{2}" as their own
  // values, so only {3} is settled here and AddPerson can still fill in the names.
  return {
      Cut(whole, kLength - 1) + U".",
      text::Fill(text::Tr("the name {1} is cut to {2}: its first word alone is longer than the {3} "
                          "characters that show, and the full stop marks the cut"),
                 {"{1}", "{2}", std::to_string(kLength)})};
}

}  // namespace

std::u32string FirstGivenName(const std::u32string& name) {
  for (const std::u32string& word : Words(name)) {
    if (!IsTitle(word)) return word;
  }
  return {};
}

GivenNameDay LookUpGivenName(const std::u32string& given, const NameCalendar& calendar) {
  GivenNameDay found{given, calendar.Look(given)};
  // "Jana Marie", "Jean-Luc": the first of the names.
  const size_t split = given.find_first_of(U" -");
  // The whole name goes first, so a double name the calendar knows keeps its own day; looked_up
  // changes only when the first part is asked for instead.
  if (found.lookup.names.empty() && split != std::u32string::npos) {
    found.looked_up = given.substr(0, split);
    found.lookup = calendar.Look(found.looked_up);
  }
  return found;
}

std::string NamesAndDays(const NameLookup& lookup) {
  std::string text;
  for (size_t i = 0; i < lookup.names.size(); ++i) {
    const CalendarName& name = lookup.names[i];
    std::string days;
    for (size_t j = 0; j < name.days.size(); ++j) {
      days = List(days, ShortDate(name.days[j].day, name.days[j].month), j, name.days.size());
    }
    const std::string item = text::Printable(name.name) + " (" + days + ")";
    text = i == 0                         ? item
           : i + 1 == lookup.names.size() ? text::Fill(text::Tr("{1} or {2}"), {text, item})
                                          : text::Fill(text::Tr("{1}, {2}"), {text, item});
  }
  return text;
}

std::string WithNameDay(std::string_view line, const std::string& day_and_month) {
  std::string filled(line);
  const size_t end = kNameDayColumn - 1 + 8;  // DD.MM.YY
  if (filled.size() < end) filled.resize(end, ' ');
  // Six characters of day and month and two zeros fill the eight columns exactly, so what follows
  // keeps its place; day_and_month has to be six long, full stop included.
  filled.replace(kNameDayColumn - 1, 8, day_and_month + "00");
  return filled;
}

std::string ListedDayAndMonth(int day, int month) { return ShortDate(day, month) + "."; }

std::string TwoDigits(int value) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", value);
  return digits;
}

std::string ShortDate(int day, int month) { return TwoDigits(day) + "." + TwoDigits(month); }

void AddPerson(const Person& person, const NameCalendar& calendar, MadeLines& into) {
  // From here on written is the name that goes into the list, while person.name stays as read for
  // the notes and the calendar.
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
  std::u32string given = person.given.empty() ? FirstGivenName(person.name) : person.given;
  // "Novák, Jan": the family name first, as registers write it; the given name is put first, as
  // pripomen's rows say it, where the calendar knows the name after the comma and not the one
  // before it.
  const size_t comma = written.find(',');
  // Exactly one comma, and no given name that came separately, which would settle the matter.
  if (person.given.empty() && comma != std::u32string::npos &&
      written.find(',', comma + 1) == std::u32string::npos) {
    const std::u32string family = Tidy(written.substr(0, comma));
    const std::u32string rest = Tidy(written.substr(comma + 1));
    // Empty when only titles follow the comma, as in "Jan Novák, Ing.", and then the order stays.
    const std::u32string first = FirstGivenName(rest);
    if (!family.empty() && !first.empty() &&
        LookUpGivenName(given, calendar).lookup.names.empty() &&
        !LookUpGivenName(first, calendar).lookup.names.empty()) {
      const std::u32string before = written;
      written = rest + U" " + family;
      given = first;
      into.notes.push_back(person.place +
                           text::Fill(text::Tr("the name {1} is written {2}, the given name first"),
                                      {Quoted(before), Quoted(written)}));
    }
  }
  if (written.size() > kShownNameLength) {
    // Given and family name as they are written in the list: an emoji is no family name.
    const std::vector<std::u32string> words = Words(written);
    const std::u32string first =
        person.given.empty() ? FirstGivenName(written) : text::InNameCharacters(person.given);
    const std::u32string family = !person.family.empty() ? text::InNameCharacters(person.family)
                                  : words.empty()        ? std::u32string()
                                                         : words.back();
    const std::u32string before = written;
    const ShortName short_name = Shorten(written, first, family);
    written = short_name.name;
    into.notes.push_back(person.place +
                         text::Fill(short_name.how, {Quoted(before), Quoted(written)}));
  }

  std::string line;
  // ListByte has to know each character: written comes from InNameCharacters, and only blanks and
  // full stops were added since. One byte a character makes lengths in characters the same as
  // columns.
  for (const char32_t c : written) line += static_cast<char>(*text::ListByte(c));
  line.resize(kBirthColumn - 1, ' ');
  const PersonDate& birthday = person.birthday;
  line += ListedDayAndMonth(birthday.day, birthday.month);
  // Two digits read as the 1900s; check calls them a mistake where they make a century.
  if (birthday.year >= 1900 && birthday.year <= 1999 && person.this_year - birthday.year < 100) {
    // With this_year 2025, 1987 gives "87", while 1925 is 100 years back and goes in full below,
    // as 2003 does.
    line += TwoDigits(birthday.year - 1900);
  } else if (birthday.year != 0) {
    char year[16];
    std::snprintf(year, sizeof year, "%04d", birthday.year);
    line += year;
  }

  std::optional<PersonDate> name_day = person.name_day;
  if (!name_day) {
    const GivenNameDay found = LookUpGivenName(given, calendar);
    const NameLookup& lookup = found.lookup;
    const std::optional<NameDayEntry> day = lookup.Day();
    if (!day) {
      ++into.without_name_day;
      // Three causes, three notes: no given name, a name the calendar lacks, or one that stands
      // for several names and needs choosing. The person is still taken.
      into.notes.push_back(
          person.place +
          (given.empty() ? text::Fill(text::Tr("no name day for {1}: it has no given name"),
                                      {Quoted(person.name)})
           : lookup.names.empty()
               ? text::Fill(text::Tr("no name day for {1}: {2} is not in the calendar"),
                            {Quoted(person.name), Quoted(given)})
               : text::Fill(
                     text::Tr("no name day for {1}: {2} is {3} (--name-day {2}=DD.MM takes one of "
                              "them for every {2})"),
                     {Quoted(person.name), text::Printable(found.looked_up),
                      NamesAndDays(lookup)})));
    } else {
      ++into.calendar_name_days;
      name_day = PersonDate{0, day->month, day->day};
      const std::string shown = text::Printable(written);
      const std::string date = ShortDate(day->day, day->month);
      // Relies on a lookup that yields a day having a first name with at least one day; the rest
      // are its other days.
      const std::vector<NameDayEntry> others(lookup.names[0].days.begin() + 1,
                                             lookup.names[0].days.end());
      const bool other_days = !others.empty() && !lookup.chosen;
      std::string also;
      for (size_t i = 0; i < others.size(); ++i) {
        also = List(also, ShortDate(others[i].day, others[i].month), i, others.size());
      }
      const std::string choose =
          other_days ? text::Fill(text::Tr("--name-day {1}={2} takes that for every {1}"),
                                  {text::Printable(found.looked_up),
                                   ShortDate(others[0].day, others[0].month)})
                     : "";
      // A name the calendar writes the same way needs a note only for other days; for another form
      // the note also tells whose day was taken.
      if (lookup.match == NameMatch::kCalendar) {
        if (other_days) {
          into.notes.push_back(
              person.place +
              text::Fill(text::Tr("{1}: name day {2}, in the calendar also {3} ({4})"),
                         {shown, date, also, choose}));
        }
      } else if (other_days) {
        into.notes.push_back(
            person.place +
            text::Fill(text::Tr("{1}: the name day of {2}, {3}; in the calendar also {4} ({5})"),
                       {shown, text::Printable(lookup.names[0].name), date, also, choose}));
      } else {
        into.notes.push_back(person.place +
                             text::Fill(text::Tr("{1}: the name day of {2}, {3}"),
                                        {shown, text::Printable(lookup.names[0].name), date}));
      }
    }
  }
  // Not an else of the above, as the calendar may just have filled name_day in.
  if (name_day) {
    line.resize(kNameDayColumn - 1, ' ');
    line += ListedDayAndMonth(name_day->day, name_day->month) + "00";
  }
  into.list += line + "\r\n";
  ++into.taken;
}

// from and into must be two objects, as a vector cannot insert its own range. A field added to
// MadeLines needs a line here, or it is lost when results are joined.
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
