#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/list_lock.h"
#include "tests/fixture_dir.h"

namespace platform {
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
    ASSERT_EQ(ListLock::State::kHeld, held.Take(lock));
    // Read while it is held, as another writer reads it.
    EXPECT_EQ(std::to_string(GetCurrentProcessId()) + "\r\n", ReadShared(lock));
    EXPECT_FALSE(DeleteFileA(lock.c_str())) << "nobody else may delete it";
    ListLock second;
    EXPECT_EQ(ListLock::State::kBusy, second.Take(lock));
    EXPECT_EQ(static_cast<uint64_t>(GetCurrentProcessId()), second.owner());
  }
  EXPECT_FALSE(Exists(lock)) << "gone with its holder's handle";
  // One that no process holds open, as a power loss leaves it, is taken over.
  dir.Write("vyroci.txt.lock", "4242\r\n");
  ListLock taker;
  EXPECT_EQ(ListLock::State::kHeld, taker.Take(lock));
  EXPECT_EQ(std::to_string(GetCurrentProcessId()) + "\r\n", ReadShared(lock));
}

}  // namespace
}  // namespace platform
