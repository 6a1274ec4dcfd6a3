#include <windows.h>

#include <string>

#include "platform/list_lock.h"
#include "platform/wide_text_windows.h"
#include "platform/write_windows.h"

namespace platform {

namespace {

constexpr int kTries = 100;
constexpr DWORD kPauseMs = 20;

uint64_t ReadOwner(HANDLE file) {
  char text[32];
  DWORD count = 0;
  if (!ReadFile(file, text, sizeof text, &count, nullptr)) return 0;
  uint64_t pid = 0;
  for (DWORD i = 0; i < count && text[i] >= '0' && text[i] <= '9'; ++i) {
    pid = pid * 10 + static_cast<uint64_t>(text[i] - '0');
  }
  return pid;
}

}  // namespace

// NTFS, FAT's long names and exFAT all take 255 UTF-16 units; asking the volume costs a
// warning from Wine for every drive it maps.
NameRoom NameRoomIn(const std::string&) {
  NameRoom room;
  room.utf16 = true;
  return room;
}

uint64_t CurrentProcess() { return GetCurrentProcessId(); }

bool ProcessEnded(uint64_t pid) {
  if (pid == 0 || pid > 0xFFFFFFFFu) return true;
  const HANDLE process =
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
  DWORD status = 0;
  const bool ended = GetExitCodeProcess(process, &status) && status != STILL_ACTIVE;
  CloseHandle(process);
  return ended;
}

ListLock::State ListLock::Take(const std::string& path) {
  Release();
  path_ = path;
  owner_ = 0;
  error_.clear();
  const std::wstring wide = WideText(path);
  for (int attempt = 0; attempt < kTries; ++attempt) {
    // Others may read it, to learn who holds it, but not write it or delete it; it goes when
    // its handle closes, which the system does when the holder ends, killed or not.
    const HANDLE made = CreateFileW(wide.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ,
                                    nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (made != INVALID_HANDLE_VALUE) {
      const std::string number = std::to_string(CurrentProcess()) + "\r\n";
      if (const DWORD error = WriteFully(made, number.data(), number.size())) {
        CloseHandle(made);
        error_.assign(static_cast<int>(error), std::system_category());
        return State::kFailed;
      }
      FlushFileBuffers(made);
      handle_ = reinterpret_cast<intptr_t>(made);
      return State::kHeld;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED) {
      Sleep(kPauseMs);  // a lock on its way out: deleted, its last reader not yet gone
      continue;
    }
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
      error_.assign(static_cast<int>(error), std::system_category());
      return State::kFailed;
    }
    // A lock nobody holds open (left by a power loss) can be opened to be deleted: it goes.
    const HANDLE stale = CreateFileW(wide.c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (stale != INVALID_HANDLE_VALUE) {
      CloseHandle(stale);
      continue;
    }
    if (GetLastError() != ERROR_SHARING_VIOLATION) {
      Sleep(kPauseMs);
      continue;
    }
    const HANDLE held =
        CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) {
      Sleep(kPauseMs);
      continue;
    }
    // Its number comes a moment after it was made.
    for (int read = 0; read < 50 && (owner_ = ReadOwner(held)) == 0; ++read) {
      Sleep(kPauseMs);
      SetFilePointer(held, 0, nullptr, FILE_BEGIN);
    }
    CloseHandle(held);
    return State::kBusy;
  }
  return State::kBusy;
}

void ListLock::Release() {
  if (handle_ == kNone) return;
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kNone;
}

}  // namespace platform
