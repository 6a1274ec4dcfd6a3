/*
 * Pins the digest to known FNV-1a values, then checks the properties its users rely on: the result
 * does not depend on how the bytes were cut into pieces, and a single changed byte shows.
 * SameContent is tested on hand-made stamps, without any file.
 */
#include "text/content_digest.h"

#include <gtest/gtest.h>

#include <string>

namespace text {
namespace {

uint64_t DigestOf(const std::string& bytes) {
  ContentDigest digest;
  digest.Add(bytes);
  return digest.value();
}

TEST(ContentDigest, IsFnv1a64) {
  // The published values of FNV-1a over 64 bits.
  EXPECT_EQ(0xCBF29CE484222325ULL, DigestOf(""));
  // One step by hand: "a" is 0x61, which turns the low byte of the start value, 0x25, into 0x44
  // before the multiplication.
  EXPECT_EQ(0xAF63DC4C8601EC8CULL, DigestOf("a"));
  EXPECT_EQ(0x85944171F73967E8ULL, DigestOf("foobar"));
}

TEST(ContentDigest, SameForAnySplitAndCountsBytes) {
  const std::string list = "Jan Nov\xA0k              25.12.1987 24.06.00\r\n";
  // Up to and including the size, so the first and the last split each add an empty piece, which
  // must change nothing.
  for (size_t split = 0; split <= list.size(); ++split) {
    ContentDigest digest;
    digest.Add(list.substr(0, split));
    digest.Add(list.substr(split));
    EXPECT_EQ(DigestOf(list), digest.value());
    EXPECT_EQ(list.size(), digest.size());
  }
}

TEST(SameContent, ComparesBytesNotTimes) {
  // The cases below each differ from this stamp in one respect, except the removed file, whose
  // fields are all zero.
  const ReadStamp read{true, 45, 0x1234, 1000};
  struct Case {
    ReadStamp later;
    bool same;
    const char* why;
  };
  const Case kCases[] = {
      {{true, 45, 0x1234, 1000}, true, "untouched"},
      {{true, 45, 0x1234, 2000}, true, "written again with the same bytes: nothing lost"},
      {{true, 46, 0x1234, 1000}, false, "another size"},
      {{true, 45, 0x9999, 1000}, false, "other bytes"},
      {{false, 0, 0, 0}, false, "removed meanwhile"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.same, SameContent(read, c.later));
  }
  // Default stamps have exists false, which stands for a file that was not there.
  EXPECT_TRUE(SameContent(ReadStamp{}, ReadStamp{})) << "still missing";
  EXPECT_FALSE(SameContent(ReadStamp{}, read)) << "made meanwhile";
}

TEST(ContentDigest, EveryChangedByteChangesIt) {
  const std::string list(64, 'x');
  const uint64_t original = DigestOf(list);
  for (size_t at = 0; at < list.size(); ++at) {
    for (int byte = 0; byte < 256; ++byte) {
      // Writing the same byte back changes nothing, so the digest would rightly be equal.
      if (byte == 'x') continue;
      std::string changed = list;
      changed[at] = static_cast<char>(byte);
      // The size stays 64 throughout, so the digest alone has to tell the texts apart, in 64 * 255
      // = 16320 variants.
      ASSERT_NE(original, DigestOf(changed)) << at << " " << byte;
    }
  }
}

}  // namespace
}  // namespace text
