#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "lists/write/list_lock.h"
#include "tests/fixture_dir.h"

namespace lists {
namespace {

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The file as another writer reads it: sharing every access its holder has.
std::string ReadShared(const std::string& path) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<cannot be opened>";
  char bytes[64];
  DWORD count = 0;
  const BOOL read = ReadFile(file, bytes, sizeof bytes, &count, nullptr);
  CloseHandle(file);
  return read ? std::string(bytes, count) : "<cannot be read>";
}

TEST(ListLock, HoldsItsNumberForOthersToReadAndGoesWithItsHandle) {
  FixtureDir dir;
  const std::string lock = dir.At("vyroci.txt.lock");
  {
    ListLock held;
    ASSERT_EQ(ListLock::State::kHeld, held.Take(lock, lock + ".making", 0644));
    // Read while it is held, as another writer reads it.
    EXPECT_EQ(std::to_string(GetCurrentProcessId()) + "\n", ReadShared(lock));
    ListLock second;
    // Another process's taker makes it under a name of its own.
    EXPECT_EQ(ListLock::State::kBusy, second.Take(lock, lock + ".making2", 0644));
    EXPECT_EQ(static_cast<uint64_t>(GetCurrentProcessId()), second.owner());
  }
  EXPECT_FALSE(Exists(lock)) << "gone with its holder";
  // Windows removes a name of a file still open once its last handle goes.
  EXPECT_FALSE(Exists(lock + ".making"));
  EXPECT_FALSE(Exists(lock + ".making2"));
  // One that no process holds open, as a power loss leaves it, is taken over.
  dir.Write("vyroci.txt.lock", "4242\r\n");
  ListLock taker;
  EXPECT_EQ(ListLock::State::kHeld, taker.Take(lock, lock + ".making", 0644));
  EXPECT_EQ(std::to_string(GetCurrentProcessId()) + "\n", ReadShared(lock));
}

}  // namespace
}  // namespace lists
