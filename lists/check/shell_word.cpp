// The system's shell words (platform/system_texts.h), made safe to show: a path may hold
// anything, and no byte of it reaches a terminal as a control.
#include <string>

#include "lists/check/check.h"
#include "platform/system_texts.h"
#include "text/unicode.h"

namespace lists {

std::string ShellWord(const std::string& word) {
  return text::Printable(platform::ShellWord(word));
}

std::string PathWord(const std::string& path) { return text::Printable(platform::PathWord(path)); }

}  // namespace lists
