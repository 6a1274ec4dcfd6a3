#include "lists/check/advice_commands.h"

#include "text/unicode.h"

namespace lists {

std::string ConvertedName(const std::string& file) {
  // The extension is the last component's, after its first character (".profile" has none).
  const size_t name = file.find_last_of(platform::kPathSeparators);
  const size_t start = name == std::string::npos ? 0 : name + 1;
  const size_t dot = file.rfind('.');
  const size_t cut = dot != std::string::npos && dot > start ? dot : file.size();
  // Always a .txt: import -o makes a new list of no other name, a missing folder's being a typo.
  return file.substr(0, cut) + "-kamenicky.txt";
}

// A path may hold anything: no byte of it reaches a terminal as a control.
std::string Latin2Conversion(const std::string& file, text::CodePage page) {
  return text::Printable(
      platform::Latin2Conversion(file, ConvertedName(file), page == text::CodePage::kLatin2));
}

std::string LineEndConversion(const std::string& file) {
  return text::Printable(platform::LineEndConversion(file));
}

}  // namespace lists
