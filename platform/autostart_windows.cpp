// The log-in hook of Windows: a shortcut in the user's Startup folder, made through the shell's
// own IShellLink, which is what Explorer reads there.
// windows.h first: the shell's headers build on it.
#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>
#include <system_error>
#include <vector>

#include "platform/autostart.h"
#include "platform/system_error_windows.h"
#include "platform/wide_text_windows.h"
#include "text/translate.h"
#include "text/trouble.h"

namespace platform {

namespace {

// Marks a shortcut as setup's own: only such a one is replaced or removed.
constexpr wchar_t kMark[] = L"pripomen: the reminders at log-in (pripomen-list setup)";

// One argument as the C run-time's command line parser takes it back: quoted, with the
// backslashes before a quote doubled.
std::wstring ArgumentWord(const std::wstring& word) {
  if (!word.empty() && word.find_first_of(L" \t\"") == std::wstring::npos) return word;
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

std::wstring Arguments(const std::vector<std::string>& args) {
  std::wstring line;
  for (const std::string& arg : args) {
    if (!line.empty()) line += L' ';
    line += ArgumentWord(WideText(arg));
  }
  return line;
}

// The COM library for this thread while it lives.
struct Com {
  HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  ~Com() {
    if (SUCCEEDED(started)) CoUninitialize();
  }
};

template <typename T>
struct Released {
  T* pointer = nullptr;
  ~Released() {
    if (pointer != nullptr) pointer->Release();
  }
};

struct Shortcut {
  bool read = false;
  std::wstring target, arguments, description;
};

Shortcut ReadShortcut(const std::string& file) {
  Com com;
  Shortcut shortcut;
  Released<IShellLinkW> link;
  Released<IPersistFile> persist;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link.pointer))) ||
      FAILED(link.pointer->QueryInterface(IID_IPersistFile,
                                          reinterpret_cast<void**>(&persist.pointer))) ||
      FAILED(persist.pointer->Load(WideText(file).c_str(), STGM_READ))) {
    return shortcut;
  }
  wchar_t text[INFOTIPSIZE] = {};
  if (SUCCEEDED(link.pointer->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH)))
    shortcut.target = text;
  text[0] = L'\0';
  if (SUCCEEDED(link.pointer->GetArguments(text, INFOTIPSIZE))) shortcut.arguments = text;
  text[0] = L'\0';
  if (SUCCEEDED(link.pointer->GetDescription(text, INFOTIPSIZE))) shortcut.description = text;
  shortcut.read = true;
  return shortcut;
}

}  // namespace

std::string AutostartFile() {
  PWSTR folder = nullptr;
  if (FAILED(SHGetKnownFolderPath(FOLDERID_Startup, KF_FLAG_CREATE, nullptr, &folder))) {
    CoTaskMemFree(folder);
    return "";
  }
  const std::string path = Utf8Text(folder) + "\\pripomen.lnk";
  CoTaskMemFree(folder);
  return path;
}

std::string AutostartText(const std::string&, const std::vector<std::string>&) { return ""; }

bool IsOurAutostart(const std::string& file) {
  const Shortcut shortcut = ReadShortcut(file);
  return shortcut.read && shortcut.description == kMark;
}

bool AutostartRuns(const std::string& file, const std::string& program,
                   const std::vector<std::string>& args) {
  const Shortcut shortcut = ReadShortcut(file);
  return shortcut.read && lstrcmpiW(shortcut.target.c_str(), WideText(program).c_str()) == 0 &&
         shortcut.arguments == Arguments(args);
}

namespace {

// The system's error of a failed COM call: its Windows error where it carries one.
std::error_code ComError(HRESULT result) {
  return WindowsError(HRESULT_FACILITY(result) == FACILITY_WIN32
                          ? static_cast<DWORD>(HRESULT_CODE(result))
                          : static_cast<DWORD>(ERROR_GEN_FAILURE));
}

}  // namespace

void WriteAutostartShortcut(const std::string& file, const std::string& program,
                            const std::vector<std::string>& args) {
  Com com;
  if (FAILED(com.started)) {
    throw text::Trouble(text::Tr("cannot use the shell's objects for"), file,
                        ComError(com.started));
  }
  Released<IShellLinkW> link;
  Released<IPersistFile> persist;
  const HRESULT created =
      CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                       reinterpret_cast<void**>(&link.pointer));
  if (FAILED(created))
    throw text::Trouble(text::Tr("cannot make the shortcut"), file, ComError(created));
  const std::wstring target = WideText(program);
  const std::wstring folder = target.substr(0, target.find_last_of(L"\\/") + 1);
  link.pointer->SetPath(target.c_str());
  link.pointer->SetArguments(Arguments(args).c_str());
  link.pointer->SetWorkingDirectory(folder.c_str());
  link.pointer->SetDescription(kMark);
  // Its console starts minimised and unfocused; notify hides it at once.
  link.pointer->SetShowCmd(SW_SHOWMINNOACTIVE);
  HRESULT saved = link.pointer->QueryInterface(IID_IPersistFile,
                                               reinterpret_cast<void**>(&persist.pointer));
  if (SUCCEEDED(saved)) saved = persist.pointer->Save(WideText(file).c_str(), TRUE);
  if (FAILED(saved))
    throw text::Trouble(text::Tr("cannot save the shortcut"), file, ComError(saved));
}

std::string LoginProfile() { return ""; }

}  // namespace platform
