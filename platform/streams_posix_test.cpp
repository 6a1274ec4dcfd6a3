#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "platform/streams.h"
#include "tests/fixture_dir.h"

namespace platform {
namespace {

TEST(OpenForReading, ReadsAFifoWithoutAWriterAsEmptyInsteadOfWaiting) {
  // A FIFO put where a list was, between the tool's look at the file and its open.
  FixtureDir dir;
  ASSERT_EQ(0, mkfifo(dir.At("fifo").c_str(), 0600));
  std::FILE* file = OpenForReading(dir.At("fifo"));
  ASSERT_NE(nullptr, file);
  char byte = 0;
  EXPECT_EQ(0u, std::fread(&byte, 1, 1, file));
  std::fclose(file);
  EXPECT_EQ(nullptr, OpenForReading(dir.At("missing")));
}

}  // namespace
}  // namespace platform
