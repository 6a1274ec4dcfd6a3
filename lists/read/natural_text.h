// Lines written the way people write them ("Jan Novák 25.12.1987 24.06.", "Šárka Nová,
// 14. 3. 2005") read as people for the list.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lists/read/person_line.h"

namespace lists {

// A date as written: 25.12.1987, 25. 12. 1987, 25.12.87, 25.12., 1987-12-25 or --12-25.
struct TextDate {
  size_t start = 0;  // its first character, from 0
  size_t length = 0;
  int day = 0;
  int month = 0;
  int year = 0;          // as written; see year_digits
  int year_digits = 0;   // 0: no year
  size_t day_end = 0;    // the day's last digit; 0 for 1987-12-25 and --12-25
  size_t month_end = 0;  // the month's last digit; 0 for 1987-12-25 and --12-25
  bool iso = false;      // 1987-12-25 or --12-25
};

// The date that starts at text[at], if the characters there have one of TextDate's forms
// (whether or not it is a real day): digits before it or right after it make it none. A year
// after a blank is the date's only when nothing but a blank, comma, semicolon or the end follows.
std::optional<TextDate> DateAt(std::u32string_view text, size_t at);

// Every date of the line, left to right, none inside another.
std::vector<TextDate> DatesOf(std::u32string_view line);

// True when the date stands where a list's line has a date: written with dots, the day's last
// digit and the month's in columns 25 and 28 or 36 and 39 (the anniversary list's birth date and
// name day), or 26 and 29 (the name-day list's date).
bool InListColumns(const TextDate& date);

// True when the line is to be read as natural text: it holds a date outside the list's
// columns and none in them. Any line with a date where a list has one stays the list's own.
bool IsNaturalLine(std::u32string_view line);

// The year a date means: four digits as written; two digits as 20xx up to this year's last two
// digits, 19xx after them (in 2026, 05 is 2005 and 87 is 1987); 0 for none.
int FullYear(const TextDate& date, int this_year);

// Why the date is no date for a birthday (a name day takes no year but 00, as lists write it),
// or "" when it is one: no month 13, no 30 February, a year of neither two digits nor four.
std::string DateProblem(const TextDate& date, bool birth, int this_year);

// "why; a date is written 25.12.1987, ...": a refusal of a date with the forms a date takes.
std::string WithDateForms(const std::string& why);

// "the year 05 is taken as 2005 (write 1905 for that year)", for a two-digit year; else "".
std::string YearNote(const TextDate& date, int this_year);

// What a natural line says: its person, or where and why it cannot be read.
struct NaturalLine {
  std::optional<Person> person;    // the place left empty for the caller
  size_t refused_column = 0;       // from 1; 0 when read
  std::string refusal;             // the reason, with the form that is expected
  std::vector<std::string> notes;  // two-digit years and how they were taken
};

// Reads a line that holds a date outside the list's columns: a name, then its date of birth,
// then optionally its name day, parted by blanks, tabs, commas, semicolons or double quotes; a
// dash or a colon before or after the name is none of it ("Honza - 24.6.99"). Refused, with the
// column: no name before the first date, a date that is no day of the year, text between or
// after the dates, a third date.
NaturalLine ReadNaturalLine(std::u32string_view line, int this_year);

}  // namespace lists
