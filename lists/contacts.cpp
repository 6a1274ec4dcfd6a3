/*
 * Turns parsed contacts into anniversary-list lines in one pass: a contact gives one CR LF line or
 * drops out at the first check it fails. A contact that is left out adds to the skipped count, a
 * refused one leaves only its message and is counted nowhere. Names are handled as code points and
 * become single bytes late, so that characters, bytes and columns agree. The name written and the
 * name looked up are found separately: FN comes first for the one, N for the other.
 */
#include "lists/contacts.h"

#include <cstdio>
#include <optional>
#include <set>

#include "lists/list_names.h"
#include "lists/unicode.h"

namespace lists {

namespace {

// One byte a character; the birthday follows at once, so a longer name would push it out of its
// column.
constexpr size_t kNameColumns = 23;
// Counted from 1, so a line is padded to 34 bytes before the name day is added.
constexpr size_t kNameDayColumn = 35;

// The no-break space, U+00A0, counts as a blank too, and so ends words and is tidied to a plain
// one.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0; }

// Blanks and line breaks as single blanks, none at either end: a name is one line of one blank
// between its words.
std::u32string Tidy(const std::u32string& text) {
  std::u32string tidy;
  for (const char32_t c : text) {
    if (IsSpace(c)) {
      // A blank goes in only after a word, which drops leading ones and leaves one of each run.
      if (!tidy.empty() && tidy.back() != ' ') tidy += ' ';
    } else {
      tidy += c;
    }
  }
  while (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
  return tidy;
}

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
  static const std::set<std::u32string> kTitles = {
      U"ing",  U"mgr",  U"bc",   U"mudr", U"mvdr", U"mddr", U"judr", U"phdr", U"rndr",
      U"paeddr", U"thdr", U"phmr", U"doc", U"prof", U"dr",  U"dipl", U"mr",   U"mrs",
      U"ms",   U"miss", U"sir",  U"pan",  U"paní"};
  // back() needs a word that is not empty; Words hands out no other. The set is in lower case,
  // hence the folding.
  return word.back() == '.' || kTitles.count(FoldCase(word)) != 0;
}

// A field that is absent, unreadable or too short gives an empty text, so the callers fall back in
// the same way for all three.
std::u32string Part(const std::optional<VcardText>& text, size_t index) {
  if (!text || !text->problem.empty() || text->parts.size() <= index) return {};
  return Tidy(text->parts[index]);
}

// The name to write: FN, else N's given, additional and family names.
std::u32string ContactName(const VcardContact& contact) {
  std::u32string name = Part(contact.formatted_name, 0);
  if (!name.empty()) return name;
  // N holds the family name first, then given and additional names: "Novák;Jan;;;" is written "Jan
  // Novák". Empty parts add no blank.
  for (const size_t index : {size_t{1}, size_t{2}, size_t{0}}) {
    const std::u32string part = Part(contact.name, index);
    if (part.empty()) continue;
    if (!name.empty()) name += ' ';
    name += part;
  }
  return name;
}

// The name to look the name day up by: N's given name (the first of several), else the first
// word of FN that is no title.
std::u32string GivenName(const VcardContact& contact) {
  std::u32string given = Part(contact.name, 1);
  // "Jana,Marie" gives "Jana"; where nothing stands before the comma, FN is tried instead.
  const size_t comma = given.find(',');
  if (comma != std::u32string::npos) given = Tidy(given.substr(0, comma));
  if (!given.empty()) return given;
  for (const std::u32string& word : Words(Part(contact.formatted_name, 0))) {
    if (!IsTitle(word)) return word;
  }
  return {};
}

// A name in a message: cut to its first characters, however long the card makes it.
std::string Quoted(const std::u32string& text) {
  return "\"" + Printable(ShortForMessage(EncodeUtf8(text))) + "\"";
}

std::string TwoDigits(int value) {
  // %02d sets the least width, not the greatest: the year passed here must already be reduced to
  // 0-99.
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", value);
  return digits;
}

}  // namespace

ContactLines MakeContactLines(const std::vector<VcardContact>& contacts,
                              const NameCalendar& calendar, bool cut, const std::string& file) {
  ContactLines result;
  for (const VcardContact& contact : contacts) {
    const std::string card = file + ":" + std::to_string(contact.line) + ": ";
    // Tested first, as a card cut short may have lost its BDAY or name and would otherwise pass
    // for one without them.
    if (!contact.ended) {
      result.refusals.push_back(card + "the card has no END:VCARD: the file is cut short");
      continue;
    }
    if (contact.birthday_line == 0) {
      ++result.skipped;
      ++result.without_birthday;
      continue;
    }
    const std::string at_birthday = file + ":" + std::to_string(contact.birthday_line) + ": ";
    if (!contact.birthday) {
      ++result.skipped;
      result.notes.push_back(at_birthday + "BDAY \"" + ShortForMessage(contact.birthday_value) +
                             "\" is no day of the year; the contact is left out");
      continue;
    }
    // FN decides whenever the card has one, so an unreadable FN is refused even beside a good N.
    // An unreadable N behind a good FN does no harm: GivenName then takes its word from FN.
    const VcardText* source = contact.formatted_name ? &*contact.formatted_name
                              : contact.name        ? &*contact.name
                                                    : nullptr;
    if (source != nullptr && !source->problem.empty()) {
      result.refusals.push_back(file + ":" + std::to_string(source->line) + ": " +
                                (contact.formatted_name && source == &*contact.formatted_name ? "FN" : "N") +
                                " cannot be read: " + source->problem);
      continue;
    }
    const std::u32string name = ContactName(contact);
    const std::string at_name =
        file + ":" + std::to_string(source != nullptr ? source->line : contact.line) + ": ";
    if (name.empty()) {
      ++result.skipped;
      result.notes.push_back(card + "a contact with a birthday but no name; it is left out");
      continue;
    }

    // Composed before the bytes are looked up and the length is counted: r with a combining caron
    // becomes ř, one byte in one column.
    std::u32string written = ComposeAccents(name);
    std::string bytes;
    std::optional<char32_t> lacking;
    bool control = false;
    for (const char32_t c : written) {
      const std::optional<uint8_t> byte = ListByte(c);
      // A glyph of a control byte would put a control byte into the list.
      control = byte && (*byte < 0x20 || *byte == 0x7F);
      // The loop stops at the first character that cannot be written, so control still tells which
      // of the two reasons applies to it.
      if (!byte || control) {
        lacking = c;
        break;
      }
      bytes += static_cast<char>(*byte);
    }
    if (lacking) {
      // A character unsafe to show is named by its code point alone.
      const std::string shown =
          IsUnsafeToShow(*lacking) ? "" : Printable(std::u32string(1, *lacking)) + " ";
      result.refusals.push_back(at_name + "the name " + Quoted(name) + " holds " + shown + "(" +
                                CodePointName(*lacking) + "), " +
                                (control ? "which would be a control byte in the list"
                                         : "which Kamenický lacks"));
      continue;
    }
    if (written.size() > kNameColumns) {
      if (!cut) {
        result.refusals.push_back(at_name + "the name " + Quoted(name) + " has " +
                                  std::to_string(written.size()) +
                                  " characters, the list 23; shorten it, or import with --cut");
        continue;
      }
      written.resize(kNameColumns);
      while (!written.empty() && written.back() == ' ') written.pop_back();
      // Done after the trailing blanks are dropped, so bytes keeps matching written character for
      // character.
      bytes.resize(written.size());
      result.notes.push_back(at_name + "the name " + Quoted(name) + " is cut to " + Quoted(written));
    }

    const VcardDate& birthday = *contact.birthday;
    std::string line = bytes;
    line.resize(kNameColumns, ' ');
    line += TwoDigits(birthday.day) + "." + TwoDigits(birthday.month) + ".";
    // 1960 gives "60", 1899 and 2005 stay whole; year 0 means the card gave none, and the date
    // ends after the month's full stop.
    if (birthday.year >= 1900 && birthday.year <= 1999) {
      line += TwoDigits(birthday.year - 1900);
    } else if (birthday.year != 0) {
      char year[8];
      std::snprintf(year, sizeof year, "%04d", birthday.year);
      line += year;
    }

    const std::u32string given = GivenName(contact);
    std::optional<NameDayEntry> name_day;
    if (!given.empty()) {
      // The whole given name goes first, so that a calendar entry of several words would win over
      // its first word.
      name_day = calendar.Find(given);
      // "Jana Marie", "Jean-Luc": the first of the names.
      const size_t split = given.find_first_of(U" -");
      if (!name_day && split != std::u32string::npos) name_day = calendar.Find(given.substr(0, split));
    }
    if (name_day) {
      // Only pads: 23 columns and a birthday such as 17.03.2005 make 33 bytes, which leaves a
      // blank before the name day.
      line.resize(kNameDayColumn - 1, ' ');
      line += TwoDigits(name_day->day) + "." + TwoDigits(name_day->month) + ".00";
    } else {
      // The contact is still taken; its line simply ends after the birthday, without padding.
      ++result.without_name_day;
      result.notes.push_back(at_name + "no name day for " + Quoted(name) + ": " +
                             (given.empty() ? std::string("it has no given name")
                                            : Quoted(given) + " is not in the calendar"));
    }
    result.list += line + "\r\n";
    ++result.taken;
  }
  return result;
}

}  // namespace lists
