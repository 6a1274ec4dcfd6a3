#include "lists/export.h"

#include "lists/unicode.h"

namespace lists {

std::string ExportText(const ListText& text) {
  std::string exported;
  for (const ListLine& line : text.lines) {
    exported += ShownText(line.bytes);
    exported += '\n';
  }
  return exported;
}

}  // namespace lists
