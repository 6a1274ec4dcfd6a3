// The log-in hook of Windows: a shortcut in the user's Startup folder, made through the shell's
// own IShellLink, which is what Explorer reads there.
// windows.h first: the shell's headers build on it.
#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cwchar>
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

// The shortcut's description, shown by Explorer, in the user's language; in either language it
// marks a shortcut as setup's own: only such a one is replaced or removed.
std::wstring Mark(text::Language language) {
  return WideText(text::TrIn(language, "pripomen: the reminders at log-in (pripomen-list setup)"));
}

bool IsMark(const std::wstring& description) {
  for (const text::Language language : {text::Language::kEnglish, text::Language::kCzech}) {
    if (description == Mark(language)) return true;
  }
  return false;
}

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

// The shortcut's target from its item ID list, which holds the path as it was given, in
// UTF-16; the path GetPath gives may come from the link's ANSI copy, which loses every letter
// outside the ANSI code page. GetPath only for a link without an ID list.
std::wstring TargetOf(IShellLinkW& link) {
  std::wstring target(32768, L'\0');
  PIDLIST_ABSOLUTE items = nullptr;
  if (SUCCEEDED(link.GetIDList(&items)) && items != nullptr) {
    const bool read = SHGetPathFromIDListEx(items, &target[0], static_cast<DWORD>(target.size()),
                                            GPFIDL_DEFAULT);
    CoTaskMemFree(items);
    target.resize(read ? std::wcslen(target.c_str()) : 0);
    return target;
  }
  if (FAILED(link.GetPath(&target[0], static_cast<int>(target.size()), nullptr, SLGP_RAWPATH)))
    return L"";
  target.resize(std::wcslen(target.c_str()));
  return target;
}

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
  shortcut.target = TargetOf(*link.pointer);
  wchar_t text[INFOTIPSIZE] = {};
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
  return shortcut.read && IsMark(shortcut.description);
}

namespace {

// The Startup folder of the profile at profile, whose user's settings are under HKEY_USERS\sid
// while that user is logged on: where they name one, else where Windows puts it.
std::wstring StartupFolderOf(const std::wstring& sid, const std::wstring& profile) {
  const std::wstring key =
      sid + L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
  std::wstring folder(32768, L'\0');
  DWORD size = static_cast<DWORD>(folder.size() * sizeof(wchar_t));
  if (RegGetValueW(HKEY_USERS, key.c_str(), L"Startup", RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                   nullptr, &folder[0], &size) == ERROR_SUCCESS) {
    folder.resize(std::wcslen(folder.c_str()));
    // Their %USERPROFILE% is theirs, not this process's.
    const std::wstring variable = L"%USERPROFILE%";
    if (folder.size() >= variable.size() &&
        CompareStringOrdinal(folder.c_str(), static_cast<int>(variable.size()), variable.c_str(),
                             static_cast<int>(variable.size()), TRUE) == CSTR_EQUAL) {
      folder = profile + folder.substr(variable.size());
    }
    if (folder.find(L'%') == std::wstring::npos) return folder;
  }
  return profile + L"\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Startup";
}

}  // namespace

std::vector<std::string> EveryUsersAutostartFiles() {
  std::vector<std::wstring> files;
  const auto add = [&](const std::wstring& file) {
    for (const std::wstring& known : files) {
      if (CompareStringOrdinal(known.c_str(), -1, file.c_str(), -1, TRUE) == CSTR_EQUAL) return;
    }
    files.push_back(file);
  };
  const std::string own = AutostartFile();
  if (!own.empty()) add(WideText(own));
  HKEY profiles = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                    L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList", 0,
                    KEY_READ, &profiles) == ERROR_SUCCESS) {
    for (DWORD index = 0;; ++index) {
      wchar_t sid[256];
      DWORD length = 256;
      const LSTATUS listed =
          RegEnumKeyExW(profiles, index, sid, &length, nullptr, nullptr, nullptr, nullptr);
      if (listed == ERROR_MORE_DATA) continue;
      if (listed != ERROR_SUCCESS) break;
      std::wstring profile(32768, L'\0');
      DWORD size = static_cast<DWORD>(profile.size() * sizeof(wchar_t));
      // RRF_RT_REG_SZ takes a REG_EXPAND_SZ too, expanded.
      if (RegGetValueW(profiles, sid, L"ProfileImagePath", RRF_RT_REG_SZ, nullptr, &profile[0],
                       &size) != ERROR_SUCCESS) {
        continue;
      }
      profile.resize(std::wcslen(profile.c_str()));
      if (!profile.empty()) add(StartupFolderOf(sid, profile) + L"\\pripomen.lnk");
    }
    RegCloseKey(profiles);
  }
  std::vector<std::string> utf8;
  for (const std::wstring& file : files) utf8.push_back(Utf8Text(file));
  return utf8;
}

bool AutostartStarts(const std::string& file, const std::string& program) {
  const Shortcut shortcut = ReadShortcut(file);
  return shortcut.read && lstrcmpiW(shortcut.target.c_str(), WideText(program).c_str()) == 0;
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
  link.pointer->SetDescription(Mark(text::CurrentLanguage()).c_str());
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
