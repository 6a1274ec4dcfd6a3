/*
 * Checks the exact text of the rows that ShowReminder puts on the screen. Shown points the screen
 * at a memory buffer, runs ShowReminder once, flushes, and returns the bytes as a string for the
 * tests to compare. Most tests keep the name fixed and vary the day offset, or the other way
 * round, and the last one compares ShowReminder with the same row built from single console calls.
 */
#include "reminder/show_reminder.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/console.h"
#include "runtime/report.h"
#include "tests/lists.h"

namespace reminder {
namespace {

// The rows that ShowReminder writes for line, as a UTF-8 screen shows them.
std::string Shown(const std::string& line, int8_t offset, const char* subject,
                  uint16_t width = 80) {
  static char screen[4096];
  runtime::ConsoleToMemory(screen, sizeof screen, width, "UTF-8");
  ShowReminder({reinterpret_cast<const uint8_t*>(line.data()), line.size()}, offset,
               textcal::ShortText(subject));
  // Flushing comes before both the result check and the copy, because a failed write is left in
  // IoResult and the byte count must cover the whole row.
  runtime::ConsoleFlush();
  EXPECT_EQ(0, platform::IoResult());
  return std::string(screen, runtime::ConsoleMemoryUsed());
}

TEST(ShowReminder, PutsNamePhraseAndSubjectInTheirColumns) {
  struct Case { std::string line; const char* want; const char* why; };
  // The phrase starts at column 20 and the subject at column 35. A 9-character name is therefore
  // followed by 10 blanks, and the 8-character phrase by 7.
  const Case kCases[] = {
      {Anniversary("Jan Nov\xA0k", "01.05.60", "24.06.00"),
       "Jan Novák          má zítra       39. narozeniny\n", "a 9-character name"},
      {Anniversary("ABCDEFGHIJKLMNOPQRSTUVW", "01.05.60", "24.06.00"),
       "ABCDEFGHIJKLMNOPQRSmá zítra       39. narozeniny\n", "23 characters: 19 stay"},
      {Anniversary("ABCDEFGHIJKLMNOPQRST", "01.05.60", ""),
       "ABCDEFGHIJKLMNOPQRSmá zítra       39. narozeniny\n", "20 characters: the 20th is covered"},
      {Anniversary("", "01.05.60", "24.06.00"),
       "                   má zítra       39. narozeniny\n", "a blank name"},
      {"Eva", "Eva                má zítra       39. narozeniny\n", "a line shorter than 23"},
      {"Eva\t  ", "Eva○               má zítra       39. narozeniny\n", "a tab stays, shown as its glyph"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, Shown(c.line, 1, "39. narozeniny"));
  }
}

TEST(ShowReminder, SaysWhenInCzech) {
  const char* const kWant[] = {
      "Eva                má dnes        svátek\n",
      "Eva                má zítra       svátek\n",
      "Eva                má pozítří     svátek\n",
      "Eva                má za 3 dny    svátek\n",
      "Eva                má za 4 dny    svátek\n",
      "Eva                má za 5 dní    svátek\n",
      "Eva                má za 6 dní    svátek\n",
      "Eva                má za 7 dní    svátek\n",
  };
  for (int8_t offset = 0; offset <= 7; ++offset) {
    // The offset is also the index into kWant, so the loop ends at its last entry, 7. int{offset}
    // makes the failure message print a number, as a stream shows an int8_t as a character.
    EXPECT_EQ(kWant[offset], Shown("Eva", offset, "sv\xA0tek")) << int{offset};
  }
}

TEST(ShowReminder, SaysWhenForEveryOffsetAWindowMayReach) {
  struct Case { int8_t offset; const char* want; const char* why; };
  // The longest phrase here, for -128, has 14 characters. It fills columns 20 to 33 and leaves one
  // blank before the subject at 35.
  const Case kCases[] = {
      {9, "Eva                má za 9 dní    svátek\n", "the last of one digit"},
      {10, "Eva                má za 10 dní   svátek\n", "the first of two digits"},
      {99, "Eva                má za 99 dní   svátek\n", "the last of two digits"},
      {100, "Eva                má za 100 dní  svátek\n", "the first of three digits"},
      {127, "Eva                má za 127 dní  svátek\n", "the longest window"},
      {-1, "Eva                má za -1 dny   svátek\n", "no hit has it, but a caller may"},
      {-128, "Eva                má za -128 dny svátek\n", "the lowest a caller may give"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, Shown("Eva", c.offset, "sv\xA0tek"));
  }
}

TEST(ShowReminder, GoesOnAsTheScreenDoesWhereTheRowIsNarrow) {
  // On a screen too narrow for the row, the name, the phrase and the subject go where writing
  // each at its column puts them: on to new rows, and a move past the screen's edge ignored.
  static char screen[4096];
  const std::string name = "Bartolom\x88j R\x96\xA7i\x9Fka";
  // The row ends at column 40, so the widths run from wrapping inside the name to room to spare.
  // At width 10 the name takes 10 cells and then 8, the move to column 20 is ignored, and the
  // phrase goes on at column 9 of the second row.
  for (uint16_t width = 1; width <= 50; ++width) {
    runtime::ConsoleToMemory(screen, sizeof screen, width, "UTF-8");
    runtime::ConsoleWrite(reinterpret_cast<const uint8_t*>(name.data()), name.size());
    runtime::ConsoleMoveTo(kPhraseColumn, runtime::ConsoleRow());
    runtime::ConsoleWrite(textcal::ShortText("m\xA0 za 5 dn\xA1"));
    // The row is asked for again because the phrase may have wrapped, and a move to any row but
    // the current one is ignored.
    runtime::ConsoleMoveTo(kSubjectColumn, runtime::ConsoleRow());
    runtime::ConsoleWrite(textcal::ShortText("sv\xA0tek"));
    runtime::ConsoleEndLine();
    runtime::ConsoleFlush();
    // Copied before Shown points the screen at its own buffer, after which ConsoleMemoryUsed
    // counts that one.
    const std::string want(screen, runtime::ConsoleMemoryUsed());
    EXPECT_EQ(want, Shown(name, 5, "sv\xA0tek", width)) << "width " << width;
  }
}

}  // namespace
}  // namespace reminder
