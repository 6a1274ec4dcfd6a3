/*
 * Turns parsed vCard contacts into lines of the anniversary list. MakeContactLines puts each
 * contact through checks in a fixed order; the first one it fails ends it there, with a refusal or
 * a count as skipped, and what passes becomes a Person for AddPerson. Everything gathers in the
 * returned ContactLines and no state is kept between calls, so Importer can hand over one contact
 * at a time.
 */
#include "lists/read/contacts.h"

#include <optional>

#include "lists/read/list_text.h"
#include "lists/read/person_line.h"
#include "lists/write/list_names.h"
#include "text/translate.h"
#include "text/unicode.h"

namespace lists {

namespace {

// Absent text, text with a problem and a missing part all come back empty, so MakeContactLines has
// to look at problem itself before it asks for a name.
std::u32string Part(const std::optional<VcardText>& text, size_t index) {
  if (!text || !text->problem.empty() || text->parts.size() <= index) return {};
  return Tidy(text->parts[index]);
}

// The name to write: FN, else N's given, additional and family names.
std::u32string ContactName(const VcardContact& contact) {
  std::u32string name = Part(contact.formatted_name, 0);
  if (!name.empty()) return name;
  // N holds the family, given and additional names at 0, 1 and 2, so N:Novák;Petr;;; gives "Petr
  // Novák", and the empty additional name adds no second blank.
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
  const size_t comma = given.find(',');
  // Several given names are parted by commas: "Jana,Marie" gives "Jana". Text that opens with a
  // comma leaves nothing here, and FN is used.
  if (comma != std::u32string::npos) given = Tidy(given.substr(0, comma));
  if (!given.empty()) return given;
  return FirstGivenName(Part(contact.formatted_name, 0));
}

}  // namespace

ContactLines MakeContactLines(const std::vector<VcardContact>& contacts,
                              const NameCalendar& calendar, int this_year,
                              const std::string& file) {
  ContactLines result;
  for (const VcardContact& contact : contacts) {
    const std::string card = file + ":" + std::to_string(contact.line) + ": ";
    // Checked first, since a cut-off card may lack its birthday or name. Importer passes on no
    // more list bytes once it has a refusal, but the loop goes on, so that later cards are
    // reported too.
    if (!contact.ended) {
      result.refusals.push_back(card +
                                text::Tr("the card has no END:VCARD: the file is cut short"));
      continue;
    }
    if (contact.ended_by_next != 0) {
      // Said of every card so ended, whatever becomes of it: nothing of the next card is in it.
      result.notes.push_back(
          card + text::Fill(text::Tr("the card has no END:VCARD; it ends where the next card begins, at line "
                         "{1}"),
                      {std::to_string(contact.ended_by_next)}));
    }
    if (contact.cut_line != 0) {
      const std::string place = file + ":" + std::to_string(contact.cut_line) + ": ";
      const std::string size = SizeText(contact.cut_length);
      const std::string& what = contact.cut_property;
      // without_birthday stays as it is, even for a cut BDAY: Importer's summary gives "no
      // birthday" as the one reason only where both counts are equal.
      ++result.skipped;
      result.notes.push_back(
          place +
          text::Fill(what == "FN" || what == "N"
                         ? text::Tr("a name of {1}; no name is that long, the card is left out")
                     : what == "BDAY"
                         ? text::Tr("a birthday of {1}; no date is that long, the card is left out")
                         : text::Tr("a line of {1}; no line of a card is that long, the card is "
                                    "left out"),
                     {size}));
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
      result.notes.push_back(at_birthday +
                             text::Fill(text::Tr("BDAY \"{1}\" is no day of the year; the "
                                                 "contact is left out"),
                                        {ShortForMessage(contact.birthday_value)}));
      continue;
    }
    // FN is the source whenever the card has one. A problem in N is then no refusal: Part gives
    // nothing for N, and the given name comes from FN.
    const VcardText* source = contact.formatted_name ? &*contact.formatted_name
                              : contact.name         ? &*contact.name
                                                     : nullptr;
    if (source != nullptr && !source->problem.empty()) {
      result.refusals.push_back(
          file + ":" + std::to_string(source->line) + ": " +
          text::Fill(text::Tr("{1} cannot be read: {2}"),
                     {contact.formatted_name && source == &*contact.formatted_name ? "FN" : "N",
                      source->problem}));
      continue;
    }
    const std::u32string name = ContactName(contact);
    if (name.empty()) {
      ++result.skipped;
      result.notes.push_back(card +
                             text::Tr("a contact with a birthday but no name; it is left out"));
      continue;
    }
    Person person;
    person.place =
        file + ":" + std::to_string(source != nullptr ? source->line : contact.line) + ": ";
    person.name = name;
    person.given = GivenName(contact);
    // N's family name where the name written holds it; else the name's last word.
    const std::u32string family = Part(contact.name, 0);
    // The search minds case: "Králová" is not found in "JANA KRÁLOVÁ", so family is left unset
    // there.
    if (!family.empty() && name.find(family) != std::u32string::npos) person.family = family;
    person.this_year = this_year;
    person.birthday = {contact.birthday->year, contact.birthday->month, contact.birthday->day};
    AddPerson(person, calendar, result);
  }
  return result;
}

}  // namespace lists
