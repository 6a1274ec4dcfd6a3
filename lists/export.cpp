/*
 * Builds the text line by line through ExportLine, so a single line and the whole list cannot
 * differ.
 */
#include "lists/export.h"

#include "text/unicode.h"

namespace lists {

std::string ExportText(const ListText& text) {
  std::string exported;
  for (const ListLine& line : text.lines) exported += ExportLine(line);
  return exported;
}

std::string ExportLine(const ListLine& line) { return text::ShownText(line.bytes) + '\n'; }

}  // namespace lists
