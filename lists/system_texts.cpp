#include "lists/system_texts.h"

#include "lists/unicode.h"

namespace lists {

// A path may hold anything: no byte of it reaches a terminal as a control.
std::string Latin2Conversion(const std::string& file, CodePage page) {
  return Printable(platform::Latin2Conversion(file, page == CodePage::kLatin2));
}

std::string LineEndConversion(const std::string& file) {
  return Printable(platform::LineEndConversion(file));
}

}  // namespace lists
