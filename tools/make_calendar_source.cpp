// make_calendar_source LIST SOURCE: writes SOURCE, the C++ definition of BuiltInCalendar(), from
// the name-day list LIST (svatky.txt's format), read with the run's own line reader.
// Exit status 2 when LIST cannot be read or SOURCE cannot be written.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "lists/name_calendar.h"
#include "lists/trouble.h"

namespace {

// The bytes as a C++ string literal; octal escapes, which never run on into the next character.
std::string Literal(const std::string& bytes) {
  std::string literal = "\"";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\' && c != '?') {
      literal += c;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", byte);
      literal += escape;
    }
  }
  return literal + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_calendar_source LIST SOURCE\n";
    return 2;
  }
  try {
    const std::vector<lists::NameDayEntry> entries = lists::ReadCalendar(argv[1]);
    std::string source =
        "// Made by make_calendar_source from the shipped svatky.txt; not to be edited.\n"
        "#include \"lists/name_calendar.h\"\n\n"
        "namespace lists {\n\n"
        "const std::vector<NameDayEntry>& BuiltInCalendar() {\n"
        "  static const std::vector<NameDayEntry> kEntries = {\n";
    for (const lists::NameDayEntry& entry : entries) {
      source += "      {" + Literal(entry.name) + ", " + std::to_string(entry.day) + ", " +
                std::to_string(entry.month) + "},\n";
    }
    source += "  };\n  return kEntries;\n}\n\n}  // namespace lists\n";
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << source;
    out.close();
    if (!out) {
      std::cerr << "make_calendar_source: cannot write " << argv[2] << "\n";
      return 2;
    }
  } catch (const lists::Trouble& trouble) {
    std::cerr << "make_calendar_source: " << trouble.what() << "\n";
    return 2;
  }
  return 0;
}
