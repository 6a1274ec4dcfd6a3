// A POSIX system's shell is sh.
#include "platform/shell_words.h"

namespace platform {

std::string ShellWord(const std::string& word) { return ShWord(word); }

std::string PathWord(const std::string& path) { return ShPathWord(path); }

}  // namespace platform
