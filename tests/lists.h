// Lines of the two lists, laid out in their columns, for tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "text/kamenicky.h"
#include "text/utf8.h"

// The name area: the name padded with blanks to 23 columns.
inline std::string NameArea(const std::string& name) {
  std::string area = name;
  area.resize(23, ' ');
  return area;
}

// An anniversary-list line: the name in columns 1-23, the date of birth ("dd.mm.yy" or
// "dd.mm.yyyy") from 24, the name day from 35.
inline std::string Anniversary(const std::string& name, const std::string& birth,
                               const std::string& name_day) {
  std::string birth_area = birth;
  birth_area.resize(11, ' ');
  return NameArea(name) + birth_area + name_day;
}

// A name-day-list line: the name in columns 1-23, the date ("dd.mm.yy") from 25.
inline std::string NameDay(const std::string& name, const std::string& date) {
  return NameArea(name) + " " + date;
}

// Lines joined by CR LF, each one ended.
inline std::string DosText(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Kamenický bytes as the program shows them, in UTF-8.
inline std::string ShownAs(const std::string& bytes) {
  std::string text;
  for (const char byte : bytes) {
    char utf8[text::kMaxUtf8Bytes];
    text.append(utf8, text::EncodeUtf8(text::kKamenickyGlyph[static_cast<uint8_t>(byte)], utf8));
  }
  return text;
}
