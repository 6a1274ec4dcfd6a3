/*
 * Holds kKamenickyGlyph against data/kamenicky.tsv in the source tree, then checks that no byte
 * was left out.
 */
#include "textcal/kamenicky.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace textcal {
namespace {

TEST(KamenickyGlyph, MatchesTheCodePageTable) {
  std::ifstream table(PRIPOMEN_SOURCE_DIR "/data/kamenicky.tsv");
  ASSERT_TRUE(table) << "data/kamenicky.tsv";
  bool listed[256] = {};
  std::string line;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string byte_text, code_text;
    fields >> byte_text >> code_text;
    const unsigned long byte = std::stoul(byte_text, nullptr, 16);
    // Stops the test here, because byte indexes both arrays below.
    ASSERT_LT(byte, 256u) << line;
    // The code's first two characters are a prefix; the rest is read as hexadecimal.
    EXPECT_EQ(std::stoul(code_text.substr(2), nullptr, 16), kKamenickyGlyph[byte]) << line;
    listed[byte] = true;
  }
  for (unsigned byte = 0; byte < 256; ++byte) {
    // Printable ASCII may be absent from the file, as it must map to itself; 0x7F and the control
    // bytes need a row.
    if (byte >= 0x20 && byte < 0x7F) {
      EXPECT_EQ(byte, kKamenickyGlyph[byte]) << "ASCII " << byte;
    } else {
      EXPECT_TRUE(listed[byte]) << "byte " << byte << " missing from the table";
    }
  }
}

}  // namespace
}  // namespace textcal
