// The system's shell words (platform/shell_words.h), made safe to show: a path may hold
// anything, and no byte of it reaches a terminal as a control.
#include <string>

#include "lists/check.h"
#include "lists/unicode.h"
#include "platform/shell_words.h"

namespace lists {

std::string ShellWord(const std::string& word) { return Printable(platform::ShellWord(word)); }

std::string PathWord(const std::string& path) { return Printable(platform::PathWord(path)); }

}  // namespace lists
