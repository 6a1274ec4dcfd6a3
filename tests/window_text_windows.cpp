// What a window of another program shows, for the Wine tests: window_text CLASS SECONDS [close]
// waits up to SECONDS for a top-level window of CLASS, writes its title and then the text of its
// first child (WM_GETTEXT, which crosses processes) in UTF-8 to standard output, an LF between them,, and with
// "close" asks the window to close. Status 1 when no such window came.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

void Put(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(), size,
                      nullptr, nullptr);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, 5000, &copied);
  text.resize(copied);
  return text;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  // The text as it is: its CR LF are the window's.
  _setmode(_fileno(stdout), _O_BINARY);
  const int seconds = _wtoi(argv[2]);
  HWND window = nullptr;
  for (int waited = 0; window == nullptr && waited <= seconds * 10; ++waited) {
    window = FindWindowW(argv[1], nullptr);
    if (window == nullptr) Sleep(100);
  }
  if (window == nullptr) return 1;
  Put(TextOf(window) + L"\n");
  if (const HWND child = GetWindow(window, GW_CHILD)) Put(TextOf(child));
  std::fflush(stdout);
  if (argc > 3 && std::wcscmp(argv[3], L"close") == 0) PostMessageW(window, WM_CLOSE, 0, 0);
  return 0;
}
