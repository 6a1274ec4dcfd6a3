// A notification of Windows' shell: a balloon of a tray icon (Shell_NotifyIconW), which a
// program that is not packaged may show, unlike the toasts of the newer interfaces.
// windows.h first: the shell's headers build on it.
#include <windows.h>

#include <conio.h>
#include <shellapi.h>

#include <cwchar>
#include <string>

#include "platform/notification.h"
#include "platform/wide_text_windows.h"
#include "text/translate.h"

namespace platform {

namespace {

// How long the icon stays, so that its balloon is seen.
constexpr DWORD kShownMilliseconds = 8000;

// text cut to fit count units with its end, at a line's end where it must be cut, "…" then.
void CopyCut(const std::wstring& text, wchar_t* to, size_t count) {
  std::wstring cut = text;
  if (cut.size() >= count) {
    cut.resize(count - 2);
    const size_t line_end = cut.rfind(L'\n');
    if (line_end != std::wstring::npos) cut.resize(line_end + 1);
    cut += L'\x2026';
  }
  std::wmemcpy(to, cut.c_str(), cut.size() + 1);
}

// The console window when this program alone has it: one made for it at its start.
HWND OwnConsole() {
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) != 1) return nullptr;
  return GetConsoleWindow();
}

}  // namespace

// A balloon takes no markup.
NotificationOutcome ShowNotification(const std::string& summary, const std::string& body,
                                     const std::string&) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = DefWindowProcW;
  window_class.hInstance = instance;
  window_class.lpszClassName = L"pripomen-notification";
  RegisterClassW(&window_class);
  // Never shown: the icon needs a window to belong to.
  const HWND window = CreateWindowExW(0, window_class.lpszClassName, L"pripomen", 0, 0, 0, 0, 0,
                                      nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return {false, text::Tr("no window for the notification")};
  NOTIFYICONDATAW icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = window;
  icon.uID = 1;
  icon.uFlags = NIF_ICON | NIF_TIP | NIF_INFO;
  icon.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_INFORMATION));
  std::wcscpy(icon.szTip, L"pripomen");
  CopyCut(WideText(summary), icon.szInfoTitle, sizeof icon.szInfoTitle / sizeof(wchar_t));
  CopyCut(WideText(body), icon.szInfo, sizeof icon.szInfo / sizeof(wchar_t));
  icon.dwInfoFlags = NIIF_INFO;
  icon.uTimeout = kShownMilliseconds;
  if (!Shell_NotifyIconW(NIM_ADD, &icon)) {
    DestroyWindow(window);
    return {false, text::Tr("the shell shows no notification here")};
  }
  const ULONGLONG until = GetTickCount64() + kShownMilliseconds;
  for (ULONGLONG now; (now = GetTickCount64()) < until;) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(until - now), QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  Shell_NotifyIconW(NIM_DELETE, &icon);
  DestroyWindow(window);
  return {true, ""};
}

void HideOwnConsole() {
  if (const HWND console = OwnConsole()) ShowWindow(console, SW_HIDE);
}

void KeepOwnConsoleInSight() {
  const HWND console = OwnConsole();
  // Rows that went to a file or a pipe are the reader's: nobody looks at the console for them.
  DWORD mode = 0;
  if (console == nullptr || !GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode)) return;
  ShowWindow(console, SW_SHOWNORMAL);
  SetForegroundWindow(console);
  _cputws(L"\r\nPress a key to close this window.");
  _getwch();
}

}  // namespace platform
