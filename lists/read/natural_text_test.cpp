#include "lists/read/natural_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/lists.h"
#include "text/unicode.h"

namespace lists {
namespace {

constexpr int kThisYear = 2026;

// A list line of the tests' builders, as the importer reads it.
std::u32string Characters32(const std::string& utf8) { return text::DecodeUtf8(utf8).value(); }

TEST(ReadNaturalLine, ReadsEachDateFormAndSeparator) {
  struct Case {
    std::u32string line;
    std::u32string name;
    PersonDate birth;
    int name_day_day;  // 0: none given
    int name_day_month;
    const char* why;
  };
  const Case kCases[] = {
      {U"Jan Novák 25.12.1987 24.06.", U"Jan Novák", {1987, 12, 25}, 24, 6, "both dates"},
      {U"Šárka Nová, 14. 3. 2005", U"Šárka Nová", {2005, 3, 14}, 0, 0, "blanks inside, a comma"},
      {U"Eva;25.12.87;", U"Eva", {1987, 12, 25}, 0, 0, "semicolons, two digits after 26"},
      {U"Eva\t25.12.05", U"Eva", {2005, 12, 25}, 0, 0, "a tab, two digits before 26"},
      {U"Eva 1.1.26", U"Eva", {2026, 1, 1}, 0, 0, "this year's digits are this century"},
      {U"Eva 1.1.27", U"Eva", {1927, 1, 1}, 0, 0, "the year after them is the last century"},
      {U"Eva 1.1.00", U"Eva", {2000, 1, 1}, 0, 0, "00 is 2000"},
      {U"Eva 25.12.", U"Eva", {0, 12, 25}, 0, 0, "no year"},
      {U"Eva 25.12. 24.06.", U"Eva", {0, 12, 25}, 24, 6, "a number before a dot is no year"},
      {U"Eva 1987-12-25 --06-24", U"Eva", {1987, 12, 25}, 24, 6, "ISO forms"},
      {U"Eva --12-25", U"Eva", {0, 12, 25}, 0, 0, "ISO without a year"},
      {U"  Eva  Nová , 25.12.1987 ;  24.06. ; ",
       U"Eva  Nová",
       {1987, 12, 25},
       24,
       6,
       "separators around everything; the name as written"},
      {U"Eva 25.12.1987 24.06.00", U"Eva", {1987, 12, 25}, 24, 6, "a name day's 00, as lists"},
      {U"\"Jan \"Honza\" Novák\";\"25.12.1987\";\"24.06.\"",
       U"Jan \"Honza\" Novák",
       {1987, 12, 25},
       24,
       6,
       "a spreadsheet's row without a header, its fields quoted"},
      {U"Ing. Eva 29.02.2000", U"Ing. Eva", {2000, 2, 29}, 0, 0, "29 February of a leap year"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const NaturalLine read = ReadNaturalLine(c.line, kThisYear);
    ASSERT_TRUE(read.person.has_value()) << read.refused_column << ": " << read.refusal;
    EXPECT_EQ(text::EncodeUtf8(c.name), text::EncodeUtf8(read.person->name));
    EXPECT_EQ(c.birth.year, read.person->birthday.year);
    EXPECT_EQ(c.birth.month, read.person->birthday.month);
    EXPECT_EQ(c.birth.day, read.person->birthday.day);
    EXPECT_EQ(c.name_day_day != 0, read.person->name_day.has_value());
    if (read.person->name_day) {
      EXPECT_EQ(c.name_day_day, read.person->name_day->day);
      EXPECT_EQ(c.name_day_month, read.person->name_day->month);
    }
  }
}

TEST(ReadNaturalLine, SaysHowATwoDigitYearWasTaken) {
  EXPECT_EQ(std::vector<std::string>{"25.12.05: the year 05 is taken as 2005; for 1905 write 1905"},
            ReadNaturalLine(U"Eva 25.12.05", kThisYear).notes);
  EXPECT_EQ(std::vector<std::string>{"25.12.87: the year 87 is taken as 1987; for 2087 write 2087"},
            ReadNaturalLine(U"Eva 25.12.87", kThisYear).notes);
  EXPECT_EQ(std::vector<std::string>{}, ReadNaturalLine(U"Eva 25.12.1987", kThisYear).notes);
  // The year comes from the caller: in 2004, 05 is the last century's.
  EXPECT_EQ(1905, ReadNaturalLine(U"Eva 25.12.05", 2004).person->birthday.year);
}

TEST(ReadNaturalLine, RefusesWhatItCannotReadWithItsColumn) {
  struct Case {
    std::u32string line;
    size_t column;
    std::string reason;  // its start
    const char* why;
  };
  const Case kCases[] = {
      {U"25.12.1987", 1, "no name before the date; a line is a name, its date of birth", "no name"},
      {U" ; 25.12.1987", 4, "no name before the date", "separators are no name"},
      {U"Eva 32.12.1987", 5,
       "date of birth \"32.12.1987\": December 1987 has no day 32; a date is written 25.12.1987, "
       "25. 12. 1987, 25.12.87, 25.12., 1987-12-25 or --12-25",
       "no such day"},
      {U"Eva 12.13.1987", 5, "date of birth \"12.13.1987\": there is no month 13", "no such month"},
      {U"Eva 29.02.1987", 5, "date of birth \"29.02.1987\": February 1987 has no day 29",
       "29 February of a common year"},
      {U"Eva 25.12.198", 5, "date of birth \"25.12.198\": its year is neither two digits nor four",
       "three digits"},
      {U"Eva 1987-02-30", 5, "date of birth \"1987-02-30\": February 1987 has no day 30", "ISO"},
      {U"Eva 25.12.1987 x", 16, "\"x\" after the date of birth; a line is a name", "text after"},
      {U"Eva 25.12.1987 tel 24.06.", 16, "\"tel\" after the date of birth", "text between"},
      {U"Eva 25.12.1987 24.06. ok", 23, "\"ok\" after the name day", "text after the name day"},
      {U"Eva 25.12.1987 24.06. 1.1.", 23, "a third date \"1.1.\"", "three dates"},
      {U"Eva 25.12.1987 24.06.1990", 16, "name day \"24.06.1990\": a name day has no year",
       "a name day's year"},
      {U"Šárka 25.12.1987 31.04.", 18, "name day \"31.04.\": April has no day 31",
       "columns count characters, not bytes"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const NaturalLine read = ReadNaturalLine(c.line, kThisYear);
    EXPECT_FALSE(read.person.has_value());
    EXPECT_EQ(c.column, read.refused_column);
    EXPECT_EQ(c.reason, read.refusal.substr(0, c.reason.size())) << read.refusal;
  }
}

TEST(IsNaturalLine, TakesOnlyLinesWithADateOutsideTheColumnsAndNoneInThem) {
  struct Case {
    std::u32string line;
    bool natural;
    const char* why;
  };
  const Case kCases[] = {
      {Characters32(Typed("Jan Nov\xC3\xA1k", "25.12.1987", "24.06.00")), false,
       "an exported line"},
      {Characters32(Typed("Petr", " 7.03.", "29.06.")), false, "a day written \" 7\""},
      {Characters32(Typed("Petr", "17. 3.", "29.06.")), false, "a month written \" 3\""},
      {Characters32(Typed("Eva", "", "24.12.00")), false, "a name day alone"},
      {Characters32(NameDay("Adam a Eva", "24.12.00")), false, "a line of the name-day list"},
      {Characters32(Typed("Jan 1.5.", "25.12.1987")), false,
       "a date in the columns keeps the line"},
      {U"# list of 2024, by Jan", false, "a note without a date"},
      {U"", false, "an empty line"},
      {U"Version 1.2.3", true, "looks like a date: read, and refused, as one"},
      {U"Jan Novák 25.12.1987", true, "a natural line"},
      {Characters32(Typed("Jan Nov\xC3\xA1k", "25.12.1987", "24.06.00"))
           .erase(reminder::kNameLength - 1, 1),
       true, "one column off"},
      {U"BDAY:1980-03-22", true, "an ISO date"},
      {U"Tel. 603 123 456", false, "numbers that are no date"},
      {U"12345.12.2000", false, "digits before the day"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.natural, IsNaturalLine(c.line));
  }
}

TEST(FullYear, ReadsTwoDigitsAroundThisYear) {
  struct Case {
    int two_digits;
    int this_year;
    int want;
    const char* why;
  };
  const Case kCases[] = {
      {25, 2026, 2025, "last year"},
      {26, 2026, 2026, "this year"},
      {27, 2026, 1927, "next year's digits"},
      {99, 2026, 1999, "the last of the century"},
      {0, 2026, 2000, "00"},
      {0, 2099, 2000, "00 late in the century"},
      {99, 2099, 2099, "99 in 2099"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    TextDate date;
    date.year = c.two_digits;
    date.year_digits = 2;
    EXPECT_EQ(c.want, FullYear(date, c.this_year));
  }
}

}  // namespace
}  // namespace lists
