// A notification of Windows' shell: a balloon of a tray icon (Shell_NotifyIconW), which a
// program that is not packaged may show, unlike the toasts of the newer interfaces (Windows 10
// and 11 show the balloon as a toast). A balloon holds 255 characters; the icon stays until the
// user opens the reminders or dismisses them, so that every one reaches them: a click on the
// balloon or on the icon opens a window with every line, and the icon's menu opens it or
// dismisses them.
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

constexpr UINT kIconMessage = WM_APP + 1;
constexpr UINT kIconId = 1;
constexpr UINT_PTR kOpenCommand = 1;
constexpr UINT_PTR kDismissCommand = 2;
// The exe's icon (windows/version.rc.in); the system's information icon where it has none.
constexpr WORD kExeIcon = 1;
constexpr wchar_t kOwnerClass[] = L"pripomen-notification";
// The window of every line; the tests find it by its class.
constexpr wchar_t kLinesClass[] = L"pripomen-reminders";

// text cut to fit count units with its end, at a line's end where it must be cut, "…" then. The
// lines are made to fit; a trouble said before them may not.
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

// LF as CR LF, which an edit control needs to break a line.
std::wstring WithCrLf(const std::wstring& text) {
  std::wstring lines;
  for (const wchar_t c : text) {
    if (c == L'\n') lines += L'\r';
    lines += c;
  }
  return lines;
}

// One notification a process: what its windows share.
struct Tray {
  NOTIFYICONDATAW icon{};
  std::wstring title;
  std::wstring every_line;
  UINT taskbar_created = 0;  // the shell started again: the icon is to be added again
  bool icon_shown = false;
  HWND lines = nullptr;
  HFONT font = nullptr;
  bool done = false;
};
Tray* tray = nullptr;

void RemoveIcon() {
  if (tray->icon_shown) Shell_NotifyIconW(NIM_DELETE, &tray->icon);
  tray->icon_shown = false;
}

// The window of every line: read-only text the user can scroll, select and copy.
void OpenLines() {
  RemoveIcon();
  if (tray->lines != nullptr) {
    SetForegroundWindow(tray->lines);
    return;
  }
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  tray->lines = CreateWindowExW(0, kLinesClass, tray->title.c_str(), WS_OVERLAPPEDWINDOW,
                                CW_USEDEFAULT, CW_USEDEFAULT, 560, 420, nullptr, nullptr,
                                instance, nullptr);
  if (tray->lines == nullptr) {
    tray->done = true;
    return;
  }
  ShowWindow(tray->lines, SW_SHOWNORMAL);
  SetForegroundWindow(tray->lines);
}

void Menu(HWND owner) {
  const HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return;
  AppendMenuW(menu, MF_STRING, kOpenCommand, WideText(text::Tr("&Show every reminder")).c_str());
  AppendMenuW(menu, MF_STRING, kDismissCommand, WideText(text::Tr("&Dismiss")).c_str());
  SetMenuDefaultItem(menu, kOpenCommand, FALSE);
  POINT at;
  GetCursorPos(&at);
  // The menu closes when the user clicks elsewhere only while its owner is in the foreground.
  SetForegroundWindow(owner);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr);
  PostMessageW(owner, WM_NULL, 0, 0);
  DestroyMenu(menu);
}

