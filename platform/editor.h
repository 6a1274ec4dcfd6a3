// The user's editor, and the name of the copy it edits.
#pragma once

#include <string>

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

}  // namespace platform
