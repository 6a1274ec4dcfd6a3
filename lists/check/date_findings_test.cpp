/*
 * Puts small anniversary lists through the list check and compares what it says of birth dates and
 * name days that are misplaced, impossible or oddly written. Each row of the table pairs a list's
 * text with the findings expected of it, a line number and the full message, and a phrase that
 * tells what the row is about. The rules are thus tested by the messages a user reads, not by
 * calling CheckDateGroup.
 */
#include "lists/check/date_findings.h"

#include <gtest/gtest.h>

#include "tests/lists.h"

#include <string>
#include <vector>

#include "lists/check/check_test_support.h"

namespace lists {
namespace {

// Place and content are judged apart. Out of its columns, a birth date with the year "196" is
// faulted for the year as well and gets no advice on how to write it; in its columns the same year
// is read by its first two digits, as 1919. A name day's year does not count: "24.06.100" still
// gets the advice "24.06.".
TEST(CheckList, FindsDatesOutOfTheirColumnsAndBadBirthYears) {
  const std::vector<CheckCase> kCases = {
      {DosText({Anniversary("A", "12.3.1980", "")}),
       {{1,
         "birth date \"12.3.1980\" is not in the list's columns; never shown; write it as "
         "\"12.03.1980\" from column " +
             ColumnOf(reminder::kBirthDate)}},
       "a date written the usual way"},
      {DosText({Anniversary("A", "01.05.60", "24.6.")}),
       {{1,
         "name day \"24.6.\" is not in the list's columns; never shown; write it as \"24.06.\" "
         "from column " +
             ColumnOf(reminder::kNameDay)}},
       "a name day written the usual way"},
      // One blank of the name area less: both dates a column early.
      {DosText(
           {Anniversary("Eva Early", "19.06.80", "22.06.00").erase(reminder::kNameLength - 1, 1)}),
       {{1,
         "birth date \"19.06.80\" is not in the list's columns; never shown; write it as "
         "\"19.06.80\" from column " +
             ColumnOf(reminder::kBirthDate)},
        {1,
         "name day \"22.06.00\" is not in the list's columns; never shown; write it as "
         "\"22.06.\" from column " +
             ColumnOf(reminder::kNameDay)}},
       "both dates one column early: the birth date's first digit is no part of the name"},
      {DosText({"Eva 19.06.80", PaddedName("Eva") + " 01.05.60",
                PaddedName("Eva") + "01.05.60  24.06.00", Born("Karel 1.5. Nov\xA0k", "01.05.60"),
                PaddedName("Eva") + "           24.06.00", PaddedName("Eva") + "32.13.80 x"}),
       {{1,
         "birth date \"19.06.80\" is not in the list's columns; never shown; write it as "
         "\"19.06.80\" from column " +
             ColumnOf(reminder::kBirthDate)},
        {2,
         "birth date \"01.05.60\" is not in the list's columns; never shown; write it as "
         "\"01.05.60\" from column " +
             ColumnOf(reminder::kBirthDate)},
        {3,
         "name day \"24.06.00\" is not in the list's columns; never shown; write it as "
         "\"24.06.\" from column " +
             ColumnOf(reminder::kNameDay)},
        {6, "birth date \"32.13\": there is no month 13; never shown"}},
       "a date out of its columns is the first or second of the line, never a date in the name, "
       "and a name day alone stays one"},
      {DosText({PaddedName("Eva") + " 32.13.80", PaddedName("Eva") + " 01.05.196",
                PaddedName("Eva") + "01.05.60 24.06.100"}),
       {{1,
         "birth date \"32.13.80\" is not in the list's columns, and there is no month 13; "
         "never shown"},
        {2,
         "birth date \"01.05.196\" is not in the list's columns, and its year is neither two "
         "digits nor four; never shown"},
        {3,
         "name day \"24.06.100\" is not in the list's columns; never shown; write it as "
         "\"24.06.\" from column " +
             ColumnOf(reminder::kNameDay)}},
       "a date out of place that is no date; a name day's year is never read"},
      {DosText({Anniversary("A", "01.05.196", ""), Anniversary("B", "01.05.xx", ""),
                Anniversary("C", "01.05.19601", ""), Anniversary("Eva", "19.06.20055", "24.06.00"),
                Anniversary("D", "01.05.  12", ""), PaddedName("E") + "01.05.196 24.06.00"}),
       {{1, "birth year \"196\": neither two digits, four digits nor left out; read as 1919"},
        {2,
         "birth year \"xx\": neither two digits, four digits nor left out; read as left out, so "
         "no age is shown"},
        {3, "birth year \"19601\": neither two digits, four digits nor left out; read as 1960"},
        {4, "birth year \"20055\": neither two digits, four digits nor left out; read as 2005"},
        {5,
         "birth year \"  12\": neither two digits, four digits nor left out; read as left out, "
         "so no age is shown"},
        {6, "birth year \"196\": neither two digits, four digits nor left out; read as 1919"},
        {6,
         "name day \"24.06.00\" is not in the list's columns; never shown; write it as "
         "\"24.06.\" from column " +
             ColumnOf(reminder::kNameDay)}},
       "birth years: the quote holds every digit that is written, and no more"},
  };
  // The list kind decides the words as well as the columns: this one has a "birth date" and a
  // "name day", the name-day list just a "date".
  ExpectCases(kCases, reminder::kAnniversaryList);
}

}  // namespace
}  // namespace lists
