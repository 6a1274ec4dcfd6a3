/*
 * Does the same work through Win32 calls, with access lists and share modes in place of permission
 * bits and descriptors. MakeIn and OpenMade keep a folder handle that does not share deletion, and
 * the other methods rely on it: they build full paths from path_, which keeps leading to that
 * folder while the handle is open. Files are opened as HANDLEs and pass through Stream, which
 * turns them into C streams. Failures are Win32 codes in the system category.
 */
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <sddl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/file_tag_windows.h"
#include "platform/private_dir.h"
#include "platform/wide_text_windows.h"

namespace platform {

namespace {

std::error_code Error(DWORD error) { return {static_cast<int>(error), std::system_category()}; }

// Access for this user alone, not taken from the folder above.
std::wstring OwnerOnlyRules() {
  // The result is a security descriptor in text form, or an empty string on failure, which callers
  // must treat as an error and not as a descriptor without rules.
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return L"";
  DWORD size = 0;
  // This call is meant to fail: with no buffer it only reports the size needed, which depends on
  // the length of the user's SID.
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<unsigned char> buffer(size);
  std::wstring rules;
  LPWSTR sid = nullptr;
  if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
      ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid)) {
    // P blocks entries inherited from above, OICI passes this one on to files and folders made
    // inside, and FA is full access. For the SID S-1-5-18 the text is "D:P(A;OICI;FA;;;S-1-5-18)".
    rules = L"D:P(A;OICI;FA;;;" + std::wstring(sid) + L")";
    LocalFree(sid);
  }
  CloseHandle(token);
  return rules;
}

// Takes over file in every case, so callers never close it afterwards. The C runtime reports its
// failures through errno, not GetLastError, so a fixed Win32 code stands for them.
std::FILE* Stream(HANDLE file, int flags, const char* mode, std::error_code& error) {
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), flags | _O_BINARY);
  if (fd < 0) {
    error = Error(ERROR_TOO_MANY_OPEN_FILES);
    CloseHandle(file);
    return nullptr;
  }
  std::FILE* stream = _fdopen(fd, mode);
  if (stream == nullptr) {
    error = Error(ERROR_TOO_MANY_OPEN_FILES);
    // The descriptor owns the HANDLE by now, and _close closes both; a CloseHandle as well would
    // close it twice.
    _close(fd);
  }
  return stream;
}

}  // namespace

std::error_code OwnFolder::MakeIn(const std::string& parent, const std::string& prefix) {
  Close();
  const std::wstring rules = OwnerOnlyRules();
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (rules.empty() || !ConvertStringSecurityDescriptorToSecurityDescriptorW(
                           rules.c_str(), SDDL_REVISION_1, &descriptor, nullptr)) {
    return Error(GetLastError());
  }
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  std::error_code error = Error(ERROR_FILE_EXISTS);
  // Only a name already taken leads to another try with a new tag; other failures end the loop at
  // once.
  for (int attempt = 0; attempt < 100; ++attempt) {
    // A parent such as "C:\" already ends in a separator, and a second one is not added.
    const bool ends = !parent.empty() && (parent.back() == '\\' || parent.back() == '/');
    const std::wstring folder = WideText(parent + (ends ? "" : "\\") + prefix + NewFileTag());
    if (!CreateDirectoryW(folder.c_str(), &attributes)) {
      error = Error(GetLastError());
      if (GetLastError() == ERROR_ALREADY_EXISTS) continue;
      break;
    }
    // Held open without sharing its deletion: nobody can rename or remove it meanwhile.
    const HANDLE held = CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (held == INVALID_HANDLE_VALUE) {
      error = Error(GetLastError());
      // A folder that could not be held is not kept, so a failed call leaves path_ and handle_ as
      // Close left them.
      RemoveDirectoryW(folder.c_str());
      break;
    }
    path_ = Utf8Text(folder);
    handle_ = reinterpret_cast<intptr_t>(held);
    error.clear();
    break;
  }
  LocalFree(descriptor);
  return error;
}

std::error_code OwnFolder::OpenMade(const std::string& path) {
  Close();
  const std::wstring folder = WideText(path);
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return Error(GetLastError());
  // Junctions are reparse points as well as symbolic links, so both are refused here.
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
      (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return Error(ERROR_ACCESS_DENIED);
  }
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder at all.
  // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, not its target, should one have taken the
  // name since the attributes were read. Deletion is not shared, as in MakeIn.
  const HANDLE held =
      CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (held == INVALID_HANDLE_VALUE) return Error(GetLastError());
  path_ = path;
  handle_ = reinterpret_cast<intptr_t>(held);
  return {};
}

std::string OwnFolder::PathOf(const std::string& name) const { return path_ + "\\" + name; }

// Held open, it cannot have been renamed or removed.
bool OwnFolder::StillAtPath() const { return handle_ != -1; }

