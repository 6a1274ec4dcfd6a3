/*
 * Checks that a Spool returns exactly the bytes it was given, on both sides of the bound where it
 * moves from memory to a scratch file. Plain bytes are read back through Read, and records through
 * ReadRecords or a RecordReader that the caller advances. Sizes are chosen around kHeldBytes and
 * well past the 64 KiB pieces in which a file is read.
 */
#include "lists/write/spool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lists {
namespace {

// Returning true asks for the next piece. An empty spool never calls the taker, which leaves the
// result empty.
std::string ReadAll(const Spool& spool) {
  std::string bytes;
  spool.Read([&](std::string_view piece) {
    bytes.append(piece);
    return true;
  });
  return bytes;
}

TEST(Spool, GivesBackEveryByteInOrderHeldOrSpilled) {
  const size_t held = Spool::kHeldBytes;
  struct Case {
    std::vector<size_t> writes;
    const char* why;
  };
  // The bound is inclusive: 1048576 bytes stay in memory, while 1048575 + 2 = 1048577 go to the
  // file.
  const Case kCases[] = {
      {{}, "nothing written"},
      {{10, 20}, "small: held"},
      {{held}, "exactly what is held"},
      {{held - 1, 2}, "the write that passes the bound spills what was held before it"},
      {{held + 1}, "one write larger than the bound"},
      {{3, held, 5 * held, 7}, "spilled, then written to more"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    Spool spool;
    std::string want;
    for (size_t size : c.writes) {
      std::string piece(size, '\0');
      // The alphabet runs on across writes: after 10 bytes the next write starts at 'k'. Pieces
      // out of order or written twice therefore show.
      for (size_t i = 0; i < size; ++i) piece[i] = static_cast<char>('a' + (want.size() + i) % 26);
      spool.Write(piece);
      want += piece;
    }
    // Spilling empties held_, so empty() must look at the file as well.
    EXPECT_EQ(want.empty(), spool.empty());
    // A plain comparison keeps megabytes of text out of a failure message.
    EXPECT_TRUE(want == ReadAll(spool)) << "first reading";
    EXPECT_TRUE(want == ReadAll(spool)) << "read again";
  }
}

TEST(Spool, TakesMoreAfterItWasRead) {
  Spool spool;
  const std::string first(Spool::kHeldBytes + 10, 'a');
  spool.Write(first);
  EXPECT_TRUE(first == ReadAll(spool));
  spool.Write("bc");
  EXPECT_TRUE(first + "bc" == ReadAll(spool)) << "written after the end, not over the start";
}

TEST(Spool, StopsWhereTheReaderHasEnough) {
  Spool spool;
  spool.Write(std::string(3 * Spool::kHeldBytes, 'x'));
  size_t pieces = 0;
  spool.Read([&](std::string_view) { return ++pieces < 2; });
  EXPECT_EQ(2u, pieces);
}

TEST(Spool, GivesBackEachRecordWholeWhereverItsPiecesEnd) {
  // Records of every byte, colons and digits among them, across the bound and across the
  // pieces the file is read back in.
  std::vector<std::string> records = {"", "12:34", std::string(1, '\0'), "\r\n"};
  // Only the first colon ends the length, as in "1048583:"; the colons after it are counted as
  // content.
  records.push_back(std::string(Spool::kHeldBytes + 7, ':'));
  for (int i = 0; i < 20000; ++i) records.push_back(std::to_string(i) + ":x");
  Spool spool;
  for (const std::string& record : records) spool.WriteRecord(record);
  std::vector<std::string> got;
  spool.ReadRecords([&](std::string_view record) { got.emplace_back(record); });
  EXPECT_TRUE(records == got);
}

TEST(Spool, ReadsTwoSpoolsSideBySide) {
  // One spilled, one held: each reader keeps its own place.
  Spool spilled;
  Spool held;
  for (int i = 0; i < 100000; ++i) spilled.WriteRecord("s" + std::to_string(i));
  for (int i = 0; i < 3; ++i) held.WriteRecord("h" + std::to_string(i));
  Spool::RecordReader first(spilled);
  Spool::RecordReader second(held);
  std::string a;
  std::string b;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(first.Next(a));
    ASSERT_TRUE(second.Next(b));
    EXPECT_EQ("s" + std::to_string(i), a);
    EXPECT_EQ("h" + std::to_string(i), b);
  }
  EXPECT_FALSE(second.Next(b));
  int rest = 0;
  while (first.Next(a)) ++rest;
  EXPECT_EQ(100000 - 3, rest);
  // Next leaves its argument alone when it returns false, so the last record is still there.
  EXPECT_EQ("s99999", a);
}

}  // namespace
}  // namespace lists
