#include <windows.h>

#include "platform/shell_words.h"
#include "platform/system_texts.h"

namespace platform {

const char kEditUsage[] =
    "  edit [DIR|LIST]            edit DIR\\vyroci.txt (or LIST) as UTF-8 text in %VISUAL%,\n"
    "                             else %EDITOR%, else notepad; checked, then replaced\n"
    "                             safely, the old list kept as LIST~\n";

namespace {

// The path as a PowerShell string that takes it as it is.
std::string PowerShellWord(const std::string& path) {
  std::string quoted = "'";
  for (const char c : path) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

const char kPathSeparators[] = "\\/";

std::string Latin2Conversion(const std::string& file, const std::string& into, bool latin2) {
  // Notepad reads a file without a BOM in the system's code page, so it shows Windows-1250 right
  // only where that is Windows-1250 (Czech, Slovak, Polish, Hungarian Windows).
  if (!latin2 && GetACP() == 1250) {
    return "open it in Notepad and save it as UTF-8, then convert it with: pripomen-list import " +
           PathWord(file) + " -o " + PathWord(into);
  }
  // Elsewhere PowerShell, on every Windows, converts it into a file beside it; the list is not
  // touched. No path holds a double quote, cmd's own.
  const std::string converted = file + ".utf8";
  return "convert it with: powershell -c \"[IO.File]::WriteAllText(" + PowerShellWord(converted) +
         ", [IO.File]::ReadAllText(" + PowerShellWord(file) + ", [Text.Encoding]::GetEncoding(" +
         (latin2 ? "28592" : "1250") +
         ")))\" and then: pripomen-list import " + PathWord(converted) + " -o " + PathWord(into);
}

std::string LineEndConversion(const std::string&) {
  // Windows has no unix2dos.
  return "end every line in CR LF";
}

}  // namespace platform