std::vector<std::string> OwnFolder::Names() const {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  // The search goes by path, with "*" matching every entry, "." and ".." included. If it cannot
  // start, the list is empty, just as for an empty folder.
  const HANDLE search = FindFirstFileW(WideText(PathOf("*")).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(Utf8Text(name));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

void OwnFolder::RemoveName(const std::string& name) {
  const std::wstring path = WideText(PathOf(name));
  // DeleteFileW refuses folders, so a failure leads to a try as a folder, which succeeds only on
  // an empty one. Neither failure is reported.
  if (!DeleteFileW(path.c_str())) RemoveDirectoryW(path.c_str());
}

void OwnFolder::RemoveFolder() {
  if (handle_ == -1) return;
  Close();  // a folder held open is not removed
  // Close leaves path_ as it was, so the name is still known here. A folder with anything in it
  // stays.
  RemoveDirectoryW(WideText(path_).c_str());
}

std::FILE* OwnFolder::Create(const std::string& name, std::error_code& error) {
  // No descriptor is given, so the file takes its access from the folder: in one made by MakeIn,
  // the inherited entry for this user. CREATE_NEW fails where the name exists, and others may open
  // the file only to read while it is being written.
  const HANDLE file = CreateFileW(WideText(PathOf(name)).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                  nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = Error(GetLastError());
    return nullptr;
  }
  return Stream(file, 0, "wb", error);
}

OwnFolder::Found OwnFolder::Open(const std::string& name) {
  Found found;
  const std::wstring path = WideText(PathOf(name));
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    found.error = Error(GetLastError());
    return found;
  }
  found.link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  found.regular = !found.link && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  // Only this user may make anything in the folder.
  found.mine = true;
  // A link or a folder comes back with neither file nor error; link and regular tell which it was.
  if (!found.regular) return found;
  // Write access is not shared, so this fails while another handle has the file open for writing,
  // and later writers are refused until the stream is closed.
  const HANDLE opened =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (opened == INVALID_HANDLE_VALUE) {
    found.error = Error(GetLastError());
    return found;
  }
  found.file = Stream(opened, _O_RDONLY, "rb", found.error);
  return found;
}

void OwnFolder::Close() {
  if (handle_ == -1) return;
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = -1;
}

FileLock LockOpenFile(std::FILE* file) {
  // The HANDLE still belongs to the stream and must not be closed here.
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  OVERLAPPED at{};
  // Locks one byte at offset 0, the place given by the zeroed OVERLAPPED. Every user of the lock
  // must ask for that same byte; the file may be empty, as a range past its end can be locked.
  if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
    return FileLock::kTaken;
  }
  return GetLastError() == ERROR_LOCK_VIOLATION || GetLastError() == ERROR_IO_PENDING
             ? FileLock::kHeld
             : FileLock::kNoLocks;
}

bool NobodyElseWrites(const std::string&) { return true; }

std::string TemporaryFolder() {
  wchar_t parent[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, parent);
  // A length above MAX_PATH is the size that would have been needed, so the buffer holds no path
  // then; the current folder serves instead.
  if (length == 0 || length > MAX_PATH) return ".";
  // "C:\Temp\" becomes "C:\Temp", while "C:\" has three characters and keeps its separator,
  // without which it would mean the drive's current folder.
  std::wstring folder(parent, length);
  while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
  return Utf8Text(folder);
}

std::optional<std::string> StateHome(std::error_code& error) {
  const wchar_t* base = _wgetenv(L"LOCALAPPDATA");
  // An empty value counts as unset.
  if (base == nullptr || *base == L'\0') {
    error = Error(ERROR_PATH_NOT_FOUND);
    return std::nullopt;
  }
  return Utf8Text(base);
}

// The state home is there already: only the folder of its own is made.
std::error_code MakeFolders(const std::string& folder) {
  if (!CreateDirectoryW(WideText(folder).c_str(), nullptr) &&
      GetLastError() != ERROR_ALREADY_EXISTS) {
    return Error(GetLastError());
  }
  return {};
}

std::FILE* OpenScratchFile(std::error_code& error) {
  wchar_t parent[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, parent);
  if (length == 0 || length > MAX_PATH) {
    error = Error(GetLastError());
    return nullptr;
  }
  const std::wstring rules = OwnerOnlyRules();
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (rules.empty() || !ConvertStringSecurityDescriptorToSecurityDescriptorW(
                           rules.c_str(), SDDL_REVISION_1, &descriptor, nullptr)) {
    error = Error(GetLastError());
    return nullptr;
  }
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  HANDLE file = INVALID_HANDLE_VALUE;
  error = Error(ERROR_FILE_EXISTS);
  for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    // GetTempPathW ends its path with a backslash, so none is added: "C:\Temp\" gives
    // "C:\Temp\pripomen-", the tag and ".tmp".
    const std::wstring name =
        std::wstring(parent, length) + L"pripomen-" + WideText(NewFileTag()) + L".tmp";
    // The share mode 0 keeps every other open out, and FILE_FLAG_DELETE_ON_CLOSE has the system
    // remove the file with its last handle, even when the process is ended.
    file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, &attributes, CREATE_NEW,
                       FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      error = Error(GetLastError());
      // CreateFileW reports a taken name as ERROR_FILE_EXISTS, where CreateDirectoryW in MakeIn
      // says ERROR_ALREADY_EXISTS.
      if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
  }
  LocalFree(descriptor);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  // error was set before the loop and perhaps by a failed try, so success has to clear it.
  error.clear();
  return Stream(file, 0, "w+b", error);
}

std::FILE* CreatePrivateFile(const std::string& path, std::error_code& error) {
  // CREATE_NEW fails where the name exists, and the share mode 0 refuses other opens until the
  // stream is closed.
  const HANDLE file = CreateFileW(WideText(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = Error(GetLastError());
    return nullptr;
  }
  return Stream(file, 0, "wb", error);
}

}  // namespace platform
