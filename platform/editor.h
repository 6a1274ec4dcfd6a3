// The user's editor and the private file it edits.
#pragma once

#include <string>

namespace platform {

// The editor to start: $VISUAL, else $EDITOR, else "editor" where the system has one, else "vi".
std::string EditorCommand();

struct EditorRun {
  bool started = false;  // false: no shell could be started at all
  bool exited = false;   // false: ended by a signal
  int status = 0;        // the exit status, or the signal's number
};

// Runs command through the shell, as crontab -e and git do, so that "code --wait" works, with
// path as its one argument: the shell never reads path, whatever it holds. (On Windows, where
// cmd reads everything, the editor runs in path's folder and gets the plain name MakePrivateFile
// gave the file.) Waits for it, with Ctrl-C and Ctrl-\ left to the editor.
EditorRun RunEditor(const std::string& command, const std::string& path);

// A new file in the temporary directory ($TMPDIR, else /tmp) that only this user can read and
// write, holding bytes; its name ends like name's ("vyroci.txt": "...-vyroci-XXXXXX.txt").
// Throws Trouble.
std::string MakePrivateFile(const std::string& name, const std::string& bytes);

}  // namespace platform
