// Finding the program of an editor's command on Windows' PATH as cmd would, but never in the
// current folder, so that no file planted there (or in the temporary folder) stands in for it.
// Pure logic on UTF-8 paths: the system's part only says whether a file is there.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// A command as cmd takes it apart: its program (quotes removed) and what follows it.
struct CommandWords {
  std::string program;  // "code", "C:\Program Files\Vim\gvim.exe"
  std::string rest;     // "--wait", with the blanks before it dropped; "" for none
};

// Splits command at the end of its first word: a closing double quote where it starts with
// one, else the first blank or tab.
CommandWords SplitProgram(std::string_view command);

struct ProgramSearch {
  std::string path;            // PATH: folders split by ';', each may be quoted
  std::string extensions;      // PATHEXT; "" is ".COM;.EXE;.BAT;.CMD"
  std::string current_folder;  // the tool's own, against which a relative path is read
};

// The full path of the program: one naming a folder (with \ / or :) read against the current
// folder, any other looked up in PATH's folders alone, in their order. A name without one of
// PATHEXT's extensions is tried with each in turn; one with such an extension as it is.
// nullopt when is_file says no candidate is there.
std::optional<std::string> FindProgram(std::string_view program, const ProgramSearch& search,
                                       const std::function<bool(const std::string&)>& is_file);

// The editor's command with its program found: the whole command where, unquoted, it names an
// existing program by itself (a path with blanks set without quotes, "C:\Program Files\Můj
// editor\notepad.exe"), else its first word as SplitProgram takes it, with what follows. The
// program is the full path FindProgram gives; nullopt when neither is found.
std::optional<CommandWords> FindCommand(std::string_view command, const ProgramSearch& search,
                                        const std::function<bool(const std::string&)>& is_file);

// True when a command that could not be run may have meant a path with blanks: it is not
// quoted, its first word names a folder ("C:\Program") and more follows.
bool MayNeedQuotes(std::string_view command);

// True when cmd takes the path inside double quotes as it is: it holds no quote, and no %
// that cmd would read as a variable.
bool CmdTakesAsIs(std::string_view path);

// The command for cmd /d /s /c "...": the program by its full path in quotes, the rest of the
// user's command as written, and the file's plain name.
std::string EditorCmdLine(std::string_view full_program, std::string_view rest,
                          std::string_view file_name);

}  // namespace text
