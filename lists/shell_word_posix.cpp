/*
 * Quotes words for a POSIX shell and makes them fit to show; PathWord guards a leading dash, then
 * leaves the quoting to ShellWord.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "lists/check.h"
#include "lists/unicode.h"

namespace lists {

std::string ShellWord(const std::string& word) {
  // An empty word is not plain: unquoted it would vanish from the command, so it becomes ''.
  const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_-./+,=:@%").find(c) != std::string_view::npos;
  });
  if (plain) return Printable(word);
  std::string quoted = "'";
  for (const char c : word) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return Printable(quoted + "'");
}

std::string PathWord(const std::string& path) {
  return ShellWord(!path.empty() && path[0] == '-' ? "./" + path : path);
}

}  // namespace lists
