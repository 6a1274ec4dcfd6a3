// The user's editor, and the name of the copy it edits.
#pragma once

#include <optional>
#include <string>

#include "text/code_pages.h"

namespace platform {

// The editor to start: $VISUAL, else $EDITOR, else "editor" where the system has one, else "vi".
std::string EditorCommand();

struct EditorRun {
  bool started = false;  // false: no shell could be started at all
  bool exited = false;   // false: ended by a signal
  int status = 0;        // the exit status, or the signal's number
  int caught = 0;        // SIGHUP or SIGTERM that came to the tool meanwhile (EditSignals)
};

// Runs command through the shell, as crontab -e and git do, so that "code --wait" works, with
// path as its one argument: the shell never reads path, whatever it holds. (On Windows, where
// cmd reads everything, cmd starts in path's folder, the private one, and is given the plain
// name EditCopyName made and the editor's program by the full path it has on PATH, so that no
// file in the current or temporary folder stands in for it.) Waits for it, with Ctrl-C and
// Ctrl-\ left to the editor; a SIGHUP or SIGTERM that comes meanwhile is passed on to it.
EditorRun RunEditor(const std::string& command, const std::string& path);

// The name the copy of the list named list_name has in the private folder: the list's own on
// POSIX; on Windows its letters that cmd takes as they are, the others as "_".
std::string EditCopyName(const std::string& list_name);

// How the text handed to the editor is written: on Windows UTF-8 with its byte-order mark and
// lines ended by CR LF, which Notepad of every version opens as UTF-8 and saves so again (without
// the mark, older ones take UTF-8 for the ANSI code page); elsewhere UTF-8 with LF.
struct EditorTextForm {
  const char* mark;
  const char* line_end;
};
EditorTextForm EditorForm();

// The single-byte set an editor saves text in where it is no Unicode: on Windows the ANSI code
// page (GetACP: Windows-1250 on a Czech system) where it is one this tool reads; nullopt
// elsewhere, where editors save UTF-8 and other bytes are refused with their places.
std::optional<text::CodePage> EditorCodePage();

}  // namespace platform
