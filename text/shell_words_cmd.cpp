#include <algorithm>
#include <string>
#include <string_view>

#include "text/shell_words.h"

namespace text {

// cmd takes a word apart at blanks and acts on & | < > ^ ( ) ; , = and others; inside double
// quotes they are letters, and no path can hold a quote. Only a %NAME% that names a variable
// is still expanded there, and a path seldom holds one.
std::string CmdWord(const std::string& word) {
  const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_-./\\:+@").find(c) != std::string_view::npos;
  });
  return plain ? word : "\"" + word + "\"";
}

std::string CmdPathWord(const std::string& path) {
  return CmdWord(!path.empty() && path[0] == '-' ? ".\\" + path : path);
}

}  // namespace text
