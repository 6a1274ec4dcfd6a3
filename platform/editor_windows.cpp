#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <string>

#include "platform/editor.h"
#include "platform/file_tag_windows.h"
#include "platform/system_error_windows.h"
#include "platform/trouble.h"
#include "platform/wide_text_windows.h"
#include "platform/windows_write.h"

namespace platform {

namespace {

// Where Windows' shell, cmd, tells of a command it cannot find; POSIX shells say 127.
constexpr DWORD kCommandNotFound = 9009;

// A name cmd takes as one word and acts on no part of: the only kind the editor is given.
bool IsPlainName(const std::wstring& name) {
  if (name.empty()) return false;
  for (const wchar_t c : name) {
    const bool plain = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') ||
                       (c >= L'0' && c <= L'9') || c == L'-' || c == L'_' || c == L'.';
    if (!plain) return false;
  }
  return true;
}

std::string Environment(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  return value != nullptr ? Utf8Text(value) : "";
}

std::wstring SystemFolder() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::wstring(folder, length) : L"C:\\Windows\\System32";
}

}  // namespace

std::string EditorCommand() {
  for (const wchar_t* name : {L"VISUAL", L"EDITOR"}) {
    const std::string value = Environment(name);
    if (!value.empty()) return value;
  }
  return "notepad";
}

// Through cmd, as a command typed at its prompt, so that "code --wait" (code.cmd) works too.
// cmd would act on & % ^ and more in the path of the user's temporary folder, so the editor
// starts in that folder and is given the file's name alone, which MakePrivateFile made plain.
EditorRun RunEditor(const std::string& command, const std::string& path) {
  EditorRun run;
  const std::wstring wide = WideText(path);
  const size_t separator = wide.find_last_of(L"\\/");
  const std::wstring folder = separator == std::wstring::npos ? L"" : wide.substr(0, separator + 1);
  const std::wstring name = separator == std::wstring::npos ? wide : wide.substr(separator + 1);
  if (!IsPlainName(name)) return run;
  const std::wstring shell = SystemFolder() + L"\\cmd.exe";
  std::wstring line =
      L"\"" + shell + L"\" /d /s /c \"" + WideText(command) + L" \"" + name + L"\"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // Ctrl-C is the editor's while it runs.
  SetConsoleCtrlHandler(nullptr, TRUE);
  if (CreateProcessW(shell.c_str(), &line[0], nullptr, nullptr, TRUE, 0, nullptr,
                     folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
    run.started = true;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    run.exited = true;
    run.status = status == kCommandNotFound ? 127 : static_cast<int>(status);
  }
  SetConsoleCtrlHandler(nullptr, FALSE);
  return run;
}

std::string MakePrivateFile(const std::string& name, const std::string& bytes) {
  // The user's own temporary folder, which only that user (and the system) may enter.
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH) {
    throw Trouble("cannot find the temporary folder", "", WindowsError(GetLastError()));
  }
  // Named after the list, in letters cmd takes as they are ("vyroci.txt": "pripomen-vyroci-...").
  std::wstring wide_name = WideText(name);
  for (wchar_t& c : wide_name) {
    if (!IsPlainName(std::wstring(1, c))) c = L'_';
  }
  const size_t dot = wide_name.find_last_of(L'.');
  const std::wstring stem = dot == std::wstring::npos ? wide_name : wide_name.substr(0, dot);
  const std::wstring suffix = dot == std::wstring::npos ? L"" : wide_name.substr(dot);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring file =
        std::wstring(folder, length) + L"pripomen-" + stem + L"-" + WideText(NewFileTag()) + suffix;
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      throw Trouble("cannot make a file to edit in", Utf8Text(folder),
                    WindowsError(GetLastError()));
    }
    DWORD error = WriteFully(handle, bytes.data(), bytes.size());
    if (!CloseHandle(handle) && error == 0) error = GetLastError();
    if (error != 0) {
      DeleteFileW(file.c_str());
      throw Trouble("", Utf8Text(file), WindowsError(error));
    }
    return Utf8Text(file);
  }
  throw Trouble("cannot make a file to edit in " + Utf8Text(folder) + ": too many taken");
}


}  // namespace platform
