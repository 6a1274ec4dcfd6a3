// The edit command: the list as UTF-8 in the user's editor, checked, and replaced safely.
#pragma once

#include <string>

namespace lists {

class Reporter;  // lists/reporter.h

// Exports the list at path (none yet: an empty text) to a file in a private folder of the edit's
// own and runs the editor on it, as crontab -e does; first it names any text an earlier edit of
// the list could not save. The text is read back only from the very file made (not a link, not
// another user's). When the editor exits 0 with the text changed, the text is imported; refused
// text is shown and the user asked to edit again or quit (no terminal, the end of its input, or
// Ctrl-C: quit). What check finds in the new list is shown, then, under the list's lock and only
// if the list still holds what was read, it replaces the old one safely, which is kept as LIST~.
// An unchanged text writes nothing. However the edit ends without saving a changed text (a
// refusal given up, a failed editor, a list changed meanwhile or that cannot be written, SIGHUP
// or SIGTERM), the text is kept in the user's state folder and named. A SIGHUP or SIGTERM is
// passed on to the editor; once it has ended and all is cleaned up the tool ends by the same
// signal. Returns kClean when the list is as the user left it, kFindings when the edit was given
// up, kTrouble when the list could not be saved, and throws Trouble.
int EditCommand(const std::string& path, Reporter& reporter);

}  // namespace lists
