// Windows' shell is cmd.
#include "platform/shell_words.h"

namespace platform {

std::string ShellWord(const std::string& word) { return CmdWord(word); }

std::string PathWord(const std::string& path) { return CmdPathWord(path); }

}  // namespace platform
