/*
 * Tests checking a list from its file or text through to the printed finding. The shipped examples
 * must give no findings, findings must come in the order of their lines, the kind of a list must
 * follow from its file name, and a formatted finding must show control characters as visible text.
 */
#include "lists/check.h"

#include <gtest/gtest.h>

#include <string>

#include "lists/check_test_support.h"

namespace lists {
namespace {

TEST(CheckList, FindsNothingInTheShippedLists) {
  // PRIPOMEN_SOURCE_DIR has to be a string literal, as it is joined to "/examples/" when compiled.
  const std::string examples = PRIPOMEN_SOURCE_DIR "/examples/";
  EXPECT_TRUE(CheckList(examples + "vyroci.txt", ListKind::kAnniversaries, "vyroci.txt").empty());
  EXPECT_TRUE(CheckList(examples + "svatky.txt", ListKind::kNameDays, "svatky.txt").empty());
}

TEST(CheckList, PutsTheFindingsInTheOrderOfTheirLines) {
  // The whole-text finding on line 2 is made after the line findings; it still comes between
  // those of lines 1 and 3.
  ExpectFindings({{1, "birth date \"32.13\": there is no month 13; never shown"},
                  {2, "a Ctrl-Z ends the list here: pripomen never reads the line of text after "
                      "it"},
                  {2, "birth date \"45.05\": May has no day 45; never shown"}},
                 Check(DosText({Anniversary("A", "32.13.80", "")}) +
                           Anniversary("B", "45.05.60", "") + "\x1A" + "x\r\n",
                       ListKind::kAnniversaries));
}

TEST(KindOfList, NamesTheNameDayListByItsFileNameAlone) {
  struct Case {
    const char* path;
    ListKind want;
    const char* why;
  };
  // The last part of the path has to be the whole name: "svatky.txt.bak" does not count, nor does
  // a folder called svatky.txt. What is not the name-day list is taken for an anniversary list.
  const Case kCases[] = {
      {"svatky.txt", ListKind::kNameDays, "the name-day list"},
      {"dir/svatky.txt", ListKind::kNameDays, "in a folder"},
      {"vyroci.txt", ListKind::kAnniversaries, "the anniversary list"},
      {"svatky.txt.bak", ListKind::kAnniversaries, "a copy under another name"},
      {"svatky.txt/vyroci.txt", ListKind::kAnniversaries, "a folder of that name"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, KindOfList(c.path));
  }
}

TEST(FormatFinding, NamesTheListAndLineAndLetsNoControlThrough) {
  EXPECT_EQ("vyroci.txt:3: the day is missing",
            FormatFinding("vyroci.txt", {3, "the day is missing"}));
  // The literal is split after \x1b because b is a hexadecimal digit and would otherwise be read
  // as part of the escape. Both the list's name and the message are made printable.
  EXPECT_EQ("a<U+001B>b:1: x<U+001B>[1m", FormatFinding("a\x1b" "b", {1, "x\x1b[1m"}));
}

}  // namespace
}  // namespace lists
