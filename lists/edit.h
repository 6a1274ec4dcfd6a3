// The edit command: the list as UTF-8 in the user's editor, checked, and replaced safely.
#pragma once

#include <string>

namespace lists {

// Exports the list at path (none yet: an empty text) to a private file and runs the editor on
// it, as crontab -e does. When the editor exits 0 with the text changed, the text is imported;
// refused text is shown and the user asked to edit again or quit (no terminal, or the end of its
// input: quit). What check finds in the new list is shown, then it replaces the old one safely,
// which is kept as LIST~. An unchanged text writes nothing. Edited text that cannot be saved
// stays in the private file, which is named. Returns kClean when the list is as the user left
// it, kFindings when the edit was given up, kTrouble when the list could not be saved, and
// throws Trouble.
int EditCommand(const std::string& path);

}  // namespace lists
