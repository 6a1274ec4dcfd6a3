/*
 * Tests the naming of kept texts with fixed times and paths, so neither files nor the clock play a
 * part. Most entries are made by KeptTextName and read back by KeptTextTime or KeptNameOf, which
 * checks that the two sides agree; literal endings pin down the format itself. A limit of 255
 * bytes is used throughout, and list names of that full length force the cutting.
 */
#include "lists/write/kept_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace lists {
namespace {

const NameLimit kPosix{255, NameUnit::kBytes};
constexpr int64_t kChristmasEve = 1798115712;  // 2026-12-24 12:35:12 UTC

TEST(KeptTextName, NamesTheListAndTheTime) {
  const std::string name = KeptTextName("/home/eva/.pripomen/vyroci.txt", kChristmasEve, 1, kPosix);
  EXPECT_EQ(0u, name.find("vyroci.txt-"));
  // The last 21 characters are "-", the stamp of 16 and ".txt"; the count of 2 below makes them
  // 23.
  EXPECT_EQ("-20261224T123512Z.txt", name.substr(name.size() - 21));
  // A slash would make the name a path into another folder. The list's folder goes into the digest
  // alone.
  EXPECT_EQ(std::string::npos, name.find('/'));
  const std::string second =
      KeptTextName("/home/eva/.pripomen/vyroci.txt", kChristmasEve, 2, kPosix);
  EXPECT_EQ("-20261224T123512Z-2.txt", second.substr(second.size() - 23));
}

TEST(KeptTextTime, FindsOnlyTheListsOwnTexts) {
  const std::string list = "/home/eva/.pripomen/vyroci.txt";
  // The name alone fills the limit of 255, so it has to be cut before the digest and the stamp can
  // fit.
  const std::string longest = "/x/" + std::string(255, 'v');
  struct Case {
    std::string entry;
    std::string path;
    std::optional<int64_t> want;
    const char* why;
  };
  // The entries made here cover the reading of the count, the zero of the time scale, a leap day
  // in a year divisible by 400, and two lists that differ only in their folder and so only in
  // their digest.
  const Case kCases[] = {
      {KeptTextName(list, kChristmasEve, 1, kPosix), list, kChristmasEve, "its own"},
      {KeptTextName(list, kChristmasEve, 3, kPosix), list, kChristmasEve, "a third of one second"},
      {KeptTextName(list, 0, 1, kPosix), list, 0, "at 1970's start"},
      {KeptTextName(list, 951782400, 1, kPosix), list, 951782400, "29 February 2000"},
      {KeptTextName("/home/adam/.pripomen/vyroci.txt", kChristmasEve, 1, kPosix), list,
       std::nullopt, "another folder's list of the same name"},
      {KeptTextName(longest, kChristmasEve, 1, kPosix), longest, kChristmasEve,
       "a list of the longest name"},
      {"vyroci.txt", list, std::nullopt, "any other file"},
      {KeptTextName(list, kChristmasEve, 1, kPosix) + "~", list, std::nullopt,
       "an editor's backup of one"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_LE(c.entry.size(), 255u);
    EXPECT_EQ(c.want, KeptTextTime(c.entry, c.path, kPosix));
  }
}

// A file an editor left keeps its own name at the end, so that the editor still knows it; where
// the whole would be too long, its start goes, never its end.
TEST(KeptNameOf, KeepsTheEditorsNameOfAFileItLeft) {
  const std::string list = "/home/eva/.pripomen/vyroci.txt";
  const std::string longest = "/x/" + std::string(255, 'v');
  const std::string long_swap = "." + std::string(200, 'v') + ".swp";
  const std::string swap = KeptTextName(list, kChristmasEve, 2, kPosix, ".vyroci.txt.swp");
  // 35 characters: "-" and the stamp make 17, "-2" 2, "_" 1 and ".vyroci.txt.swp" 15.
  EXPECT_EQ("-20261224T123512Z-2_.vyroci.txt.swp", swap.substr(swap.size() - 35));
  struct Case {
    std::string entry;
    std::optional<KeptName> want;
    const char* why;
  };
  // In the last case, 44 characters are the name up to the end of its stamp: 10 for "vyroci.txt",
  // 18 for the digest with its dashes and 16 for the stamp. The "_" put after them then has no
  // name behind it.
  const Case kCases[] = {
      {swap, KeptName{kChristmasEve, ".vyroci.txt.swp"}, "vim's swap file, the second that second"},
      {KeptTextName(list, kChristmasEve, 1, kPosix), KeptName{kChristmasEve, ""}, "the text itself"},
      {KeptTextName(list, kChristmasEve, 1, kPosix, "vyroci.txt.save"),
       KeptName{kChristmasEve, "vyroci.txt.save"}, "nano's"},
      {KeptTextName(list, kChristmasEve, 1, kPosix, "_x_"), KeptName{kChristmasEve, "_x_"},
       "a name with the separator in it"},
      {KeptTextName(list, kChristmasEve, 1, kPosix, "x").substr(0, 48 - 4) + "_", std::nullopt,
       "no name after the separator"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, KeptNameOf(c.entry, list, kPosix));
  }
  // KeptNameOf accepts this same entry above; KeptTextTime refuses it because its editor_file is
  // not empty.
  EXPECT_EQ(std::nullopt, KeptTextTime(swap, list, kPosix)) << "no text of the list's own";
  const std::string cut = KeptTextName(longest, kChristmasEve, 1, kPosix, long_swap);
  // The editor's name of 205 bytes is cut just far enough for the whole to fill the limit exactly.
  EXPECT_EQ(255u, cut.size());
  EXPECT_EQ("vvv.swp", cut.substr(cut.size() - 7)) << "the end is kept";
  const std::optional<KeptName> read = KeptNameOf(cut, longest, kPosix);
  ASSERT_TRUE(read.has_value());
  // Compares with as many bytes from the end of long_swap as were read back, so the test does not
  // depend on how many fitted.
  EXPECT_EQ(long_swap.substr(long_swap.size() - read->editor_file.size()), read->editor_file);
}

TEST(UtcText, ShowsTheMinute) {
  EXPECT_EQ("2026-12-24 12:35 UTC", UtcText(kChristmasEve));
  EXPECT_EQ("1970-01-01 00:00 UTC", UtcText(0));
  // This is the last second of the leap day: the 59 seconds are dropped, not rounded up into 1
  // March.
  EXPECT_EQ("2000-02-29 23:59 UTC", UtcText(951868799));
}

}  // namespace
}  // namespace lists
