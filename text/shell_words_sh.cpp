/*
 * Quotes words for a POSIX shell; ShPathWord first puts ./ before a leading dash, then leaves the
 * quoting to ShWord, so that the prefix falls inside any quotes.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "text/shell_words.h"

namespace text {

std::string ShWord(const std::string& word) {
  const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_-./+,=:@%").find(c) != std::string_view::npos;
  });
  if (plain) return word;
  std::string quoted = "'";
  for (const char c : word) {
    if (c == '\'') {
      // Nothing escapes a quote inside single quotes, so they are closed, \' is added and they
      // open again.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string ShPathWord(const std::string& path) {
  return ShWord(!path.empty() && path[0] == '-' ? "./" + path : path);
}

}  // namespace text