LRESULT CALLBACK OwnerProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (tray != nullptr && message == tray->taskbar_created && tray->icon_shown) {
    NOTIFYICONDATAW again = tray->icon;
    again.uFlags &= ~static_cast<UINT>(NIF_INFO);
    Shell_NotifyIconW(NIM_ADD, &again);
    return 0;
  }
  switch (message) {
    case kIconMessage:
      // The mouse's message, or the balloon's (the icon keeps the first version's callback).
      switch (LOWORD(lparam)) {
        case NIN_BALLOONUSERCLICK:
        case WM_LBUTTONUP:
          OpenLines();
          break;
        case WM_RBUTTONUP:
        case WM_CONTEXTMENU:
          Menu(window);
          break;
        default:
          break;
      }
      return 0;
    case WM_COMMAND:
      if (LOWORD(wparam) == kOpenCommand) OpenLines();
      if (LOWORD(wparam) == kDismissCommand) {
        RemoveIcon();
        tray->done = true;
      }
      return 0;
    case WM_ENDSESSION:
      if (wparam) {
        RemoveIcon();
        tray->done = true;
      }
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

LRESULT CALLBACK LinesProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: {
      const HWND edit = CreateWindowExW(
          0, L"EDIT", nullptr,
          WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0,
          0, 0, window, nullptr, GetModuleHandleW(nullptr), nullptr);
      if (edit == nullptr) return -1;
      if (tray->font != nullptr) SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(tray->font), FALSE);
      SetWindowTextW(edit, tray->every_line.c_str());
      return 0;
    }
    case WM_SIZE: {
      RECT client;
      GetClientRect(window, &client);
      MoveWindow(GetWindow(window, GW_CHILD), 0, 0, client.right, client.bottom, TRUE);
      return 0;
    }
    case WM_SETFOCUS:
      SetFocus(GetWindow(window, GW_CHILD));
      return 0;
    case WM_DESTROY:
      tray->done = true;
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

// The console window when this program alone has it: one made for it at its start.
HWND OwnConsole() {
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) != 1) return nullptr;
  return GetConsoleWindow();
}

}  // namespace

NotificationRoomHere RoomOfNotification() {
  return {sizeof(NOTIFYICONDATAW{}.szInfo) / sizeof(wchar_t) - 1, true};
}

// A balloon takes no markup.
NotificationOutcome ShowNotification(const std::string& summary, const std::string& body,
                                     const std::string&, const std::string& every_line) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  Tray shared;
  tray = &shared;
  shared.title = WideText(summary);
  shared.every_line = WithCrLf(WideText(every_line.empty() ? body : every_line));
  shared.taskbar_created = RegisterWindowMessageW(L"TaskbarCreated");
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    shared.font = CreateFontIndirectW(&metrics.lfMessageFont);
  }
  WNDCLASSW owner_class{};
  owner_class.lpfnWndProc = OwnerProcedure;
  owner_class.hInstance = instance;
  owner_class.lpszClassName = kOwnerClass;
  RegisterClassW(&owner_class);
  WNDCLASSW lines_class{};
  lines_class.lpfnWndProc = LinesProcedure;
  lines_class.hInstance = instance;
  lines_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kExeIcon));
  lines_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  lines_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  lines_class.lpszClassName = kLinesClass;
  RegisterClassW(&lines_class);
  // Never shown: the icon needs a window to belong to, and its menu an owner.
  const HWND window = CreateWindowExW(0, kOwnerClass, L"pripomen", 0, 0, 0, 0, 0, nullptr,
                                      nullptr, instance, nullptr);
  const auto end = [&](NotificationOutcome outcome) {
    if (window != nullptr) DestroyWindow(window);
    if (shared.font != nullptr) DeleteObject(shared.font);
    tray = nullptr;
    return outcome;
  };
  if (window == nullptr) return end({false, text::Tr("no window for the notification")});
  NOTIFYICONDATAW& icon = shared.icon;
  icon.cbSize = sizeof icon;
  icon.hWnd = window;
  icon.uID = kIconId;
  icon.uFlags = NIF_ICON | NIF_TIP | NIF_INFO | NIF_MESSAGE;
  icon.uCallbackMessage = kIconMessage;
  icon.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kExeIcon), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), 0));
  if (icon.hIcon == nullptr) icon.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_INFORMATION));
  CopyCut(shared.title, icon.szTip, sizeof icon.szTip / sizeof(wchar_t));
  CopyCut(shared.title, icon.szInfoTitle, sizeof icon.szInfoTitle / sizeof(wchar_t));
  CopyCut(WideText(body), icon.szInfo, sizeof icon.szInfo / sizeof(wchar_t));
  icon.dwInfoFlags = NIIF_INFO;
  if (!Shell_NotifyIconW(NIM_ADD, &icon)) {
    return end({false, text::Tr("the shell shows no notification here")});
  }
  shared.icon_shown = true;
  MSG message;
  while (!shared.done && GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE && shared.lines != nullptr) {
      DestroyWindow(shared.lines);
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  RemoveIcon();
  if (shared.lines != nullptr && IsWindow(shared.lines)) DestroyWindow(shared.lines);
  return end({true, ""});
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
