// spawn.exe FLAGS SECONDS PROGRAM [ARGUMENT...]: starts PROGRAM as a scheduled task or a .NET or
// Node parent does when it captures output, with the CreateProcess flags FLAGS (hex:
// 0x08000000 is CREATE_NO_WINDOW, 0x00000008 DETACHED_PROCESS), standard input from NUL and
// standard output and error to pipes, which it copies to its own. It exits with PROGRAM's status,
// or 124 after killing PROGRAM when it has not ended in SECONDS.
#include <windows.h>

#include <cwchar>
#include <cwctype>
#include <string>

namespace {

// One argument as the C runtime reads it back: quoted, with the backslashes before a quote
// doubled.
std::wstring Quoted(const std::wstring& word) {
  if (!word.empty() && word.find_first_of(L" \t\"") == std::wstring::npos) return word;
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

struct Copy {
  HANDLE from;
  HANDLE to;
};

DWORD WINAPI CopyAll(void* parameter) {
  const Copy* copy = static_cast<const Copy*>(parameter);
  char bytes[4096];
  DWORD count = 0;
  while (ReadFile(copy->from, bytes, sizeof bytes, &count, nullptr) && count > 0) {
    DWORD written = 0;
    WriteFile(copy->to, bytes, count, &written, nullptr);
  }
  return 0;
}

int Fail(const char* what) {
  DWORD written = 0;
  const std::string text = std::string("spawn: ") + what + "\r\n";
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written,
            nullptr);
  return 125;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) return Fail("usage: spawn FLAGS SECONDS PROGRAM [ARGUMENT...]");
  const DWORD flags = static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 16));
  const DWORD seconds = static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10));
  std::wstring line;
  for (int i = 3; i < argc; ++i) line += (i > 3 ? L" " : L"") + Quoted(argv[i]);

  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE out_read, out_write, err_read, err_write;
  if (!CreatePipe(&out_read, &out_write, &inherited, 0) ||
      !CreatePipe(&err_read, &err_write, &inherited, 0)) {
    return Fail("no pipe");
  }
  SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(err_read, HANDLE_FLAG_INHERIT, 0);
  const HANDLE nul = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &inherited, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nul;
  startup.hStdOutput = out_write;
  startup.hStdError = err_write;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(argv[3], &line[0], nullptr, nullptr, TRUE, flags, nullptr, nullptr,
                      &startup, &process)) {
    return Fail("cannot start the program");
  }
  CloseHandle(out_write);
  CloseHandle(err_write);
  CloseHandle(nul);
  Copy out{out_read, GetStdHandle(STD_OUTPUT_HANDLE)};
  Copy err{err_read, GetStdHandle(STD_ERROR_HANDLE)};
  HANDLE copies[2] = {CreateThread(nullptr, 0, CopyAll, &out, 0, nullptr),
                      CreateThread(nullptr, 0, CopyAll, &err, 0, nullptr)};
  DWORD status = 124;
  if (WaitForSingleObject(process.hProcess, seconds * 1000) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process.hProcess, &status);
  } else {
    TerminateProcess(process.hProcess, 124);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  // Whatever the program started may still hold the pipes; what it wrote is there by now.
  WaitForMultipleObjects(2, copies, TRUE, 5000);
  return static_cast<int>(status);
}
