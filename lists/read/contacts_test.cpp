/*
 * Runs small vCard texts through ReadVcards and MakeContactLines and compares the list bytes,
 * notes, refusals and counts that come back. Most tests are tables whose why field is shown by
 * SCOPED_TRACE when a case fails. Cards and messages are in UTF-8 while the expected list lines
 * are in Kamenický, so the same letter is spelled with different bytes on the two sides. Line
 * numbers in the expected messages follow from the layout that Card gives, and the two-digit years
 * from the fixed year 2026.
 */
#include "lists/read/contacts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lists.h"

namespace lists {
namespace {

// One card of 3.0 with the given lines between BEGIN and END.
std::string Card(const std::string& lines) {
  // The two lines put in front make the first given line number 3 of the input. An FN given first
  // is therefore reported at c.vcf:3, and one after N at c.vcf:4; another header line here would
  // shift every such message.
  return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + lines + "END:VCARD\r\n";
}

ContactLines Make(const std::string& cards) {
  // Built once and shared by the tests, hence const: a test that prefers another name day needs a
  // calendar of its own.
  static const NameCalendar calendar(BuiltInCalendar());
  // The year is fixed so that the results do not change with the clock: from 2026, 1927 is 99
  // years back and gets two digits, 1926 is 100 back and gets four.
  return MakeContactLines(ReadVcards(cards), calendar, 2026, "c.vcf");
}

TEST(MakeContactLines, WritesALineForEveryContactWithABirthday) {
  struct Case {
    std::string card;
    std::string line;  // without its CR LF
    const char* why;
  };
  // The á of Novák goes in as the UTF-8 bytes C3 A1 and is expected as the single Kamenický byte
  // A0. Where the calendar lacks the name, as with Bo, the line ends after the birthday, so
  // PaddedName and a date are the whole of it.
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
      {Card("FN:Bo\r\nBDAY:1900-01-01\r\n"), PaddedName("Bo") + "01.01.1900",
       "1900 in four digits: 00 reads as 1900, but a century back looks like a mistake; a name "
       "not in the calendar leaves the name day blank"},
      {Card("FN:Bo\r\nBDAY:1927-01-01\r\n"), PaddedName("Bo") + "01.01.27",
       "99 years back in two digits"},
      {Card("FN:Bo\r\nBDAY:1926-01-01\r\n"), PaddedName("Bo") + "01.01.1926",
       "100 years back in four"},
      {Card("N:Kr\xC3\xA1lov\xC3\xA1;Jana Marie;;;\r\nFN:JANA "
            "KR\xC3\x81LOV\xC3\x81\r\nBDAY:19991231\r\n"),
       Anniversary("JANA KR\x8FLOV\x8F", "31.12.99", "24.05.00"),
       "the first of two given names; case kept"},
      {Card("N:;JI\xC5\x98\xC3\x8D;;;\r\nFN:X\r\nBDAY:20000101\r\n"),
       Anniversary("X", "01.01.2000", "24.04.00"), "the given name matches in any case"},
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
    EXPECT_EQ(std::vector<std::string>{}, made.refusals);
    // The whole list is compared, so a stray second line or a missing CR LF fails as well.
    EXPECT_EQ(c.line + "\r\n", made.list);
    EXPECT_EQ(1u, made.taken);
  }
}

TEST(MakeContactLines, RefusesCardsItCannotRead) {
  struct Case {
    std::string card;
    std::string refusal;
    const char* why;
  };
  // The first refusal carries the line of FN, which is 3, since the name's own text has the
  // problem. The second card is written out without Card, because it must lack END:VCARD; its
  // refusal carries the line of BEGIN, 1, although its name and birthday are readable.
  const Case kCases[] = {
      {Card("FN;CHARSET=KOI8-R:x\r\nBDAY:1980-01-01\r\n"),
       "c.vcf:3: FN cannot be read: its character set KOI8-R is not one pripomen-list reads",
       "an unknown character set"},
      {"BEGIN:VCARD\r\nFN:Half\r\nBDAY:1980-01-01\r\n",
       "c.vcf:1: the card has no END:VCARD: the file is cut short", "a cut-off file"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const ContactLines made = Make(c.card);
    EXPECT_EQ(std::vector<std::string>{c.refusal}, made.refusals);
  }
}

TEST(MakeContactLines, WritesNamesInKamenickysNearestLetters) {
  struct Case {
    std::string card;
    std::string line;  // without its CR LF
    std::string note;
    const char* why;
  };
  // A replaced letter shows up in two encodings: ő (U+0151) becomes ö, which is the byte 94 in the
  // list and C3 B6 in the note. Some literals are split after an escape because \x takes in every
  // hex digit that follows: "\xA9" run together with "e" would be read as one longer number.
  const Case kCases[] = {
      {Card("N:Kowalski;\xC5\x81ukasz;;;\r\nFN:\xC5\x81ukasz Kowalski\r\nBDAY:1980-01-01\r\n"),
       PaddedName("Lukasz Kowalski") + "01.01.80",
       "c.vcf:4: the name \"\xC5\x81ukasz Kowalski\" is written \"Lukasz Kowalski\": "
       "Kamenick\xC3\xBD lacks \xC5\x81 (U+0141)",
       "a letter Unicode does not take apart, by the table"},
      {Card("FN:Maminka \xE2\x9D\xA4\xEF\xB8\x8F\r\nBDAY:1960-05-01\r\n"),
       PaddedName("Maminka") + "01.05.60",
       "c.vcf:3: the name \"Maminka \xE2\x9D\xA4\xEF\xB8\x8F\" is written \"Maminka\": "
       "Kamenick\xC3\xBD lacks \xE2\x9D\xA4 (U+2764) and U+FE0F",
       "an emoji and its variation selector dropped, and the blank before them"},
      {Card("FN:Zolt\xC3\xA1n K\xC5\x91v\xC3\xA1ri\r\nBDAY:1970-02-03\r\n"),
       PaddedName("Zolt\xA0n K\x94v\xA0ri") + "03.02.70",
       "c.vcf:3: the name \"Zolt\xC3\xA1n K\xC5\x91v\xC3\xA1ri\" is written \"Zolt\xC3\xA1n "
       "K\xC3\xB6v\xC3\xA1ri\": Kamenick\xC3\xBD lacks \xC5\x91 (U+0151)",
       "a double acute is nearest to the umlaut Kamenick\xC3\xBD has"},
      {Card("FN:Claudia Wei\xC3\x9F\r\nBDAY:1970-02-03\r\n"),
       PaddedName("Claudia Weiss") + "03.02.70",
       "c.vcf:3: the name \"Claudia Wei\xC3\x9F\" is written \"Claudia Weiss\": "
       "Kamenick\xC3\xBD lacks \xC3\x9F (U+00DF)",
       "sharp s, a sign in Kamenick\xC3\xBD's graphics, as ss"},
      {Card("FN:Ren\xC3\xA9"
            "e \xC7\x98mlaut\r\nBDAY:1970-02-03\r\n"),
       PaddedName("Ren\x82"
                  "e \x81mlaut") +
           "03.02.70",
       "c.vcf:3: the name \"Ren\xC3\xA9"
       "e \xC7\x98mlaut\" is written \"Ren\xC3\xA9"
       "e "
       "\xC3\xBCmlaut\": Kamenick\xC3\xBD lacks \xC7\x98 (U+01D8)",
       "Unicode's decomposition keeps the accent Kamenick\xC3\xBD has"},
      {Card(
           "FN:\xF0\x9D\x90\x8C\xF0\x9D\x90\x9A\xF0\x9D\x90\xAB\xF0\x9D\x90\xA2\xF0\x9D\x90\x9E\r\n"
           "BDAY:2001-02-03\r\n"),
       Anniversary("Marie", "03.02.2001", "12.09.00"),
       "c.vcf:3: the name \"\xF0\x9D\x90\x8C\xF0\x9D\x90\x9A\xF0\x9D\x90\xAB\xF0\x9D\x90\xA2"
       "\xF0\x9D\x90\x9E\" is written \"Marie\": Kamenick\xC3\xBD lacks \xF0\x9D\x90\x8C "
       "(U+1D40C), \xF0\x9D\x90\x9A (U+1D41A), \xF0\x9D\x90\xAB (U+1D42B), \xF0\x9D\x90\xA2 "
       "(U+1D422) and \xF0\x9D\x90\x9E (U+1D41E)",
       "bold letters of a phone's fancy fonts are letters; the name day found by them"},
      {Card("FN:I \xE2\x99\xA5 NY\r\nBDAY:1980-01-01\r\n"), PaddedName("I NY") + "01.01.80",
       "c.vcf:3: the name \"I \xE2\x99\xA5 NY\" is written \"I NY\": Kamenick\xC3\xBD lacks "
       "\xE2\x99\xA5 (U+2665)",
       "the glyph of a control byte is a symbol here, never a control in the list"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const ContactLines made = Make(c.card);
    EXPECT_EQ(std::vector<std::string>{}, made.refusals);
    EXPECT_EQ(c.line + "\r\n", made.list);
    // Stops the case before notes[0] is read from an empty vector. The note on the letters has to
    // come first; later ones, such as that of a missing name day, are not compared.
    ASSERT_LE(1u, made.notes.size());
    EXPECT_EQ(c.note, made.notes[0]);
  }
}

TEST(MakeContactLines, LeavesOutAndNamesAContactWithNothingLeftOfItsName) {
  // Eva follows the card without letters to show that leaving one contact out does not end the
  // loop.
  const ContactLines made =
      Make(Card("FN:\xF0\x9F\x8E\x82\xF0\x9F\x8E\x89\r\nBDAY:1980-01-01\r\n") +
           Card("FN:Eva\r\nBDAY:1980-01-02\r\n"));
  EXPECT_EQ(std::vector<std::string>{}, made.refusals);
  EXPECT_EQ(Anniversary("Eva", "02.01.80", "24.12.00") + "\r\n", made.list);
  EXPECT_EQ(1u, made.taken);
  EXPECT_EQ(1u, made.skipped);
  // This contact counts in skipped too. With both at 1, Importer's summary gives the missing
  // letters as the one reason.
  EXPECT_EQ(1u, made.without_letters);
  EXPECT_EQ(std::vector<std::string>{"c.vcf:3: the name \"\xF0\x9F\x8E\x82\xF0\x9F\x8E\x89\" has "
                                     "no letter a list can hold; it is left out"},
            made.notes);
}

TEST(MakeContactLines, ShortensNamesToWhatShowsAndSaysSo) {
  struct Case {
    std::string card;
    std::string name;  // as the list holds it
    std::string note;  // "" for none
    const char* why;
  };
  // The limit is 18 characters: "Jaroslava Nováková" is 9 + 1 + 8 = 18 and stays whole, one more
  // letter shortens it. A double family name keeps its first part if that fits: "Kateřina
  // Nováková" is 17, but "Malgorzata Wisniewska" would be 21, so only the initial stays. Sixteen W
  // and " N." would be 19, so the initial goes too. A single long word keeps 17 characters and the
  // full stop, 18 again.
  const Case kCases[] = {
      {Card("FN:Jaroslava Nov\xC3\xA1kov\xC3\xA1\r\nBDAY:1980-01-01\r\n"),
       "Jaroslava Nov\xA0kov\xA0", "", "18 characters show whole, a blank before the phrase"},
      {Card("FN:Jaroslava Nov\xC3\xA1kov\xC3\xA1X\r\nBDAY:1980-01-01\r\n"), "Jaroslava N.",
       "c.vcf:3: the name \"Jaroslava Nováková\x58\" is shortened to \"Jaroslava N.\", the family "
       "name to its initial",
       "19 characters would touch the phrase; given and family name are the whole name"},
      {Card("FN:Maximili\xC3\xA1n Koudelka\r\nBDAY:1980-01-01\r\n"), "Maximili\xA0n K.",
       "c.vcf:3: the name \"Maximilián Koudelka\" is shortened to \"Maximilián K.\", the family "
       "name to its initial",
       "never cut within the family name"},
      {Card("FN:Bohuslav Chalupeck\xC3\xBD\r\nBDAY:1980-01-01\r\n"), "Bohuslav Ch.",
       "c.vcf:3: the name \"Bohuslav Chalupecký\" is shortened to \"Bohuslav Ch.\", the family "
       "name to its initial",
       "Ch is one letter"},
      {Card("N:Nov\xC3\xA1k;Jan;Pavel Maria;Ing.;\r\nFN:Ing. Jan Pavel Maria Nov\xC3\xA1k\r\n"
            "BDAY:1980-01-01\r\n"),
       "Jan Nov\xA0k",
       "c.vcf:4: the name \"Ing. Jan Pavel Maria Novák\" is shortened to its given and family "
       "name \"Jan Novák\"",
       "titles and middle names go first"},
      {Card("FN:Kate\xC5\x99ina Nov\xC3\xA1kov\xC3\xA1-Dvo\xC5\x99\xC3\xA1kov\xC3\xA1\r\n"
            "BDAY:1980-01-01\r\n"),
       "Kate\xA9ina Nov\xA0kov\xA0",
       "c.vcf:3: the name \"Kateřina Nováková-Dvořáková\" is shortened to \"Kateřina Nováková\", "
       "where a word of it ends",
       "a double family name still too long loses its second part"},
      {Card("FN:" + std::string(16, 'W') + " Nov\xC3\xA1k\r\nBDAY:1980-01-01\r\n"),
       std::string(16, 'W'),
       "c.vcf:3: the name \"" + std::string(16, 'W') + " Novák\" is shortened to \"" +
           std::string(16, 'W') + "\", where a word of it ends",
       "no room for an initial: the given name alone"},
      {Card("FN:" + std::string(40, 'W') + "\r\nBDAY:1980-01-01\r\n"), std::string(17, 'W') + ".",
       "c.vcf:3: the name \"" + std::string(40, 'W') + "\" is cut to \"" + std::string(17, 'W') +
           ".\": its first word alone is longer than the 18 characters that show, and the full "
           "stop marks the cut",
       "40 characters of one word"},
      {Card("FN:Ma\xC5\x82gorzata Wi\xC5\x9Bniewska-Ko\xC5\x82odziejczyk \xF0\x9F\x8C\xB8\r\n"
            "BDAY:1980-01-01\r\n"),
       "Malgorzata W.",
       "c.vcf:3: the name \"Malgorzata Wisniewska-Kolodziejczyk\" is shortened to \"Malgorzata "
       "W.\", the family name to its initial",
       "letters replaced and the emoji dropped before the cut, which counts what is written"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const ContactLines made = Make(c.card);
    EXPECT_EQ(std::vector<std::string>{}, made.refusals);
    // The name columns must be there before NameArea is asked for them; an empty list stops the
    // case here.
    ASSERT_LE(size_t{reminder::kNameLength}, made.list.size());
    EXPECT_EQ(PaddedName(c.name), reminder::NameArea(made.list));
    // A case that expects no note starts out as satisfied. Otherwise one equal note is enough,
    // wherever it stands, as a name missing from the calendar adds a note of its own.
    bool noted = c.note.empty();
    for (const std::string& note : made.notes) noted = noted || note == c.note;
    EXPECT_TRUE(noted) << c.note;
    if (c.note.empty()) {
      for (const std::string& note : made.notes) EXPECT_EQ(std::string::npos, note.find(" cut "));
    }
  }
}

TEST(MakeContactLines, NamesTheOtherDayOfANameWithTwo) {
  const ContactLines made =
      Make(Card("N:Nov\xC3\xA1k;Petr;;;\r\nFN:Petr Nov\xC3\xA1k\r\nBDAY:1980-01-01\r\n"));
  EXPECT_EQ(Anniversary("Petr Nov\xA0k", "01.01.80", "22.02.00") + "\r\n", made.list);
  EXPECT_EQ(std::vector<std::string>{"c.vcf:4: Petr Novák: name day 22.02, in the calendar also "
                                     "29.06 (--name-day Petr=29.06 takes that for every Petr)"},
            made.notes);

  NameCalendar chosen(BuiltInCalendar());
  // Day comes before month. The name is given in lower case to show that Prefer finds Petr in any
  // case, and the rest of the test rests on its success.
  ASSERT_TRUE(chosen.Prefer(U"petr", 29, 6));
  const ContactLines picked = MakeContactLines(
      ReadVcards(Card("FN:Petr Nov\xC3\xA1k\r\nBDAY:1980-01-01\r\n")), chosen, 2026, "c.vcf");
  EXPECT_EQ(Anniversary("Petr Nov\xA0k", "01.01.80", "29.06.00") + "\r\n", picked.list);
  EXPECT_EQ(std::vector<std::string>{}, picked.notes) << "a day chosen is not told again";
  // 1 January is neither of the two days the calendar has for Petr, so it cannot be preferred.
  EXPECT_FALSE(chosen.Prefer(U"Petr", 1, 1));
}

TEST(MakeContactLines, CountsAndNotesWhatItLeavesOut) {
  const ContactLines made =
      Make(Card("FN:Kevin Smith\r\nBDAY:1980-01-01\r\n") + Card("FN:No Birthday\r\n") +
           Card("FN:Bad Date\r\nBDAY:1980-02-30\r\n") + Card("BDAY:1980-01-01\r\n") +
           Card("FN:Eva\r\nBDAY:1980-01-02\r\n"));
  EXPECT_EQ(std::vector<std::string>{}, made.refusals);
  // Kevin Smith is taken although he gets no name day; only the other three are skipped. Importer
  // would sum this up as 2 contacts taken, 3 skipped (1 without a birthday); 1 got no name day.
  EXPECT_EQ(2u, made.taken);
  EXPECT_EQ(3u, made.skipped);
  EXPECT_EQ(1u, made.without_birthday);
  EXPECT_EQ(1u, made.without_name_day);
  // Three notes for four contacts with something amiss: the card without a birthday is only
  // counted.
  EXPECT_EQ((std::vector<std::string>{
                "c.vcf:3: no name day for \"Kevin Smith\": \"Kevin\" is not in the calendar",
                "c.vcf:13: BDAY \"1980-02-30\" is no day of the year; the contact is left out",
                "c.vcf:15: a contact with a birthday but no name; it is left out"}),
            made.notes);
}

}  // namespace
}  // namespace lists
