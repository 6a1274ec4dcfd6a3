// The calendar's lookup of a given name on arbitrary text, and the notes it gives. What it
// finds is the calendar's own: each name it names is one the calendar looks up as itself, each
// day one of that name's, a day is taken only for one name or one chosen, and every note is fit
// for a terminal.
//
// Input: UTF-8 text, the given name; bytes that are no UTF-8 are left to the readers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/memory_file.h"
#include "lists/read/name_calendar.h"
#include "lists/read/person_line.h"
#include "text/unicode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const lists::NameCalendar calendar(lists::BuiltInCalendar());
  const std::optional<std::u32string> given =
      text::DecodeUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!given) return 0;
  const lists::GivenNameDay found = lists::LookUpGivenName(*given, calendar);
  const lists::NameLookup& lookup = found.lookup;
  if ((lookup.match == lists::NameMatch::kNone) != lookup.names.empty()) {
    fuzz::Fail("a match without names, or names without a match");
  }
  for (const lists::CalendarName& name : lookup.names) {
    const lists::NameLookup itself = calendar.Look(name.name);
    if (itself.match != lists::NameMatch::kCalendar || itself.names.size() != 1 ||
        itself.names[0].name != name.name || name.days.empty()) {
      fuzz::Fail("a name that is not the calendar's", text::EncodeUtf8(name.name));
    }
  }
  if (lookup.Day().has_value() != (lookup.names.size() == 1)) {
    fuzz::Fail("a day taken for several names, or none for one");
  }
  if (!fuzz::IsPrintable(lists::NamesAndDays(lookup))) fuzz::Fail("names unfit for a terminal");
  // The person's line and notes, as import makes them.
  lists::Person person;
  person.place = "in:1: ";
  person.name = *given;
  person.birthday = {1990, 1, 1};
  person.this_year = 2026;
  lists::MadeLines made;
  lists::AddPerson(person, calendar, made);
  for (const std::string& note : made.notes) {
    if (!fuzz::IsPrintable(note)) fuzz::Fail("a note unfit for a terminal", note);
  }
  if (made.taken + made.skipped != 1) fuzz::Fail("a person neither taken nor left out");
  return 0;
}
