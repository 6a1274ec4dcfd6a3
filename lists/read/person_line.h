// People read from outside text (contacts, spreadsheet rows, lines written the natural way)
// made into anniversary-list lines, their names in letters a list holds and short enough to show.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lists/read/name_calendar.h"
#include "reminder/list_format.h"

namespace lists {

struct PersonDate {
  int year = 0;  // 0: none given
  int month = 0;
  int day = 0;
};

struct Person {
  std::string place;                   // "FILE:LINE: ", before every note about the person
  std::u32string name;                 // as written
  std::u32string given;                // "": the first word of the name that is no title
  std::u32string family;               // "": the last word of the name
  PersonDate birthday;                 // a real day of the year
  std::optional<PersonDate> name_day;  // as given; none: the calendar's for the given name
  int this_year = 0;  // today's: a year of birth 100 or more years back is written in full
};

struct MadeLines {
  std::string list;                   // one CR LF line per person taken
  std::vector<std::string> refusals;  // "FILE:LINE[:COLUMN]: why"; any, and nothing is written
  std::vector<std::string> notes;     // "FILE:LINE: ..." for people left out or changed, and
                                      // the names without a name day or with two
  size_t taken = 0;
  size_t skipped = 0;             // all people left out
  size_t without_birthday = 0;    // of those, the ones without a birthday
  size_t without_letters = 0;     // of those, the ones with nothing left of their name
  size_t without_name_day = 0;    // taken, but their name day left blank
  size_t calendar_name_days = 0;  // taken, their name day from the calendar
};

// How many characters of a name a line keeps: all that show but the last, so that a blank
// stays between the name and the phrase pripomen writes after it (check calls a name that
// fills all 19 one that touches the phrase).
constexpr size_t kShownNameLength = reminder::kVisibleNameLength - 1;

// The given name the calendar is asked for: the first word of the name that is no title
// ("Ing.", "MUDr.", any word ending in a full stop).
std::u32string FirstGivenName(const std::u32string& name);

// The calendar's name days of a given name as people write it (NameCalendar::Look); where it
// finds none for "Jana Marie" or "Jean-Luc", those of the first of the names. looked_up is the
// name that was looked up in the end.
struct GivenNameDay {
  std::u32string looked_up;
  NameLookup lookup;
};
GivenNameDay LookUpGivenName(const std::u32string& given, const NameCalendar& calendar);

// "Michal (29.09) or Michaela (19.10)": the names a lookup found, each with its days.
std::string NamesAndDays(const NameLookup& lookup);

// The list line with the name day ("24.06.", as ListedDayAndMonth writes it) in its name-day
// columns, which are to be blank; the rest of the line as it was.
std::string WithNameDay(std::string_view line, const std::string& day_and_month);

// A blank, tab, line break or no-break space: what separates the words of a name.
bool IsSpace(char32_t c);

// Blanks and line breaks as single blanks, none at either end: a name is one line of one blank
// between its words.
std::u32string Tidy(std::u32string_view text);

// Adds the person's line to into: the name in the name area (InNameCharacters, with a note when
// that changed it; over kShownNameLength characters, shortened where a word ends, with a note:
// to the given and family name, then the family name cut at a hyphen or to its initial and a
// full stop, then the words that fit; only a first word longer than shows is cut within, and
// ends in a full stop), the birthday in the birth date's group (the year in two digits for
// 1900-1999 where that is less than 100 years before this_year, else four, else left out) and
// the name day in its group (the columns of reminder/list_format.h): the given one, else the
// calendar's for the given name as LookUpGivenName finds it (with a note that says which name's
// it is, unless the calendar writes the name so, and when the calendar has two days; blank and
// a note when it has none, or the name is a nickname of several names that --name-day has not
// chosen between). A person with nothing left of the name
// is left out, counted and noted.
void AddPerson(const Person& person, const NameCalendar& calendar, MadeLines& into);

// Appends the lines, refusals, notes and counts of from to into.
void AddLines(const MadeLines& from, MadeLines& into);

// "DD.MM." of a date, as a line writes it.
std::string ListedDayAndMonth(int day, int month);

// "DD.MM", as messages write a day of the year.
std::string ShortDate(int day, int month);

// 0 to 99 in two digits: "07".
std::string TwoDigits(int value);

}  // namespace lists
