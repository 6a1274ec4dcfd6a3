#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <optional>
#include <string>

#include "platform/editor.h"
#include "platform/file_tag_windows.h"
#include "platform/system_error_windows.h"
#include "platform/wide_text_windows.h"
#include "platform/write_windows.h"
#include "text/program_search.h"
#include "text/trouble.h"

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

// The editor's command with its program as found on PATH by this tool, never in the current
// folder: cmd would look there first, and Wine's cmd even where
// NoDefaultCurrentDirectoryInExePath says not to.
std::optional<text::CommandWords> CommandOnPath(const std::string& command) {
  text::ProgramSearch search;
  search.path = Environment(L"PATH");
  search.extensions = Environment(L"PATHEXT");
  wchar_t current[MAX_PATH + 1];
  const DWORD length = GetCurrentDirectoryW(MAX_PATH + 1, current);
  if (length > 0 && length <= MAX_PATH) search.current_folder = Utf8Text(std::wstring(current, length));
  return text::FindCommand(command, search, [](const std::string& candidate) {
    const DWORD attributes = GetFileAttributesW(WideText(candidate).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  });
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
// cmd would act on & % ^ and more in the path of the private folder, so the editor starts in
// that folder and is given the file's name alone, which EditCopyName made plain.
EditorRun RunEditor(const std::string& command, const std::string& path) {
  EditorRun run;
  const std::wstring wide = WideText(path);
  const size_t separator = wide.find_last_of(L"\\/");
  const std::wstring folder = separator == std::wstring::npos ? L"" : wide.substr(0, separator + 1);
  const std::wstring name = separator == std::wstring::npos ? wide : wide.substr(separator + 1);
  if (!IsPlainName(name)) return run;
  const std::optional<text::CommandWords> words = CommandOnPath(command);
  if (!words || !text::CmdTakesAsIs(words->program)) return run;
  const std::wstring shell = SystemFolder() + L"\\cmd.exe";
  std::wstring line = L"\"" + shell + L"\" /d /s /c \"" +
                      WideText(text::EditorCmdLine(words->program, words->rest, Utf8Text(name))) + L"\"";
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

// Named after the list, in letters cmd takes as they are ("v\u00FDro\u010D\u00ED.txt":
// "v_ro__.txt"); never starting with "-", which an editor would take for an option.
std::string EditCopyName(const std::string& list_name) {
  std::wstring wide_name = WideText(list_name);
  for (wchar_t& c : wide_name) {
    if (!IsPlainName(std::wstring(1, c))) c = L'_';
  }
  if (wide_name.empty() || wide_name[0] == L'-' || wide_name[0] == L'.') {
    wide_name = L"list" + wide_name;
  }
  return Utf8Text(wide_name);
}

EditorTextForm EditorForm() { return {"\xEF\xBB\xBF", "\r\n"}; }

std::optional<text::CodePage> EditorCodePage() {
  switch (GetACP()) {
    case 1250:
      return text::CodePage::kWindows1250;
    case 1252:
      return text::CodePage::kWindows1252;
    case 28592:
      return text::CodePage::kLatin2;
    default:
      return std::nullopt;
  }
}

}  // namespace platform
