#include <windows.h>

#include <string>

#include "platform/console_windows.h"
#include "platform/terminal.h"
#include "platform/wide_text_windows.h"

namespace platform {

bool OutputIsTerminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

std::optional<std::string> AskOnTerminal(const std::string& question) {
  // A console nobody sees (CREATE_NO_WINDOW) would wait for an answer for ever.
  if (!ConsoleIsSeen()) return std::nullopt;
  // The console itself, not standard input or output: those may be anything.
  const HANDLE in = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                nullptr);
  const HANDLE out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                 nullptr);
  std::optional<std::string> answer;
  const std::wstring asked = WideText(question);
  DWORD written = 0;
  if (in != INVALID_HANDLE_VALUE && out != INVALID_HANDLE_VALUE &&
      WriteConsoleW(out, asked.data(), static_cast<DWORD>(asked.size()), &written, nullptr)) {
    std::wstring line;
    for (;;) {
      wchar_t unit = 0;
      DWORD read = 0;
      if (!ReadConsoleW(in, &unit, 1, &read, nullptr) || read == 0) break;
      if (unit == L'\n') {
        // A Ctrl-Z typed first ends the input, as it does for every console program.
        if (line.empty() || line[0] != 0x1A) answer = Utf8Text(line);
        break;
      }
      if (unit != L'\r') line += unit;
    }
  }
  if (in != INVALID_HANDLE_VALUE) CloseHandle(in);
  if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
  return answer;
}

}  // namespace platform
