#include <windows.h>

#include "platform/system_texts.h"
#include "text/shell_words.h"
#include "text/translate.h"

namespace platform {

// Windows' shell is cmd.
std::string ShellWord(const std::string& word) { return text::CmdWord(word); }

std::string PathWord(const std::string& path) { return text::CmdPathWord(path); }

std::string EditUsage() {
  return text::Tr(
      "  edit [DIR|LIST]            edit DIR\\vyroci.txt (or LIST) as UTF-8 text in %VISUAL%,\n"
      "                             else %EDITOR%, else notepad; checked, then replaced\n"
      "                             safely, the old list kept as LIST~; a text not saved,\n"
      "                             and what the editor kept of it, stay in the state folder\n"
      "                             and are named\n");
}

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
    return text::Fill(text::Tr("open it in Notepad and save it as UTF-8, then convert it with: "
                               "pripomen-list import {1} -o {2}"),
                      {PathWord(file), PathWord(into)});
  }
  // Elsewhere PowerShell, on every Windows, converts it into a file beside it; the list is not
  // touched. No path holds a double quote, cmd's own.
  const std::string converted = file + ".utf8";
  const std::string command = "powershell -c \"[IO.File]::WriteAllText(" +
                              PowerShellWord(converted) + ", [IO.File]::ReadAllText(" +
                              PowerShellWord(file) + ", [Text.Encoding]::GetEncoding(" +
                              (latin2 ? "28592" : "1250") + ")))\"";
  return text::Fill(text::Tr("convert it with: {1} and then: pripomen-list import {2} -o {3}"),
                    {command, PathWord(converted), PathWord(into)});
}

std::string LineEndConversion(const std::string&) {
  // Windows has no unix2dos.
  return text::Tr("end every line in CR LF");
}

std::string MakeWritable(const std::string& file) { return "attrib -r " + PathWord(file); }

}  // namespace platform
