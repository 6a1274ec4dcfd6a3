/*
 * Runs sample address-book texts through the vCard functions twice over: whole, through ReadVcards
 * and ReadsAsVcards, and cut into pieces, through LineSplitter with VcardReader and through
 * VcardShape. Both routes must give the same expected result, so a fault at a piece's edge shows
 * up as a difference between them. Cards are compared either field by field by ExpectCards or as
 * lines of text by Describe, which also shows cut cards, problems and property lines. Each run
 * builds its own reader, so no state passes between cases; within a run the pieces go in order and
 * Finish comes last. IsVcard and ReadVcardDate take a complete text or value and are tested
 * directly.
 */
#include "lists/read/vcard.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "lists/read/text_import.h"
#include "text/unicode.h"

namespace lists {
namespace {

// What a test wants of one card; an empty name part means "no such property".
struct WantCard {
  // The rows of the tables fill these fields by position, so a new field or another order changes
  // what every row means.
  std::string formatted_name;  // FN as UTF-8
  std::string given;           // N's given name as UTF-8
  // Year and day are compared only when month is not 0. A row with 0, 0, 0 demands that the card
  // has no birthday at all, while 0, 1, 1 demands January 1 with no year.
  int year, month, day;        // month 0: no date; year 0: none given
  size_t line;                 // the card's BEGIN
};

// Index 0 is used for FN and 1 for N's given name. An absent property, one that could not be
// decoded and one with too few parts all give "", so ExpectCards cannot tell them apart; tests
// that care about the difference look at problem or use Describe.
std::string Utf8Part(const std::optional<VcardText>& text, size_t index) {
  // The tests run left to right, and each guards the next: the optional is checked before it is
  // read, and the number of parts before one is indexed. N:Jan decodes to one part, so index 1
  // gives "" here.
  if (!text || !text->problem.empty() || text->parts.size() <= index) return "";
  return text::EncodeUtf8(text->parts[index]);
}

// The sizes of the pieces a streaming reader is given its text in; 0: the whole text at once.
constexpr size_t kPieceSizes[] = {1, 7, 0};

// The text's bytes in pieces of the size, as a file is read a bufferful at a time.
template <typename Piece>
void InPieces(std::string_view text, size_t size, const Piece& piece) {
  // For an empty text the size stays 0, which would never advance the loop below, but 0 < 0 is
  // false and the loop does not start: an empty text hands over no piece at all.
  if (size == 0) size = text.size();
  // substr shortens the last piece by itself: 10 bytes in pieces of 7 come as 7 and 3. Cuts ignore
  // what they fall on, so size 1 parts each CR from its LF and the bytes of each character beyond
  // ASCII.
  for (size_t at = 0; at < text.size(); at += size) piece(text.substr(at, size));
}

// The cards VcardReader gives for the text, its lines split by LineSplitter from the pieces.
std::vector<VcardContact> ReadInPieces(std::string_view text, size_t size) {
  std::vector<VcardContact> cards;
  // The callback holds a reference to cards, so cards has to outlive the reader. The card is
  // handed over as an rvalue and moved into the list, in the order the reader finishes them.
  VcardReader reader([&](VcardContact&& card) { cards.push_back(std::move(card)); });
  LineSplitter splitter;
  // Passes the line alone, leaving cut and tail at their defaults, so the reader takes each line
  // as complete. The length bound is not exercised through this helper.
  const auto line = [&](std::string_view bytes) { reader.Line(bytes); };
  InPieces(text, size, [&](std::string_view bytes) { splitter.Add(bytes, line); });
  // The splitter has to finish first: it gives up a last line that has no line end, and the reader
  // must have that line before its own Finish reads what it holds and hands over a card cut short.
  // In the other order the last line would come after the reader's end.
  splitter.Finish(line);
  reader.Finish();
  return cards;
}

// VcardShape splits lines itself, so the raw pieces go straight in, without the LineSplitter that
// ReadInPieces needs. The answer is asked for once, after the last piece, since a late CR or an
// unfinished card can still decide it.
bool ShapeInPieces(std::string_view text, size_t size) {
  VcardShape shape;
  InPieces(text, size, [&](std::string_view bytes) { shape.Add(bytes); });
  return shape.Finish();
}

// Used in SCOPED_TRACE, so a failure names the way of cutting that caused it; size 0 is worded
// apart because it stands for no cutting.
std::string PieceTrace(size_t size) {
  return size == 0 ? "the whole text" : "pieces of " + std::to_string(size) + " bytes";
}

// An ASSERT that fails here returns from this function alone: the remaining cards of the list are
// skipped, but the calling test goes on with its other piece sizes and cases.
void ExpectCards(const std::vector<WantCard>& want, const std::vector<VcardContact>& got) {
  // Has to stop the comparison, not just report, because the loop indexes got by the positions of
  // want.
  ASSERT_EQ(want.size(), got.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("card " + std::to_string(i + 1));
    // Holds for every card of every list given here, so a text with a card cut short belongs in a
    // table checked through Describe.
    EXPECT_TRUE(got[i].ended);
    EXPECT_EQ(want[i].line, got[i].line);
    EXPECT_EQ(want[i].formatted_name, Utf8Part(got[i].formatted_name, 0));
    EXPECT_EQ(want[i].given, Utf8Part(got[i].name, 1));
    if (want[i].month == 0) {
      EXPECT_FALSE(got[i].birthday.has_value());
    } else {
      // Stops before the optional is dereferenced below, which would be undefined if the card had
      // no birthday.
      ASSERT_TRUE(got[i].birthday.has_value());
      EXPECT_EQ(want[i].year, got[i].birthday->year);
      EXPECT_EQ(want[i].month, got[i].birthday->month);
      EXPECT_EQ(want[i].day, got[i].birthday->day);
    }
  }
}

// Each row is a whole file as some program might write it. In the first, the FN value ends in "=",
// so the next line, "=C3=A1k", joins it and the name decodes to Jiří Dvořák; the following
// properties must still be found after that join and after the folded photo.
TEST(ReadVcards, ReadsCardsAsAddressBooksExportThem) {
  struct Case {
    std::string text;
    // Cards in the order of the text. A card nested in another has no row: the one with the agent
    // wants Boss alone, with Boss's own birthday although the assistant's comes first.
    std::vector<WantCard> want;
    // Printed when the case fails, never compared.
    const char* why;
  };
  // Where a BOM is followed by BEGIN the literal is split in two. A hex escape takes every hex
  // digit after it, so "\xBF" and the letters B and E written together would be read as one escape
  // too large for a char.
  const Case kCases[] = {
      // A phone's 2.1 export: quoted-printable UTF-8 with soft line breaks, bare parameters, a
      // photo in base64 over many lines and a blank line after it.
      {"BEGIN:VCARD\r\n"
       "VERSION:2.1\r\n"
       "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Dvo=C5=99=C3=A1k;Ji=C5=99=C3=AD;;;\r\n"
       "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Ji=C5=99=C3=AD=20Dvo=C5=99=\r\n"
       "=C3=A1k\r\n"
       "TEL;CELL;PREF:+420123456789\r\n"
       "PHOTO;ENCODING=BASE64;JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsL\r\n"
       " DBkSEw8UHRofHh0aHBwgJC4nICIsIxwcKDcpLDAxNDQ0Hyc5PTgyPC4zNDL/2wBDAQkJCQwLDBgN\r\n"
       "\r\n"
       "BDAY:1980-03-22\r\n"
       "END:VCARD\r\n",
       {{"Jiří Dvořák", "Jiří", 1980, 3, 22, 1}},
       "2.1 from a phone"},
      {"BEGIN:VCARD\r\n"
       "VERSION:2.1\r\n"
       "N;QUOTED-PRINTABLE;CHARSET=WINDOWS-1250:Nov=E1kov=E1;Jana\r\n"
       "FN;CHARSET=windows-1250:Jana Nov\xE1kov\xE1\r\n"
       "BDAY:19750101\r\n"
       "END:VCARD\r\n",
       {{"Jana Nováková", "Jana", 1975, 1, 1, 1}},
       "2.1 from a desktop client in Windows-1250, quoted-printable as a bare parameter"},
      {"BEGIN:VCARD\r\n"
       "VERSION:2.1\r\n"
       "FN:Jan\r\n"
       " Nov\xC3\xA1k\r\n"
       "BDAY:--0101\r\n"
       "END:VCARD\r\n",
       {{"Jan Novák", "", 0, 1, 1, 1}},
       "2.1 folds at a blank and keeps it"},
      // A desktop address book's 3.0: groups, escapes, a year to be left out.
      {"BEGIN:VCARD\r\n"
       "VERSION:3.0\r\n"
       "N:Svobodov\xC3\xA1;Eva;;Mgr.;\r\n"
       "FN:Mgr. Eva Svobodov\xC3\xA1\r\n"
       "item1.BDAY;X-APPLE-OMIT-YEAR=1604;VALUE=date:1604-06-18\r\n"
       "item1.X-ABLabel:_$!<Other>!$_\r\n"
       "END:VCARD\r\n",
       {{"Mgr. Eva Svobodová", "Eva", 0, 6, 18, 1}},
       "3.0 with a group and X-APPLE-OMIT-YEAR"},
      {"BEGIN:VCARD\r\n"
       "VERSION:3.0\r\n"
       "FN:Ji\xC5\x99\r\n"
       " \xC3\xAD Nov\xC3\xA1k\r\n"
       "N:Nov\xC3\xA1k;Ji\xC5\x99\xC3\xAD;;;\r\n"
       "BDAY;VALUE=date:1990-03-11T00:00:00Z\r\n"
       "END:VCARD\r\n",
       {{"Jiří Novák", "Jiří", 1990, 3, 11, 1}},
       "3.0 folds anywhere and drops the blank; a time part"},
      // Webmail's 3.0: plain dates, escaped commas.
      {"BEGIN:VCARD\nVERSION:3.0\nFN:Nov\xC3\xA1k\\, Jan\nN:Nov\xC3\xA1k;Jan;;;\nBDAY:--06-24\n"
       "END:VCARD\nBEGIN:VCARD\nVERSION:3.0\nFN:Petr\nBDAY:2005-03-17\nEND:VCARD\n",
       {{"Novák, Jan", "Jan", 0, 6, 24, 1}, {"Petr", "", 2005, 3, 17, 7}},
       "3.0 with LF ends and an escaped comma"},
      // 4.0 from a desktop client and a server: any case, parameters with quotes.
      {"begin:vcard\r\nversion:4.0\r\nfn;x-note=\"a:b;c\":Karel\r\n"
       "n:;Karel;;;\r\nBday;Value=Date:--0322\r\nend:vcard\r\n",
       {{"Karel", "Karel", 0, 3, 22, 1}},
       "4.0 in lower case; a quoted parameter holding ':' and ';'"},
      {"BEGIN:VCARD\rVERSION:4.0\rFN:Ada\rBDAY:19991231T235959\rEND:VCARD\r",
       {{"Ada", "", 1999, 12, 31, 1}},
       "CR line ends"},
      // What has no date.
      {"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:A\r\nBDAY;VALUE=text:circa 1800\r\nEND:VCARD\r\n"
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:B\r\nBDAY:1981-02-29\r\nEND:VCARD\r\n"
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:C\r\nBDAY:1980-02-29\r\nEND:VCARD\r\n"
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:D\r\nBDAY:0000-03-22\r\nEND:VCARD\r\n"
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:E\r\nEND:VCARD\r\n",
       {{"A", "", 0, 0, 0, 1},
        {"B", "", 0, 0, 0, 6},
        {"C", "", 1980, 2, 29, 11},
        {"D", "", 0, 3, 22, 16},
        {"E", "", 0, 0, 0, 21}},
       "text, a leap day of a common year, of a leap year, year 0000, no BDAY"},
      // A 2.1 card may hold another one, the contact's agent.
      {"BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Boss\r\nAGENT:\r\nBEGIN:VCARD\r\nVERSION:2.1\r\n"
       "FN:Assistant\r\nBDAY:1970-01-01\r\nEND:VCARD\r\nBDAY:1960-05-01\r\nEND:VCARD\r\n",
       {{"Boss", "", 1960, 5, 1, 1}},
       "a nested card is left out"},
      {"\xEF\xBB\xBF\r\n\r\nBEGIN:VCARD\r\nFN:Z\r\nBDAY:20000101\r\nEND:VCARD\r\n",
       {{"Z", "", 2000, 1, 1, 3}},
       "a BOM and blank lines first"},
      {"\xEF\xBB\xBF"
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A\r\nBDAY:19800322\r\nEND:VCARD\r\n"
       "\xEF\xBB\xBF"
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:B\r\nBDAY:19810423\r\nEND:VCARD\r\n",
       {{"A", "", 1980, 3, 22, 1}, {"B", "", 1981, 4, 23, 6}},
       "two files joined, each with its BOM: the second card is read too"},
      // Whether a value is quoted-printable is told from what comes before its colon alone.
      {"BEGIN:VCARD\r\nVERSION:2.1\r\nX=\r\n =\r\n =\r\nFN;X=\"a:b=\r\n "
       "\";ENCODING=QUOTED-PRINTABLE:J=\r\n"
       "an\r\nBDAY:1980-03-22\r\nNOTE:x=\r\nEND:VCARD\r\n",
       {{"Jan", "", 1980, 3, 22, 1}},
       "folds after a line with no colon; a colon and a fold inside quotes; a value ending in = "
       "that is no quoted-printable"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    // Each text of this table opens with a card, including those in lower case or with a BOM and
    // blank lines first, so the quick test must agree with the full reading.
    EXPECT_TRUE(IsVcard(c.text));
    ExpectCards(c.want, ReadVcards(c.text));
    // The same expectations are used for all sizes: a fold, a soft line break or a CR LF that
    // falls between two pieces must make no difference to the cards.
    for (const size_t size : kPieceSizes) {
      SCOPED_TRACE(PieceTrace(size));
      ExpectCards(c.want, ReadInPieces(c.text, size));
    }
  }
}

TEST(ReadVcards, MarksWhatItCannotRead) {
  for (const size_t size : kPieceSizes) {
    SCOPED_TRACE(PieceTrace(size));
    // Ends in the middle of a date, with neither a line end nor an END:VCARD, as a broken-off
    // download would.
    const std::string cut_text = "BEGIN:VCARD\r\nFN:Half\r\nBDAY:1980-";
    // The braces put both readers' results in one list that lives as long as the loop, so the same
    // checks apply to each.
    for (const std::vector<VcardContact>& cut :
         {ReadVcards(cut_text), ReadInPieces(cut_text, size)}) {
      ASSERT_EQ(1u, cut.size());
      // The unfinished card is still handed over, and this flag is what tells a caller that it may
      // lack properties.
      EXPECT_FALSE(cut[0].ended);
    }

    // Two ways for a text to be undecodable: a character set the reader does not support, and a
    // byte, FF, that occurs nowhere in valid UTF-8 although the property claims that encoding.
    const std::string text =
        "BEGIN:VCARD\r\nFN;CHARSET=KOI8-R:x\r\nN;CHARSET=UTF-8:\xFF;y\r\nBDAY:1980-01-01\r\n"
        "END:VCARD\r\n";
    for (const std::vector<VcardContact>& cards : {ReadVcards(text), ReadInPieces(text, size)}) {
      ASSERT_EQ(1u, cards.size());
      // A property that cannot be decoded stays on the card, with its line and a problem; dropping
      // it would make it look as if the card had none. The ASSERT also guards the dereferences
      // that follow.
      ASSERT_TRUE(cards[0].formatted_name.has_value());
      EXPECT_EQ(2u, cards[0].formatted_name->line);
      // Compares the full wording, with the character set's name taken from the card, so changing
      // the message means changing this test too.
      EXPECT_EQ("its character set KOI8-R is not one pripomen-list reads",
                cards[0].formatted_name->problem);
      ASSERT_TRUE(cards[0].name.has_value());
      EXPECT_EQ("its value is not UTF-8", cards[0].name->problem);
    }
  }
}

// Every card as one line: where it starts, "cut" when it never ended, and each property read
// with its line: FN@3=Jan, N@4=Novák|Jan (its parts), FN@3=!problem, BDAY@5=value 1980-3-22.
std::string Describe(const std::vector<VcardContact>& cards) {
  // Turns cards into text so that one string comparison covers the number of cards, their order,
  // their lines and their contents. Unlike Utf8Part it keeps an absent property, an undecoded one
  // and an empty value apart. No cards give "".
  std::string out;
  const auto text = [&](const char* label, const std::optional<VcardText>& property) {
    // An absent property adds nothing, not even its label, so an expected string without FN
    // demands that the card has none.
    if (!property) return;
    out += std::string(" ") + label + "@" + std::to_string(property->line) + "=";
    // The problem takes the place of the value: parts are not printed for a property that failed
    // to decode.
    if (!property->problem.empty()) {
      out += "!" + property->problem;
      return;
    }
    for (size_t i = 0; i < property->parts.size(); ++i) {
      out += (i == 0 ? "" : "|") + text::EncodeUtf8(property->parts[i]);
    }
  };
  for (const VcardContact& card : cards) {
    // A card ended by the next BEGIN:VCARD counts as ended and does not get "cut": "@14 ended@16"
    // is such a card, while "@16 cut" ran into the end of the text.
    out += "@" + std::to_string(card.line) + (card.ended ? "" : " cut");
    if (card.ended_by_next != 0) out += " ended@" + std::to_string(card.ended_by_next);
    text("FN", card.formatted_name);
    text("N", card.name);
    // The value is shown as the card has it and the date follows only if one was read, without
    // leading zeros: 1960-09-10 gives "1960-09-10 1960-9-10". A BDAY whose character set cannot be
    // read shows its value alone.
    if (card.birthday_line != 0) {
      out += " BDAY@" + std::to_string(card.birthday_line) + "=" + card.birthday_value;
      if (card.birthday) {
        out += " " + std::to_string(card.birthday->year) + "-" +
               std::to_string(card.birthday->month) + "-" + std::to_string(card.birthday->day);
      }
    }
    out += "\n";
  }
  return out;
}

// The cases turn on which line belongs to which. After "FN;QUOTED-PRINTABLE:Jan=" the next line is
// part of the value even if it is END:VCARD, so the name becomes "JanEND:VCARD" and the card is
// never ended.
TEST(VcardReader, JoinsAndEndsLinesWhereverThePiecesEnd) {
  struct Case {
    std::string text;
    // The lines after @ are those where a property starts in the text, before joining, so they
    // also prove that swallowed and folded lines are still counted.
    const char* want;  // as Describe gives it
    const char* why;
  };
  // The row with NOTE "a=" chains its breaks: "a=" takes "==" and becomes "a==", whose last "="
  // takes the empty line, leaving "a=", which takes BDAY. The card therefore has no birthday. In
  // the row with a late VERSION:2.1, the fold before it gives "ab" and the one after it "c d".
  const Case kCases[] = {
      {"BEGIN:VCARD\r\nVERSION:2.1\r\nFN;ENCODING=QUOTED-PRINTABLE:Ji=C5=99=\r\n=C3=AD",
       "@1 cut FN@3=Ji\xC5\x99\xC3\xAD\n", "a soft line break going on in the very last line"},
      {"BEGIN:VCARD\r\nVERSION:2.1\r\nN;ENCODING=QUOTED-PRINTABLE:Nov=C3=A1k;Jan=\r\n",
       "@1 cut N@3=Nov\xC3\xA1k|Jan\n", "a soft line break in the very last line: nothing follows"},
      {"BEGIN:VCARD\r\nVERSION:2.1\r\nFN;QUOTED-PRINTABLE:Jan=\r\nEND:VCARD\r\n",
       "@1 cut FN@3=JanEND:VCARD\n", "a soft line break takes END:VCARD into the value"},
      {"BEGIN:VCARD\r\nVERSION:2.1\r\nFN;QUOTED-PRINTABLE:J=\r\n\r\n an\r\nEND:VCARD\r\n",
       "@1 FN@3=J an\n", "a soft line break onto an empty line, then a fold"},
      {"BEGIN:VCARD\r\nVERSION:3.0\r\nFN;QUOTED-PRINTABLE:J=\r\n an\r\nEND:VCARD\r\n",
       "@1 FN@3=J an\n", "a soft line break keeps the blank a 3.0 fold would drop"},
      {"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Jan\r\n Nov\xC3\xA1k", "@1 cut FN@3=JanNov\xC3\xA1k\n",
       "a fold in the very last line"},
      {"BEGIN:VCARD\nVERSION:3.0\nFN:A\nEND:VCARD\n x\n", "@1 cut FN@3=A\n",
       "a fold onto END:VCARD makes it no end"},
      {"BEGIN:VCARD\nVERSION:2.1\nFN:A\nEND:VCARD\n \n"
       "BEGIN:VCARD\nVERSION:3.0\nFN:B\nEND:VCARD\n\t",
       "@1 FN@3=A\n@6 FN@8=B\n", "a fold of a blank alone onto END:VCARD, in 2.1 and in 3.0"},
      {"BEGIN:VCARD\nVERSION:2.1\nEND:VCARD\nBEGIN:VCARD\nFN:a\n b\nVERSION:2.1\nN:c\n d\n"
       "END:VCARD\n",
       "@1\n@4 FN@5=ab N@8=c d\n",
       "a card's 2.1 holds for its own folds alone, from its VERSION on"},
      {"BEGIN:VCARD\r\rVERSION:3.0\r\n\nFN:a\r b\r\nEND:VCARD", "@1 FN@5=ab\n",
       "CR, LF and CR LF ends mixed, empty lines counted"},
      {"BEGIN:VCARD\nVERSION:2.1\nAGENT:\nBEGIN:VCARD\nAGENT:\nBEGIN:VCARD\nFN:Inner\nEND:VCARD\n"
       "FN:Middle\nEND:VCARD\nFN:Outer\nEND:VCARD\nEND:VCARD\nBEGIN:VCARD\nFN:Next\n"
       "BEGIN:VCARD\nFN:Cut\n",
       "@1 FN@11=Outer\n@14 ended@16 FN@15=Next\n@16 cut FN@17=Cut\n",
       "agents two deep, an END:VCARD outside any card; a BEGIN:VCARD with no AGENT before it "
       "ends the open card"},
      // Files joined by cat where one ends without a line end: nothing passes between cards.
      {"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Doug White\r\nEND:VCARDBEGIN:VCARD\r\nVERSION:3.0\r\n"
       "FN:Greg Dartmouth\r\nBDAY:1960-09-10\r\nEND:VCARD\r\n",
       "@1 FN@3=Doug White\n@4 FN@6=Greg Dartmouth BDAY@7=1960-09-10 1960-9-10\n",
       "END:VCARD and BEGIN:VCARD on one line"},
      {"BEGIN:VCARD\nVERSION:3.0\nFN:A\nend:vcard\xEF\xBB\xBF begin:VCard \nFN:B\nEND:VCARD\n",
       "@1 FN@3=A\n@4 FN@5=B\n", "the second file's BOM between them, any case, blanks"},
      {"BEGIN:VCARD\nVERSION:3.0\nFN:A\nBDAY:1980-01-01\nBEGIN:VCARD\nVERSION:3.0\nFN:B\n"
       "END:VCARD\n",
       "@1 ended@5 FN@3=A BDAY@4=1980-01-01 1980-1-1\n@5 FN@7=B\n",
       "a card with no END:VCARD at all before the next: B takes nothing of A's"},
      {"BEGIN:VCARD\nVERSION:3.0\nFN:A\nBEGIN:VCARD\nBDAY:1980-01-01\nEND:VCARD\n",
       "@1 ended@4 FN@3=A\n@4 BDAY@5=1980-01-01 1980-1-1\n",
       "A takes nothing of the next card's birthday"},
      {"BEGIN:VCARD\nVERSION:2.1\nFN:Boss\nAGENT:\nNOTE:x\nBEGIN:VCARD\nFN:Other\nEND:VCARD\n",
       "@1 ended@6 FN@3=Boss\n@6 FN@7=Other\n",
       "an AGENT only opens the card that follows it at once"},
      {"BEGIN:VCARD\nVERSION:3.0\nFN:A\nEND:VCARDX\nEND:VCARD BEGIN:VCARDS\nEND:VCARD\n",
       "@1 FN@3=A\n", "other text after END:VCARD makes no end"},
      {"BEGIN:VCARD\r\n\xEF\xBB\xBFVERSION:2.1\r\n\xEF\xBB\xBF" "FN:A\r\n \xEF\xBB\xBF" "B\r\n"
       "\xEF\xBB\xBF" "END:VCARD\r\n",
       "@1 FN@3=A \xEF\xBB\xBF" "B\n",
       "a BOM mid-file is dropped at a line's start, but kept where the line goes on a fold"},
      {"FN:Out\nBEGIN:VCARD\nBDAY;CHARSET=KOI8-R:1980-01-01\nBDAY:1990-01-01\nEND:VCARD\nFN:After",
       "@2 BDAY@3=1980-01-01\n", "only the first BDAY, undated when it cannot be read"},
      {"BEGIN:VCARD\nVERSION:2.1\nPHOTO;ENCODING=BASE64:AAAA\n BBBB\n "
       "CCCC\nNOTE;QUOTED-PRINTABLE:x=\n"
       "FN:Swallowed\nFN:Taken\nEND:VCARD\nBEGIN:VCARD\nX-PHOTO:a\n "
       "END:VCARD\nFN:Second\nEND:VCARD\n",
       "@1 FN@8=Taken\n@10 FN@13=Second\n",
       "the folds of a value nothing reads are dropped, yet a soft break at its end still takes "
       "the next line, and a fold still makes END:VCARD no end"},
      {"BEGIN:VCARD\nVERSION:2.1\nN:Jan\nNOTE;ENCODING=QUOTED-PRINTABLE:a=\n==\n\nBDAY:1980-03-22\n"
       "END:VCARD\n",
       "@1 N@3=Jan\n",
       "soft breaks of a value nothing reads onto a line of \"=\" and an empty one: each takes "
       "one, so the last takes BDAY"},
      {"BEGIN:VCARD\r\nVERSION:3.0\r\nPHOTO;ENCODING=b;X-ABCROP-RECTANGLE=ABClipRect_1&0&0\r\n"
       " &1=:AAAA\r\n BBBB=\r\n CCCC\r\nFN:Jan\r\nEND:VCARD\r\n",
       "@1 FN@7=Jan\n", "a value nothing reads whose head is folded before its colon"},
      {"", "", "no text"},
      {"\r\n \r\n\t", "", "blank lines alone"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    // The whole text first: if this fails too, the fault is in the reading itself and not in how
    // the pieces were cut.
    EXPECT_EQ(c.want, Describe(ReadVcards(c.text)));
    for (const size_t size : kPieceSizes) {
      SCOPED_TRACE(PieceTrace(size));
      EXPECT_EQ(c.want, Describe(ReadInPieces(c.text, size)));
    }
  }
}

// Only the opening matters here, so a text that holds a BEGIN:VCARD line and nothing more is
// enough; whether the card goes on or ends is left to ReadsAsVcards.
TEST(IsVcard, TellsCardsFromText) {
  EXPECT_TRUE(IsVcard("BEGIN:VCARD\r\n"));
  EXPECT_TRUE(IsVcard("  \n begin:vcard  \n"));
  EXPECT_FALSE(IsVcard("Jan Novák              01.05.60\n"));
  // Shares "BEGIN:VCA" with a card's first line, so a comparison that stopped early would take a
  // calendar for an address book.
  EXPECT_FALSE(IsVcard("BEGIN:VCALENDAR\r\n"));
  EXPECT_FALSE(IsVcard(""));
  EXPECT_TRUE(IsVcard("\xEF\xBB\xBF \r\n\tBEGIN:VCARD \t"));
  // Leading white space is judged more loosely than trailing: a vertical tab or form feed before
  // BEGIN is skipped, while one after VCARD makes the line something else.
  EXPECT_TRUE(IsVcard("\v\f\nBEGIN:VCARD"));
  EXPECT_FALSE(
      IsVcard("\n\xEF\xBB\xBF"
              "BEGIN:VCARD\r\n"))
      << "a BOM only at the start";
  EXPECT_FALSE(IsVcard("BEGIN:VCARD\v\r\n")) << "only blanks and tabs end the line";
  EXPECT_FALSE(IsVcard("BEGIN:VC")) << "a start cut short";
}

// Most rows come down to one question: is there a CR? With one, a text that opens with a card is
// accepted however broken it is; without one, each line has to belong to a complete card.
TEST(ReadsAsVcards, TakesCardsButNeverAListsExportedText) {
  struct Case {
    const char* text;
    bool want;
    const char* why;
  };
  // Several rows differ in little but the CR. "\v" and LF before a card is refused as a stray
  // line, yet "\v" and CR LF is accepted. In the row ending "x\r\n" the only CR is in the last
  // line, so a stray line found earlier must not fix the answer as false.
  const Case kCases[] = {
      {"BEGIN:VCARD\r\nFN:x\r\nBDAY:1980-03-22\r\nEND:VCARD\r\n", true,
       "CR LF ends, as vCard has them and export never writes them"},
      {"BEGIN:VCARD\r\nFN:cut short", true, "a CR: a card cut short is still one"},
      {"BEGIN:VCARD\nVERSION:3.0\nFN:x\nEND:VCARD\n\nbegin:vcard\nversion:4.0\nend:vcard\n", true,
       "LF ends: cards alone, each with its version"},
      {"BEGIN:VCARD\nVERSION:2.1\nAGENT:\nBEGIN:VCARD\nFN:y\nEND:VCARD\nEND:VCARD\n", true,
       "a card inside a card needs no version of its own"},
      {"   \nBEGIN:VCARD\nFN:x\nEND:VCARD\n", false, "a list's export: no VERSION"},
      {"BEGIN:VCARD\nVERSION:3.0\nEND:VCARD\nJan Novák              01.05.60\n", false,
       "a line outside the cards"},
      {"BEGIN:VCARD\nVERSION:3.0\nFN:x\n", false, "LF ends and a card never ended"},
      {"BEGIN:VCARD\nFN:x\nEND:VCARD\nBEGIN:VCARD\nVERSION:3.0\nEND:VCARD\n", false,
       "one card without its version"},
      {"Jan Novák              01.05.60\r\n", false, "text with CR LF ends"},
      {"BEGIN:VCARD\nVERSION:3.0\nEND:VCARD\n\xEF\xBB\xBF"
       "BEGIN:VCARD\nVERSION:3.0\nEND:VCARD\n",
       true, "LF ends, files joined: a BOM before the second card"},
      {"BEGIN:VCARD\nFN:x\nEND:VCARD\nJan\n\nx\r\n", true,
       "a CR long after a card without its version and a line outside the cards"},
      {"\xEF\xBB\xBF\n \t\nBEGIN:VCARD\nVERSION:3.0\nEND:VCARD\n", true,
       "LF ends: a BOM, then lines of blanks and tabs"},
      {"\n\xEF\xBB\xBF"
       "BEGIN:VCARD\nVERSION:3.0\nEND:VCARD\r\n",
       false, "a BOM after the text's start: it does not open with a card"},
      {"\v\nBEGIN:VCARD\nVERSION:3.0\nEND:VCARD\n", false,
       "LF ends: a vertical tab is white space before the first card, yet a line outside them"},
      {"\v\r\nBEGIN:VCARD\r\n", true, "a vertical tab before the first card, then a CR"},
      {"BEGIN:VCARD\nVERSION:3.0\nEND:VCARD\n x\n", false,
       "LF ends: a fold after the last card is a line outside the cards"},
      {"BEGIN:VCARD\nVERSION:3.0\nBEGIN:VCARD\nEND:VCARD\n", false,
       "LF ends: the outer card of an agent never ended"},
      {"BEGIN:VCARD\nVERSION:3.0\nEND:VCARD", true, "LF ends: the last END:VCARD needs none"},
      {"BEGIN:VCARD\nVERSION:3.0\nEND:VCARDBEGIN:VCARD\nVERSION:4.0\nEND:VCARD\n", true,
       "LF ends: files joined where the first has no line end at its end"},
      {"BEGIN:VCARD\nVERSION:3.0\nBEGIN:VCARD\nVERSION:4.0\nEND:VCARD\n", true,
       "LF ends: a card without its END:VCARD, ended by the next"},
      {"BEGIN:VCARD\nVERSION:3.0\nEND:VCARDBEGIN:VCARD\n", false,
       "LF ends: the second card never ends"},
      {"", false, "no text"},
      {"\r\n\r\n", false, "a CR but no card"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, ReadsAsVcards(c.text));
    for (const size_t size : kPieceSizes) {
      SCOPED_TRACE(PieceTrace(size));
      // Must match the answer for the whole text, also where a piece ends inside BEGIN:VCARD or
      // its BOM.
      EXPECT_EQ(c.want, ShapeInPieces(c.text, size));
    }
  }
}

// Values are given as they stand after the colon, so no card or reader is needed.
TEST(ReadVcardDate, ReadsTheFormsOfBday) {
  struct Case {
    const char* value;
    int year, month, day;  // month 0: no date
    // The year to leave out, if the card names one. The same 1604-03-22 gives year 0 when 1604 is
    // passed here and 1604 when nothing is.
    std::optional<int> omitted;
  };
  // Both month and day are needed, so 1980-03 and --03 give nothing. February 29 depends on the
  // year: 2000 has one, 1900 does not, being divisible by 100 but not by 400, and with no year the
  // day is accepted.
  const Case kCases[] = {
      {"1980-03-22", 1980, 3, 22, {}},
      {"19800322", 1980, 3, 22, {}},
      {"--03-22", 0, 3, 22, {}},
      {"--0322", 0, 3, 22, {}},
      {"1980-03-22T12:00:00Z", 1980, 3, 22, {}},
      {"19800322T120000", 1980, 3, 22, {}},
      {" 1980-03-22 ", 1980, 3, 22, {}},
      {"1980-3-2", 1980, 3, 2, {}},
      {"1604-03-22", 0, 3, 22, 1604},
      {"1604-03-22", 1604, 3, 22, {}},
      {"2000-02-29", 2000, 2, 29, {}},
      {"1900-02-29", 0, 0, 0, {}},
      {"--02-29", 0, 2, 29, {}},
      {"1980-13-01", 0, 0, 0, {}},
      {"1980-04-31", 0, 0, 0, {}},
      {"1980-00-10", 0, 0, 0, {}},
      {"1980-03", 0, 0, 0, {}},
      {"1980", 0, 0, 0, {}},
      {"--03", 0, 0, 0, {}},
      {"---22", 0, 0, 0, {}},
      {"22.03.1980", 0, 0, 0, {}},
      {"", 0, 0, 0, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value);
    const std::optional<VcardDate> date = ReadVcardDate(c.value, c.omitted);
    if (c.month == 0) {
      EXPECT_FALSE(date.has_value());
      // Moves on before the optional is read: for these values there is no date to compare.
      continue;
    }
    // Unlike the ASSERTs in ExpectCards, this one sits in the test body, so a failure ends the
    // whole test and the later values are not tried.
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(c.year, date->year);
    EXPECT_EQ(c.month, date->month);
    EXPECT_EQ(c.day, date->day);
  }
}

}  // namespace
}  // namespace lists
