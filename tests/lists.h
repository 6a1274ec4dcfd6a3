// Lines of the two lists, laid out in their columns, for tests: every column comes from
// reminder/list_format.h, so a test built on these follows the format wherever it moves. The few
// fixtures that write a line's bytes out pin the format itself, on purpose, and say so.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "reminder/list_format.h"
#include "text/utf8.h"
#include "textcal/kamenicky.h"

// text placed in line from column (from 1): the line padded with blanks up to it, text cut to
// width columns, or whole for width 0.
inline void PlaceAt(std::string& line, size_t column, const std::string& text, size_t width = 0) {
  line.resize(column - 1, ' ');
  line += width == 0 ? text : text.substr(0, width);
}

// The name area: the name padded with blanks to its width, or cut to it.
inline std::string PaddedName(const std::string& name) {
  std::string area = name;
  area.resize(reminder::kNameLength, ' ');
  return area;
}

// Where a group's fields start: its day's column.
constexpr size_t GroupStart(reminder::Group group) { return reminder::DayColumn(group); }

// An anniversary-list line: the name in the name area, the date of birth ("dd.mm.yy" or
// "dd.mm.yyyy") from its group's day, the name day from its own; the line always reaches the name
// day's group, blanks where it is not given.
inline std::string Anniversary(const std::string& name, const std::string& birth,
                               const std::string& name_day) {
  std::string line = PaddedName(name);
  PlaceAt(line, GroupStart(reminder::kBirthDate), birth,
          GroupStart(reminder::kNameDay) - GroupStart(reminder::kBirthDate));
  PlaceAt(line, GroupStart(reminder::kNameDay), name_day);
  return line;
}

// A name-day-list line: the name in the name area, the date ("dd.mm.yy") from its group's day.
inline std::string NameDay(const std::string& name, const std::string& date) {
  std::string line = PaddedName(name);
  PlaceAt(line, GroupStart(reminder::kCalendarNameDay), date);
  return line;
}

// A line of the anniversary list with its date of birth alone: nothing after it.
inline std::string Born(const std::string& name, const std::string& birth) {
  std::string line = PaddedName(name);
  PlaceAt(line, GroupStart(reminder::kBirthDate), birth);
  return line;
}

// A line as a person types it in UTF-8 (and export writes it): the name padded with blanks to
// the name area's width in characters, each date given from its group's column, nothing after
// the last.
inline std::string Typed(const std::string& name, const std::string& birth,
                         const std::string& name_day = "") {
  std::string line = name;
  size_t characters = 0;
  for (const char c : name) characters += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
  const auto pad_to = [&](size_t column) {
    for (; characters + 1 < column; ++characters) line += ' ';
  };
  pad_to(reminder::kNameLength + 1);
  pad_to(GroupStart(reminder::kBirthDate));
  line += birth;
  characters += birth.size();
  if (name_day.empty()) return line;
  pad_to(GroupStart(reminder::kNameDay));
  return line + name_day;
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
    text.append(utf8, text::EncodeUtf8(textcal::kKamenickyGlyph[static_cast<uint8_t>(byte)], utf8));
  }
  return text;
}
