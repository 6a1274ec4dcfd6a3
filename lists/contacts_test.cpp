#include "lists/contacts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lists.h"

namespace lists {
namespace {

// One card of 3.0 with the given lines between BEGIN and END.
std::string Card(const std::string& lines) {
  // Each line passed in must bring its own CR LF, or END:VCARD would join the last one.
  return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + lines + "END:VCARD\r\n";
}

ContactLines Make(const std::string& cards, bool cut = false) {
  // Built once and shared by the tests; MakeContactLines takes it as const, so no case can change
  // it for the next.
  static const NameCalendar calendar(BuiltInCalendar());
  return MakeContactLines(ReadVcards(cards), calendar, cut, "c.vcf");
}

// Notes are not compared here, so "Bo", who has no name day, passes although a note is made for
// him.
TEST(MakeContactLines, WritesALineForEveryContactWithABirthday) {
  struct Case {
    std::string card;
    std::string line;  // without its CR LF
    const char* why;
  };
  // Cards are in UTF-8, expected lines in the list's single bytes: á goes in as C3 A1 and comes
  // out as A0.
  const Case kCases[] = {
      {Card("N:Nov\xC3\xA1k;Jan;;;\r\nFN:Jan Nov\xC3\xA1k\r\nBDAY:1960-05-01\r\n"),
       Anniversary("Jan Nov\xA0k", "01.05.60", "24.06.00"), "the road of one line"},
      {Card("FN:Ing. Ji\xC5\x99\xC3\xAD Dvo\xC5\x99\xC3\xA1k\r\nBDAY:--04-24\r\n"),
       Anniversary("Ing. Ji\xA9\xA1 Dvo\xA9\xA0k", "24.04.", "24.04.00"),
       "no year; the given name is FN's first word that is no title"},
      {Card("FN:Eva\r\nBDAY:2005-03-17\r\n"), Anniversary("Eva", "17.03.2005", "24.12.00"),
       "a year after 1999 in four digits; Eva shares 24 December with Adam"},
      {Card("FN:Adam\r\nBDAY:1899-12-31\r\n"), Anniversary("Adam", "31.12.1899", "24.12.00"),
       "a year before 1900 in four digits"},
      {Card("FN:Bo\r\nBDAY:1900-01-01\r\n"), NameArea("Bo") + "01.01.00",
       "1900 is 00; a name not in the calendar leaves the name day blank"},
      {Card("N:Kr\xC3\xA1lov\xC3\xA1;Jana Marie;;;\r\nFN:JANA KR\xC3\x81LOV\xC3\x81\r\nBDAY:19991231\r\n"),
       Anniversary("JANA KR\x8FLOV\x8F", "31.12.99", "24.05.00"),
       "the first of two given names; case kept"},
      {Card("N:;JI\xC5\x98\xC3\x8D;;;\r\nFN:X\r\nBDAY:20000101\r\n"),
       Anniversary("X", "01.01.2000", "24.04.00"),
       "the given name matches in any case"},
      {Card("N:;Jir\xCC\x8Ci\xCC\x81;;;\r\nFN:Jir\xCC\x8Ci\xCC\x81\r\nBDAY:20000101\r\n"),
       Anniversary("Ji\xA9\xA1", "01.01.2000", "24.04.00"), "accents as combining characters"},
      {Card("N:Nov\xC3\xA1k;Petr;;;\r\nBDAY:20000101\r\n"),
       Anniversary("Petr Nov\xA0k", "01.01.2000", "22.02.00"),
       "no FN: the name from N; Petr is first on 22 February"},
      {Card("FN: Jan \t Nov\xC3\xA1k\\n \r\nBDAY:20000101\r\n"),
       Anniversary("Jan Nov\xA0k", "01.01.2000", "24.06.00"),
       "blanks, tabs and line breaks in a name become single blanks"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const ContactLines made = Make(c.card);
    // Compared with an empty vector rather than tested for emptiness, so that a failure prints the
    // messages.
    EXPECT_EQ(std::vector<std::string>{}, made.refusals);
    EXPECT_EQ(c.line + "\r\n", made.list);
    EXPECT_EQ(1u, made.taken);
  }
}

TEST(MakeContactLines, RefusesNamesItCannotWrite) {
  struct Case {
    std::string card;
    std::string refusal;
    const char* why;
  };
  // The cases fail at different checks: a character without a byte, a control byte, the length (9
  // + 1 + 8 + 1 + 9 = 28), an unreadable FN, a missing END:VCARD. The last is built without Card,
  // which would close it, and is reported at its BEGIN line.
  const Case kCases[] = {
      {Card("FN:\xC5\x81ukasz\r\nBDAY:1980-01-01\r\n"),
       "c.vcf:3: the name \"\xC5\x81ukasz\" holds \xC5\x81 (U+0141), which Kamenický lacks",
       "a letter Kamenický lacks"},
      {Card("FN:I \xE2\x99\xA5 NY\r\nBDAY:1980-01-01\r\n"),
       "c.vcf:3: the name \"I \xE2\x99\xA5 NY\" holds \xE2\x99\xA5 (U+2665), which would be a "
       "control byte in the list",
       "a glyph of a control byte"},
      {Card("FN:Alexandra Nov\xC3\xA1kov\xC3\xA1-Dvo\xC5\x99\xC3\xA1kov\xC3\xA1\r\nBDAY:1980-01-01\r\n"),
       "c.vcf:3: the name \"Alexandra Nováková-Dvořáková\" has 28 characters, the list 23; "
       "shorten it, or import with --cut",
       "over 23 characters"},
      {Card("FN;CHARSET=KOI8-R:x\r\nBDAY:1980-01-01\r\n"),
       "c.vcf:3: FN cannot be read: its character set KOI8-R is not one pripomen-list reads",
       "an unknown character set"},
      {"BEGIN:VCARD\r\nFN:Half\r\nBDAY:1980-01-01\r\n",
       "c.vcf:1: the card has no END:VCARD: the file is cut short", "a cut-off file"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const ContactLines made = Make(c.card);
    // Exactly one message is expected, as a contact is dropped at its first refusal.
    EXPECT_EQ(std::vector<std::string>{c.refusal}, made.refusals);
  }
}

// "Kateřina Nováková-Nová" has 22 characters and the blank after it is the 23rd, so the cut leaves
// a blank at the end and the name written is 22 long. The name day still comes from the uncut
// card.
TEST(MakeContactLines, CutsLongNamesWhenAskedAndSaysSo) {
  const ContactLines made = Make(
      Card("FN:Kate\xC5\x99ina Nov\xC3\xA1kov\xC3\xA1-Nov\xC3\xA1 Svobodov\xC3\xA1\r\n"
           "BDAY:1980-01-01\r\n"),
      true);
  EXPECT_EQ(std::vector<std::string>{}, made.refusals);
  // Cut at 23, and the blank it ends in dropped.
  EXPECT_EQ(Anniversary("Kate\xA9ina Nov\xA0kov\xA0-Nov\xA0", "01.01.80", "25.11.00") + "\r\n",
            made.list);
  // Stops the test here if the count is wrong, as notes[0] would then read past the end.
  ASSERT_EQ(1u, made.notes.size());
  EXPECT_EQ("c.vcf:3: the name \"Kateřina Nováková-Nová Svobodová\" is cut to "
            "\"Kateřina Nováková-Nová\"",
            made.notes[0]);
}

TEST(MakeContactLines, CountsAndNotesWhatItLeavesOut) {
  const ContactLines made = Make(Card("FN:Kevin Smith\r\nBDAY:1980-01-01\r\n") +
                                 Card("FN:No Birthday\r\n") +
                                 Card("FN:Bad Date\r\nBDAY:1980-02-30\r\n") +
                                 Card("BDAY:1980-01-01\r\n") + Card("FN:Eva\r\nBDAY:1980-01-02\r\n"));
  EXPECT_EQ(std::vector<std::string>{}, made.refusals);
  // Kevin and Eva; Kevin is taken although the calendar lacks him.
  EXPECT_EQ(2u, made.taken);
  // No BDAY, 30 February and no name; only the first of these counts as without a birthday.
  EXPECT_EQ(3u, made.skipped);
  EXPECT_EQ(1u, made.without_birthday);
  EXPECT_EQ(1u, made.without_name_day);
  // In the order of the cards; the card without BDAY is counted but leaves no note.
  EXPECT_EQ((std::vector<std::string>{
                "c.vcf:3: no name day for \"Kevin Smith\": \"Kevin\" is not in the calendar",
                "c.vcf:13: BDAY \"1980-02-30\" is no day of the year; the contact is left out",
                "c.vcf:15: a contact with a birthday but no name; it is left out"}),
            made.notes);
}

}  // namespace
}  // namespace lists
