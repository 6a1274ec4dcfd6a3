// Words quoted for a shell, so that a suggested command can be pasted as it is shown.
#pragma once

#include <string>

namespace text {

// The word as a POSIX shell takes it whole: as it is where it holds only letters, digits and
// _-./+,=:@%; else in single quotes, each ' as '\''.
std::string ShWord(const std::string& word);

// A path as ShWord quotes it, with "./" before a relative one that starts with "-", so that no
// command takes it for an option.
std::string ShPathWord(const std::string& path);

// The word as cmd takes it whole: as it is where it holds only letters, digits and _-./\:+@;
// else in double quotes, inside which cmd's own characters are letters.
std::string CmdWord(const std::string& word);

// A path as CmdWord quotes it, with ".\" before a relative one that starts with "-".
std::string CmdPathWord(const std::string& path);

}  // namespace text
