/*
 * Runs the file layer against real files, folders and a FIFO made under a FixtureDir. Failures are
 * judged by two things together, kNoFile from FileOpen and the number from IoResult(). Successes
 * are read through FileRead and FileClose, with IoResult() asked once at the end, so an error from
 * either call shows up there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/io_result.h"
#include "platform/text_file.h"
#include "tests/fixture_dir.h"

namespace platform {
namespace {

TEST(FileOpen, ReportsWhyAListCannotBeOpened) {
  FixtureDir dir;
  dir.Write("list.txt", "x");
  mkdir(dir.At("folder").c_str(), 0755);
  const std::string too_long(5000, 'd');
  struct Case { std::string dir; const char* name; int want; const char* why; };
  const Case kCases[] = {
      {dir.path(), "missing.txt", 2, "missing file"},
      {dir.At("nowhere"), "list.txt", 3, "missing directory"},
      {dir.At("list.txt"), "list.txt", 3, "a file where the directory should be"},
      {dir.path(), "folder", 5, "a directory where the list should be"},
      {too_long, "list.txt", 3, "a path longer than the system takes"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(kNoFile, FileOpen(c.dir.c_str(), c.name));
    EXPECT_EQ(c.want, IoResult());
  }
}

TEST(FileOpen, PutsOneSeparatorBetweenDirectoryAndName) {
  FixtureDir dir;
  dir.Write("list.txt", "abc");
  for (const std::string& path : {dir.path(), dir.path() + "/"}) {
    SCOPED_TRACE(path);
    const FileHandle file = FileOpen(path.c_str(), "list.txt");
    ASSERT_NE(kNoFile, file);
    uint8_t bytes[8];
    // The buffer has room for 8 bytes and the list holds 3, so the first read comes back short and
    // the second returns 0 for the end.
    EXPECT_EQ(3u, FileRead(file, bytes, sizeof bytes));
    EXPECT_EQ(0u, FileRead(file, bytes, sizeof bytes));
    FileClose(file);
    EXPECT_EQ(0, IoResult());
  }
}

TEST(FileOpen, OpensForReadingOnly) {
  FixtureDir dir;
  dir.Write("list.txt", "abc");
  const FileHandle file = FileOpen(dir.path().c_str(), "list.txt");
  ASSERT_NE(kNoFile, file);
  // On POSIX the handle is the descriptor itself, so write() can take it directly.
  EXPECT_EQ(-1, write(file, "x", 1));
  FileClose(file);
  EXPECT_EQ("abc", ReadFileBytes(dir.At("list.txt")));
}

TEST(FileOpen, DoesNotWaitForAFifoWriter) {
  FixtureDir dir;
  // A blocking open for reading would hang here until some writer opened the FIFO. With no writer,
  // the read returns 0, as at the end of a file.
  ASSERT_EQ(0, mkfifo(dir.At("fifo").c_str(), 0600));
  const FileHandle file = FileOpen(dir.path().c_str(), "fifo");
  ASSERT_NE(kNoFile, file);
  uint8_t byte;
  EXPECT_EQ(0u, FileRead(file, &byte, 1));
  FileClose(file);
  EXPECT_EQ(0, IoResult());
}

}  // namespace
}  // namespace platform
