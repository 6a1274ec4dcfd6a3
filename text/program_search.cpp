/*
 * Turns an editor's command into the path of its program and the words after it, and builds the
 * line to run. FindCommand tries the whole command as one path first, then SplitProgram's first
 * word; both go through FindProgram, which chooses the folders, joins each with the name and takes
 * the first candidate that is_file accepts. Nothing is kept between calls, and the disk is asked
 * about only through is_file.
 */
#include "text/program_search.h"

#include <cctype>
#include <vector>

namespace text {

namespace {

constexpr std::string_view kDefaultExtensions = ".COM;.EXE;.BAT;.CMD";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Upper(std::string_view text) {
  std::string upper(text);
  // toupper is defined only for values of unsigned char, and the bytes of a UTF-8 letter may be
  // negative as char.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The pieces of a ;-separated list, each without the quotes around it; empty ones dropped.
std::vector<std::string> Pieces(std::string_view list) {
  std::vector<std::string> pieces;
  std::string piece;
  bool quoted = false;
  // One round past the end stores the last piece, which has no ; after it. A ; inside quotes
  // belongs to the name: "C:\a;b";D:\x gives C:\a;b and D:\x.
  for (size_t i = 0; i <= list.size(); ++i) {
    if (i == list.size() || (list[i] == ';' && !quoted)) {
      if (!piece.empty()) pieces.push_back(piece);
      piece.clear();
    } else if (list[i] == '"') {
      quoted = !quoted;
    } else {
      piece += list[i];
    }
  }
  return pieces;
}

std::string InFolder(const std::string& folder, std::string_view name) {
  // An empty folder leaves the name as it stands: FindProgram passes one for a path that must not
  // be joined to anything.
  if (folder.empty()) return std::string(name);
  while (name.size() > 2 && name[0] == '.' && IsSeparator(name[1])) name.remove_prefix(2);
  const char last = folder.back();
  return IsSeparator(last) || last == ':' ? folder + std::string(name)
                                          : folder + "\\" + std::string(name);
}

// "C:\x", "\\server\share\x", "\x": not read against the current folder.
bool IsAbsolute(std::string_view path) {
  if (!path.empty() && IsSeparator(path[0])) return true;
  return path.size() >= 3 && path[1] == ':' && IsSeparator(path[2]);
}

// The extension of the name's last part, with its dot; "" for none.
std::string_view ExtensionOf(std::string_view path) {
  size_t start = path.size();
  while (start > 0 && !IsSeparator(path[start - 1]) && path[start - 1] != ':') --start;
  const size_t dot = path.rfind('.');
  // A dot before the last part belongs to a folder: in C:\a.b\ed the dot is at 4 and the last part
  // starts at 7, so there is no extension. Nor does a dot at the very end make one.
  if (dot == std::string_view::npos || dot < start || dot + 1 == path.size()) return {};
  return path.substr(dot);
}

}  // namespace

CommandWords SplitProgram(std::string_view command) {
  size_t at = 0;
  while (at < command.size() && IsBlank(command[at])) ++at;
  CommandWords words;
  size_t end = at;
  if (at < command.size() && command[at] == '"') {
    end = command.find('"', at + 1);
    // With no closing quote, all that follows the opening one is the program and the rest is
    // empty.
    if (end == std::string_view::npos) end = command.size();
    words.program = std::string(command.substr(at + 1, end - at - 1));
    if (end < command.size()) ++end;
  } else {
    while (end < command.size() && !IsBlank(command[end])) ++end;
    words.program = std::string(command.substr(at, end - at));
  }
  while (end < command.size() && IsBlank(command[end])) ++end;
  words.rest = std::string(command.substr(end));
  return words;
}

std::optional<std::string> FindProgram(std::string_view program, const ProgramSearch& search,
                                       const std::function<bool(const std::string&)>& is_file) {
  if (program.empty()) return std::nullopt;
  const std::vector<std::string> extensions =
      Pieces(search.extensions.empty() ? kDefaultExtensions : std::string_view(search.extensions));
  const std::string extension = Upper(ExtensionOf(program));
  bool known_extension = false;
  // Compared without case, dot included. Pieces drops empty entries, so a name without an
  // extension never counts as known; nor does my.editor, which goes on to be tried as
  // my.editor.COM and so on.
  for (const std::string& known : extensions) known_extension |= Upper(known) == extension;

  std::vector<std::string> folders;
  std::string name(program);
  const bool names_folder = program.find_first_of("\\/:") != std::string_view::npos;
  if (!names_folder) {
    folders = Pieces(search.path);
  } else if (IsAbsolute(program) || program.find(':') != std::string_view::npos) {
    folders.push_back("");
  } else {
    // Only a program that itself names a folder, such as tools\ed, brings the current folder in; a
    // bare name took the branch for PATH above.
    folders.push_back(search.current_folder);
  }
  for (const std::string& folder : folders) {
    const std::string base = InFolder(folder, name);
    if (known_extension) {
      if (is_file(base)) return base;
      continue;
    }
    // The folder is the outer loop, so an earlier folder wins with any extension over a later one
    // with a better-placed extension.
    for (const std::string& added : extensions) {
      const std::string candidate = base + added;
      if (is_file(candidate)) return candidate;
    }
  }
  return std::nullopt;
}

std::optional<CommandWords> FindCommand(std::string_view command, const ProgramSearch& search,
                                        const std::function<bool(const std::string&)>& is_file) {
  size_t start = 0;
  size_t end = command.size();
  while (start < end && IsBlank(command[start])) ++start;
  while (end > start && IsBlank(command[end - 1])) --end;
  const std::string_view whole = command.substr(start, end - start);
  // A blank found means that whole is not empty, so whole[0] can be read. A command without blanks
  // is left to the split below, which would look up the same word.
  if (whole.find_first_of(" \t") != std::string_view::npos && whole[0] != '"') {
    if (std::optional<std::string> program = FindProgram(whole, search, is_file)) {
      return CommandWords{*program, ""};
    }
  }
  CommandWords words = SplitProgram(command);
  std::optional<std::string> program = FindProgram(words.program, search, is_file);
  if (!program) return std::nullopt;
  words.program = *program;
  return words;
}

bool MayNeedQuotes(std::string_view command) {
  const CommandWords words = SplitProgram(command);
  size_t start = 0;
  while (start < command.size() && IsBlank(command[start])) ++start;
  // For C:\Program Files\x.exe the first word is C:\Program and the rest Files\x.exe, hence true;
  // code --wait names no folder, hence false.
  return start < command.size() && command[start] != '"' && !words.rest.empty() &&
         words.program.find_first_of("\\/:") != std::string::npos;
}

bool CmdTakesAsIs(std::string_view path) {
  return path.find_first_of("\"%") == std::string_view::npos;
}

std::string EditorCmdLine(std::string_view full_program, std::string_view rest,
                          std::string_view file_name) {
  std::string line = "\"" + std::string(full_program) + "\"";
  // An empty rest adds nothing, so that a single blank stands between the program and the file.
  if (!rest.empty()) line += " " + std::string(rest);
  return line + " \"" + std::string(file_name) + "\"";
}

}  // namespace text
