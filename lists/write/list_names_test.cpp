/*
 * Checks how names are measured, cut, made and recognised, without touching a file. Each test
 * walks a table whose rows carry a reason, and SCOPED_TRACE adds that reason to a failure, so the
 * row can be found. Temporary names are also sent round: made from a list's name, then given to
 * LeftoverMaker, which must find the same kind and process number.
 */
#include "lists/write/list_names.h"

#include <gtest/gtest.h>

#include <string>

namespace lists {
namespace {

// Limits written out by hand, so that both units are tested on whichever system runs the tests.
const NameLimit kPosix{255, NameUnit::kBytes};
const NameLimit kWindows{255, NameUnit::kUtf16};

TEST(NameLength, CountsBytesOrUtf16Units) {
  struct Case {
    std::string name;
    size_t bytes;
    size_t units;
    const char* why;
  };
  // The literal "a\xFF" "b" is in two parts because a hex escape swallows every hex digit after
  // it: "\xFFb" would be one escape. In the Czech row three of the ten letters take two bytes,
  // hence 13 and 10.
  const Case kCases[] = {
      {"vyroci.txt", 10, 10, "ASCII: one each"},
      {"v\u00FDro\u010D\u00ED.txt", 13, 10, "Czech letters: two bytes, one unit"},
      {"\U0001F382.txt", 8, 6, "past U+FFFF: four bytes, a surrogate pair"},
      {"a\xFF"
       "b",
       3, 3, "a byte that is no UTF-8 counts one"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.bytes, NameLength(c.name, NameUnit::kBytes));
    EXPECT_EQ(c.units, NameLength(c.name, NameUnit::kUtf16));
  }
}

TEST(CutName, NeverSplitsACharacter) {
  struct Case {
    std::string name;
    size_t most;
    NameUnit unit;
    std::string want;
    const char* why;
  };
  // In the surrogate row "a" takes one unit and the next character two: 1 + 2 is over 2, so the
  // cut falls after "a" and one unit of room stays unused.
  const Case kCases[] = {
      {"abcdef", 3, NameUnit::kBytes, "abc", "plain cut"},
      {"ab\u010D", 3, NameUnit::kBytes, "ab",
       "a two-byte letter that would pass the limit goes whole"},
      {"ab\u010D", 3, NameUnit::kUtf16, "ab\u010D", "the same letter is one unit on Windows"},
      {"a\U0001F382", 2, NameUnit::kUtf16, "a", "a surrogate pair is never split"},
      {"abc", 10, NameUnit::kBytes, "abc", "short enough as it is"},
      {"abc", 0, NameUnit::kBytes, "", "no room at all"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, CutName(c.name, c.most, c.unit));
  }
}

TEST(BackupName, FitsTheLimitKeepingTheExtension) {
  const std::string long_stem(251, 'a');  // with ".txt": 255, the longest name there is
  struct Case {
    std::string name;
    NameLimit limit;
    std::string want;
    const char* why;
  };
  std::string czech;
  // 200 letters of two bytes: 400 bytes but 200 units, so with ".txt" and "~" the name is 205
  // units long, within 255.
  for (int i = 0; i < 200; ++i) czech += "\u010D";
  const Case kCases[] = {
      {czech + ".txt", kWindows, czech + ".txt~",
       "400 bytes, but on Windows 204 units: room enough"},
      {"vyroci.txt", kPosix, "vyroci.txt~", "room enough: LIST~"},
      {std::string(254, 'a'), kPosix, std::string(254, 'a') + "~", "exactly at the limit"},
      {long_stem + ".txt", kPosix, std::string(250, 'a') + ".txt~",
       "cut before the extension, which stays"},
      {std::string(255, 'a'), kPosix, std::string(254, 'a') + "~", "no extension: cut at the end"},
      {"." + std::string(254, 'a'), kPosix, "." + std::string(253, 'a') + "~",
       "a leading dot is no extension"},
      {"a." + std::string(253, 'x'), kPosix, "a." + std::string(252, 'x') + "~",
       "an extension that leaves no stem is cut itself"},
      {std::string(126, 'a') + "\u010D\u010D.txt", kPosix,
       std::string(126, 'a') + "\u010D\u010D.txt~", "Czech letters count their bytes"},
      {std::string(125, '\xC4') + ".txt", NameLimit{128, NameUnit::kBytes},
       std::string(123, '\xC4') + ".txt~", "bytes that are no UTF-8 count one each"},
      {std::string(250, 'a') + "\u010D.txt", kWindows, std::string(250, 'a') + ".txt~",
       "the letter at the cut goes whole"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const std::string backup = BackupName(c.name, c.limit);
    EXPECT_EQ(c.want, backup);
    // Checked apart from the expected text, so a row with a wrong expectation cannot let an
    // overlong name pass.
    EXPECT_LE(NameLength(backup, c.limit.unit), c.limit.most);
  }
}

TEST(TemporaryNames, FitTheLimitAndTellTheirMaker) {
  const std::string kLongest(255, 'v');
  struct Case {
    std::string list;
    const char* why;
  };
  const Case kCases[] = {
      {"vyroci.txt", "an ordinary name"},
      {kLongest, "the longest name a list can have"},
      {std::string(120, 'a') + "\u010D\u010D\u010D\u010D\u010D\u010D.txt",
       "letters of two bytes at the cut"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    // The largest 32-bit number, ten digits long. For the longest list name the parts add up to 1
    // + 223 + 1 + 10 + 1 + 6 = 242 bytes.
    const std::string fresh = NewListName(c.list, 4294967295u, "Ab3xYz", kPosix);
    const std::string old = OldListName(c.list, 123, 7, kPosix);
    // The lock's name holds no process number, so it gives up only 5 bytes: 250 + 5 is exactly 255
    // for the longest list.
    const std::string lock = LockName(c.list, kPosix);
    EXPECT_LE(fresh.size(), 255u);
    EXPECT_LE(old.size(), 255u);
    EXPECT_LE(lock.size(), 255u);
    EXPECT_EQ(".lock", lock.substr(lock.size() - 5));
    // LeftoverMaker gets the list's full name and cuts it itself, as it would when looking through
    // a folder.
    const auto fresh_maker = LeftoverMaker(fresh, c.list, kPosix);
    // An assertion rather than an expectation, because the next lines read through the optional.
    ASSERT_TRUE(fresh_maker);
    EXPECT_EQ(Leftover::kNewList, fresh_maker->kind);
    EXPECT_EQ(4294967295u, fresh_maker->pid);
    const auto old_maker = LeftoverMaker(old, c.list, kPosix);
    ASSERT_TRUE(old_maker);
    EXPECT_EQ(Leftover::kOldList, old_maker->kind);
    EXPECT_EQ(123u, old_maker->pid);
  }
  // The spelling itself is pinned here: the round trip above would still pass if makers and reader
  // changed together.
  EXPECT_EQ(".vyroci.txt.42.Ab3xYz", NewListName("vyroci.txt", 42, "Ab3xYz", kPosix));
  EXPECT_EQ(".vyroci.txt~.42.0", OldListName("vyroci.txt", 42, 0, kPosix));
  EXPECT_EQ("vyroci.txt.lock", LockName("vyroci.txt", kPosix));
}

TEST(LeftoverMaker, TellsOnlyTheListsOwnTemporaryFiles) {
  struct Case {
    const char* entry;
    bool leftover;
    const char* why;
  };
  // The refused rows fail at different steps. "vyroci.txt" lacks the leading dot,
  // ".vyroci.txt2.42.Ab3xYz" goes on with "2" where "." or "~." must follow, ".vyroci.txt.Ab3xYz"
  // has no second dot to end a process number, and ".vyroci.txt.lock.x" falls through to the
  // new-list form, where "lock" is no number.
  const Case kCases[] = {
      {".vyroci.txt.42.Ab3xYz", true, "a new list of process 42"},
      {".vyroci.txt~.42.3", true, "an old list on its way to vyroci.txt~"},
      {"vyroci.txt", false, "the list itself"},
      {"vyroci.txt~", false, "its backup"},
      {"vyroci.txt.lock", false, "its lock"},
      {".vyroci.txt.lock.42", true, "its lock as process 42 made it, before it was in place"},
      {".vyroci.txt.lock.x", false, "a lock's maker that is no number"},
      {".vyroci.txt.Ab3xYz", false, "an older build's name, without a maker"},
      {".vyroci.txt.42.Ab3", false, "a tag of another length"},
      {".vyroci.txt.4x2.Ab3xYz", false, "a process number that is no number"},
      {".vyroci.txt~.42.x", false, "an attempt that is no number"},
      {".vyroci.txt2.42.Ab3xYz", false, "another list's"},
      {".svatky.txt.42.Ab3xYz", false, "the other list's"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    // Only whether a maker is found; its kind and number are checked in TemporaryNames.
    EXPECT_EQ(c.leftover, LeftoverMaker(c.entry, "vyroci.txt", kPosix).has_value());
  }
}

TEST(ShortForMessage, CutsAtSixtyCharacters) {
  const std::string sixty(60, 'x');
  struct Case {
    std::string text;
    std::string want;
    const char* why;
  };
  // The rows that start with 59 letters put the character under test in 60th place: it must be
  // kept whole, and the one after it dropped.
  const Case kCases[] = {
      {sixty, sixty, "sixty: as it is"},
      {sixty + "y", sixty + "\u2026", "sixty-one: cut, and told so"},
      {std::string(70, 'a') + "\u010D", std::string(60, 'a') + "\u2026", "longer still"},
      {std::string(59, 'a') + "\u010D\u010D", std::string(59, 'a') + "\u010D\u2026",
       "a two-byte letter is one character"},
      {std::string(59, 'a') + "\U0001F382\U0001F382", std::string(59, 'a') + "\U0001F382\u2026",
       "so is one past U+FFFF"},
      {std::string(59, 'a') + "\xFF\xFE", std::string(59, 'a') + "\xFF\u2026",
       "a byte that is no UTF-8 is one"},
      {"", "", "nothing"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, ShortForMessage(c.text));
  }
  // A name of 50 MB gives a line, not 50 MB.
  EXPECT_EQ(60u + std::string("\u2026").size(), ShortForMessage(std::string(50 << 20, 'n')).size());
}

}  // namespace
}  // namespace lists
