#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/console_windows.h"
#include "platform/streams.h"
#include "platform/system_error_windows.h"
#include "platform/terminal.h"
#include "platform/wide_text_windows.h"
#include "platform/write_windows.h"
#include "text/translate.h"
#include "text/trouble.h"

namespace platform {

namespace {

// Writes text to handle: a console gets it as UTF-16, so that it shows whatever the console's
// code page; a file or a pipe gets the bytes as they are, LF line ends and all. Returns 0 or
// the error code of the write that failed.
DWORD Put(HANDLE handle, std::string_view text) {
  DWORD mode = 0;
  if (!GetConsoleMode(handle, &mode)) return WriteFully(handle, text.data(), text.size());
  const std::wstring wide = WideText(std::string(text));
  return WriteConsoleUnits(handle, wide.data(), wide.size());
}

}  // namespace

// Written at once, not through the C library's buffer, which would also turn each LF into CR LF.
void WriteOut(std::string_view bytes) {
  if (bytes.empty()) return;
  if (const DWORD error = Put(GetStdHandle(STD_OUTPUT_HANDLE), bytes)) {
    throw text::Trouble::Output(WindowsError(error));
  }
}

// True when standard output is a file on disk that nothing was written to yet (made or emptied
// by ">", not added to by ">>"): what Notepad and PowerShell read as UTF-8 starts with a BOM.
bool AtStartOfFile() {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (GetFileType(out) != FILE_TYPE_DISK) return false;
  LARGE_INTEGER at{};
  return SetFilePointerEx(out, LARGE_INTEGER{}, &at, FILE_CURRENT) && at.QuadPart == 0;
}

// Text is UTF-8 wherever it goes; to a file, a BOM before it says so to Notepad, PowerShell and
// Excel, which would take it for the ANSI code page without one. A console takes Unicode, a
// pipe the bytes as the Linux build writes them.
void WriteText(std::string_view text) {
  if (OutputIsTerminal()) {
    WriteOut(text);
    return;
  }
  if (text.empty()) return;
  std::string lines;
  lines.reserve(text.size() + text.size() / 32 + 3);
  // Asked once: the first text written is the start, if anything is.
  static bool started = false;
  if (!started && AtStartOfFile()) lines = "\xEF\xBB\xBF";
  started = true;
  for (const char c : text) {
    if (c == '\n') lines += '\r';
    lines += c;
  }
  WriteOut(lines);
}

void FlushOut() {}

void FinishOut() {}

void WriteError(std::string_view text) { Put(GetStdHandle(STD_ERROR_HANDLE), text); }

// In the C library's text mode a Ctrl-Z would end the input and CR LF would lose its CR.
std::FILE* StandardInput() {
  _setmode(_fileno(stdin), _O_BINARY);
  return stdin;
}

std::FILE* OpenForReading(const std::string& path) {
  return _wfopen(WideText(path).c_str(), L"rb");
}

}  // namespace platform
