/*
 * Turns a per-process seed, stepped once a call, into six characters.
 */
#include "platform/file_tag_windows.h"

#include <windows.h>

namespace platform {

std::string NewFileTag() {
  static ULONGLONG seed = GetTickCount64() ^ (static_cast<ULONGLONG>(GetCurrentProcessId()) << 32);
  seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
  std::string tag(6, ' ');
  for (size_t i = 0; i < tag.size(); ++i) {
    // The shifts run from 16 to 56, as the generator's lowest bits repeat soonest.
    tag[i] = "abcdefghijklmnopqrstuvwxyz0123456789"[(seed >> (8 * i + 16)) % 36];
  }
  return tag;
}

}  // namespace platform
