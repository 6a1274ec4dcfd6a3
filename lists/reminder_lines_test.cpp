/*
 * Checks the words of a reminder and the layout of a notification, mostly in Czech. The tests
 * build Told values with Person and Calendar, pass them to NotificationOf and compare summary,
 * body and markup as whole texts or by their start and end. The language is state shared by the
 * whole process, so the fixture sets it before a test and puts English back after it.
 */
#include "lists/reminder_lines.h"

#include <gtest/gtest.h>

#include "reminder/reminder_words.h"
#include "text/translate.h"
#include "text/unicode.h"

namespace lists {
namespace {

using reminder::Subject;

class ReminderLines : public ::testing::Test {
 protected:
  void SetUp() override { text::UseLanguage(text::Language::kCzech); }
  void TearDown() override { text::UseLanguage(text::Language::kEnglish); }
};

Told Person(const char* name, int offset, Subject subject, uint16_t age = 0) {
  return {name, offset, subject, age, false};
}
Told Calendar(const char* name, int offset) { return {name, offset, Subject::kNameDay, 0, true}; }

// The Czech the tool speaks is the run's own: the catalog's words are the words' home's.
TEST_F(ReminderLines, SpeakCzechInTheRunsOwnWords) {
  // Offsets 0 to 2 have a case each in WhenText; 3 to 7 go through the plural forms, where Czech
  // changes its word between 4 and 5.
  for (int offset = 0; offset <= 7; ++offset) {
    EXPECT_EQ(reminder::WhenWords(offset).bytes, WhenText(offset)) << offset;
  }
  EXPECT_EQ(reminder::kBirthdayWord, SubjectText(Subject::kBirthday, 0));
  EXPECT_EQ(std::string("34") + reminder::kAgeMark + reminder::kBirthdayWord,
            SubjectText(Subject::kBirthday, 34));
  EXPECT_EQ(reminder::kNameDayWord, SubjectText(Subject::kNameDay, 0));
  for (int day = 0; day < 7; ++day) EXPECT_EQ(reminder::kWeekdayWords[day], WeekdayText(day));
  // The words are looked up at each call, so the switch shows at once; TearDown sets English again
  // in any case.
  text::UseLanguage(text::Language::kEnglish);
  EXPECT_EQ("in 3 days", WhenText(3));
  EXPECT_EQ("turns 34", SubjectText(Subject::kBirthday, 34));
}

TEST_F(ReminderLines, TellThePeopleNearestFirstThenTheCalendarADayALine) {
  // Out of order on purpose: people have to be sorted by offset, while Jan and Bez Roku, both at
  // 1, keep the order they came in. Eva's name day is at 3 and "Adam a Eva" at 2, so that entry
  // stays in the calendar's part.
  const std::vector<Told> told = {
      Person("Eva Dvořáková", 3, Subject::kNameDay),
      Person("Jan Novák", 1, Subject::kBirthday, 34),
      Person("Milan Dvořák", 0, Subject::kNameDay),
      Person("Bez Roku", 1, Subject::kBirthday),
      Calendar("Milan", 0),
      Calendar("Leoš", 1),
      Calendar("Adam a Eva", 2),
      Calendar("Květa", 2),
  };
  const NotificationText text = NotificationOf(told, "pripomen-list ahead ~/.pripomen --days 7");
  // The summary counts reminders, not lines: both Milans are among the 8 and make up the 2 of
  // today, though the body tells them in one row.
  EXPECT_EQ("Připomínky: 8, dnes 2", text.summary);
  EXPECT_EQ(
      "Milan Dvořák · dnes · svátek\n"
      "Jan Novák · zítra · 34. narozeniny\n"
      "Bez Roku · zítra · narozeniny\n"
      "Eva Dvořáková · za 3 dny · svátek\n"
      "V kalendáři:\n"
      "zítra Leoš\n"
      "pozítří Adam a Eva, Květa",
      text.body)
      << "Milan is said with the person whose name day it is";
  // Only names are bold; a calendar entry such as "Adam a Eva" is one bold run, and the comma
  // between entries stays outside.
  EXPECT_EQ(
      "<b>Milan Dvořák</b> · dnes · svátek\n"
      "<b>Jan Novák</b> · zítra · 34. narozeniny\n"
      "<b>Bez Roku</b> · zítra · narozeniny\n"
      "<b>Eva Dvořáková</b> · za 3 dny · svátek\n"
      "V kalendáři:\n"
      "zítra <b>Leoš</b>\n"
      "pozítří <b>Adam a Eva</b>, <b>Květa</b>",
      text.markup);
}

TEST_F(ReminderLines, SayACalendarNameOnceOnlyWhereItIsThePersonsNameDayThatDay) {
  struct Case {
    Told calendar;
    Told person;
    bool same;
    const char* why;
  };
  // The person's first word is compared whole with the names the entry splits into at " a ": "Adam
  // a Eva" gives "Adam" and "Eva", while "Milana" does not match "Milan".
  const Case kCases[] = {
      {Calendar("Milan", 0), Person("Milan Dvořák", 0, Subject::kNameDay), true, "the same"},
      {Calendar("Adam a Eva", 2), Person("Eva Nová", 2, Subject::kNameDay), true, "two names"},
      {Calendar("Milan", 0), Person("Milan Dvořák", 1, Subject::kNameDay), false, "another day"},
      {Calendar("Milan", 0), Person("Milan Dvořák", 0, Subject::kBirthday, 40), false,
       "a birthday is no name day"},
      {Calendar("Milan", 0), Person("Milana Nová", 0, Subject::kNameDay), false,
       "a longer name"},
      {Calendar("Eva", 0), Person("", 0, Subject::kNameDay), false, "no name"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.same, SameNameDay(c.calendar, c.person));
  }
}

TEST_F(ReminderLines, GiveTheLinesPastWhatShowsToOneThatTellsTheRest) {
  struct Case {
    size_t people;
    size_t calendar;  // names on the next days, one a day
    const char* command;
    const char* last;  // the body's end
    // Lines of the whole body, the one or two that tell the rest included.
    size_t lines;
    const char* why;
    NotificationRoom room = {};
  };
  // A balloon of Windows' tray: 255 UTF-16 units, and a click opens every line.
  const NotificationRoom kBalloon{kNotificationLines, 255, true};
  // With 21 people and 20 lines, one person is not held and the 20th row gives way, so the rest is
  // 2. With the long command the rest takes two lines, so 18 rows stay and 7 people are counted.
  // In the balloon a row for people 1 to 9 is 27 units: nine make 243 plus 8 line feeds, 251. For
  // the case of 8 people and 3 names, keeping the heading and today's name would need 258 units
  // with the count, and the heading alone is dropped, which leaves 8 rows.
  const Case kCases[] = {
      {20, 0, "pripomen-list ahead --days 7", "Osoba 20 · za 3 dny · svátek", 20,
       "twenty lines fit"},
      {21, 0, "pripomen-list ahead --days 7", "a 2 další: pripomen-list ahead --days 7", 20,
       "one more: the last two give way to the count"},
      {25, 0, "pripomen-list ahead --days 7", "a 6 dalších: pripomen-list ahead --days 7", 20,
       "Czech's plural"},
      {18, 2, "pripomen-list ahead --days 7", "a 2 další: pripomen-list ahead --days 7", 19,
       "a heading alone does not stay"},
      {25, 0, "pripomen-list ahead ~/.pripomen --days 7",
       "a 7 dalších:\npripomen-list ahead ~/.pripomen --days 7", 20,
       "a command too long for the line beside the count goes on its own"},
      {9, 0, "", "Osoba 9 · za 3 dny · svátek", 9, "nine lines fit a balloon: 251 characters",
       kBalloon},
      {10, 0, "", "Osoba 8 · za 3 dny · svátek\na 2 další", 9,
       "a tenth does not: the lines that fit 255 characters with the count, which needs no "
       "command",
       kBalloon},
      {20, 0, "", "Osoba 8 · za 3 dny · svátek\na 12 dalších", 9, "Czech's plural in a balloon",
       kBalloon},
      {8, 3, "", "Osoba 8 · za 3 dny · svátek\na 3 další", 9,
       "the calendar's heading does not stay alone in a balloon either", kBalloon},
      {25, 0, "pripomen-list ahead --days 7", "Osoba 25 · za 3 dny · svátek", 25,
       "the window a balloon opens: every line, as many as are held", {SIZE_MAX, 0, false}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    std::vector<Told> told;
    std::vector<std::string> names;
    for (size_t i = 1; i <= c.people; ++i) {
      names.push_back("Osoba " + std::to_string(i));
    }
    for (const std::string& name : names) {
      // All share one offset, so the rows stay in the order of their numbers and the last one
      // shown can be foretold.
      told.push_back({name, 3, Subject::kNameDay, 0, false});
    }
    // Offsets start at 0, one name a day, so each name makes a line of its own. No person's first
    // name is among them, so none is left out as already said.
    for (size_t i = 0; i < c.calendar; ++i) {
      told.push_back({"Jméno" + std::to_string(i), static_cast<int>(i), Subject::kNameDay, 0,
                      true});
    }
    const NotificationText text = NotificationOf(told, c.command, c.room);
    if (c.room.characters > 0) {
      size_t units = 0;  // every name here is of the Basic Multilingual Plane
      for (const char ch : text.body) units += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
      EXPECT_LE(units, c.room.characters) << text.body;
    }
    const std::string last = c.last;
    ASSERT_GE(text.body.size(), last.size());
    EXPECT_EQ(last, text.body.substr(text.body.size() - last.size()));
    // Line feeds stand between lines, not after the last, hence the start at 1.
    size_t lines = 1;
    for (const char ch : text.body) lines += ch == '\n' ? 1 : 0;
    EXPECT_EQ(c.lines, lines) << text.body;
    // Each line is measured alone, in characters and not bytes, as the Czech letters take more
    // than one byte. This is what forces a long command onto its own line.
    for (size_t start = 0; start < text.body.size();) {
      size_t end = text.body.find('\n', start);
      if (end == std::string::npos) end = text.body.size();
      EXPECT_LE(text::Characters(text.body.substr(start, end - start)), kNotificationWidth);
      start = end + 1;
    }
  }
}

// Only the nearest people are kept, whatever order they come in, and a calendar name said with
// a person stays unsaid where that person is past the lines that show.
TEST_F(ReminderLines, KeepTheNearestPeopleWhateverOrderTheyCome) {
  std::vector<Told> told;
  for (int i = 1; i <= 30; ++i) {
    // The temporary string lives until the end of the full expression, by which time Told holds
    // its own copy of the name.
    told.push_back(Person(("Osoba " + std::to_string(i)).c_str(), 3, Subject::kNameDay));
  }
  told.push_back(Person("Blízký", 0, Subject::kNameDay));
  // Its place in the list does not matter: NotificationOf takes all calendar names in a first
  // pass, before any person is looked up among them.
  told.push_back(Calendar("Milan", 1));
  told.push_back(Person("Milan Dvořák", 1, Subject::kNameDay));
  const NotificationText text = NotificationOf(told, "pripomen-list ahead --days 7");
  EXPECT_EQ("Připomínky: 33, dnes 1", text.summary);
  const std::string body = text.body;
  // Position 0 means the body begins with these rows: the two who came last are the nearest.
  EXPECT_EQ(0u, body.find("Blízký · dnes · svátek\nMilan Dvořák · zítra · svátek\nOsoba 1 · "))
      << body;
  // Of 32 people 20 are held, the two near ones and Osoba 1 to 18. The last row gives way to the
  // count, so 12 not held and Osoba 18 make 13. The calendar's Milan is in the summary's 33 but
  // not in the rest.
  const std::string last = "Osoba 17 · za 3 dny · svátek\na 13 dalších: pripomen-list ahead --days 7";
  ASSERT_GE(body.size(), last.size());
  EXPECT_EQ(last, body.substr(body.size() - last.size())) << "Milan is said with the person";
}

TEST_F(ReminderLines, WriteMarkupCharactersAsEntities) {
  // A single row fits, so the empty command is not used. The plain body keeps the characters as
  // they are; in the markup the name is escaped before the bold tags go round it, so the tags
  // themselves stay markup.
  const NotificationText text =
      NotificationOf({Person("Tom & Jerry <3>", 0, Subject::kBirthday, 46)}, "");
  EXPECT_EQ("Tom & Jerry <3> · dnes · 46. narozeniny", text.body);
  EXPECT_EQ("<b>Tom &amp; Jerry &lt;3&gt;</b> · dnes · 46. narozeniny", text.markup);
}

}  // namespace
}  // namespace lists
