/*
 * Fills a small list, then looks up variants of its people one at a time, checking both the match
 * and the dates reported with it. The second test calls the static readers directly, with no list
 * behind them.
 */
#include "lists/read/list_people.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/lists.h"

namespace lists {
namespace {

TEST(ListPeople, TellsAPersonByTheNameAndTheDateOfBirthThatPripomenReads) {
  ListPeople people;
  people.Add(Anniversary("Jan Nov\xA0k", "25.12.87", "24.06.00"));
  // Two dates under one name: an Eva with a third date must get both back, in this order.
  people.Add(Anniversary("Eva", "01.01.90", "24.12.00"));
  people.Add(Anniversary("Eva", "02.02.91", "24.12.00"));
  struct Case {
    std::string line;
    ListPeople::Match want;
    std::string list_dates;
    const char* why;
  };
  // Where a date is listed, the year is in full though the list was given "87", because the text
  // is rebuilt from the key and not copied from the line.
  const Case kCases[] = {
      {Anniversary("Jan Nov\xA0k", "25.12.87", "24.06.00"), ListPeople::Match::kThere, "",
       "the same line"},
      {Anniversary("Jan Nov\xA0k", "25.12.87", "  .  .  "), ListPeople::Match::kThere, "",
       "another name day is the same person"},
      {PaddedName("Jan Nov\xA0k") + "25.12.87", ListPeople::Match::kThere, "",
       "the line ends after the date of birth"},
      {Anniversary("Jan Nov\xA0k", "26.12.87", "24.06.00"), ListPeople::Match::kOtherDate,
       "25.12.1987", "another date of birth"},
      {Anniversary("Jan Nov\xA0k", "25.12.1987", "24.06.00"), ListPeople::Match::kThere, "",
       "the year written in full"},
      {Anniversary("Eva", "03.03.92", "24.12.00"), ListPeople::Match::kOtherDate,
       "01.01.1990, 02.02.1991", "two of the name in the list"},
      {Anniversary("Jan Nov\xA0kov\xA0", "25.12.87", "24.06.00"), ListPeople::Match::kNew, "",
       "another name"},
      {Anniversary("jan nov\xA0k", "25.12.87", "24.06.00"), ListPeople::Match::kNew, "",
       "names are told apart by every byte, as pripomen shows them"},
  };
  // Find is const, so no case affects the next and their order is free.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const ListPeople::Found found = people.Find(c.line);
    EXPECT_EQ(c.want, found.match);
    EXPECT_EQ(c.list_dates, found.list_dates);
  }
}

TEST(ListPeople, ReadsTheNameAreaAndTheDateOfBirth) {
  EXPECT_EQ("Jan Nov\xA0k", ListPeople::NameOf(Anniversary("Jan Nov\xA0k", "25.12.87", "")));
  EXPECT_EQ("Eva", ListPeople::NameOf("Eva"));
  EXPECT_EQ("25.12.1987", ListPeople::BirthDateOf(Anniversary("Jan", "25.12.87", "24.06.00")));
  EXPECT_EQ("25.12.", ListPeople::BirthDateOf(Anniversary("Jan", "25.12.", "24.06.00")));
  // The line ends before the date columns, so day, month and year are all 0, and a zero year
  // prints the short form.
  EXPECT_EQ("00.00.", ListPeople::BirthDateOf("Jan")) << "no date of birth reads as zeros";
}

}  // namespace
}  // namespace lists
