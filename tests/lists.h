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

// A group's first column as the tool's messages give it: "from column 24".
inline std::string ColumnOf(reminder::Group group) { return std::to_string(GroupStart(group)); }

// The column right after a line's bytes, where what follows them lands: "in column 43".
inline std::string ColumnAfter(const std::string& line) { return std::to_string(line.size() + 1); }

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

// A name as the tool shows it in a column of its own (ahead's rows): in UTF-8, padded with blanks
// to the name area's width in characters.
inline std::string NameColumn(const std::string& name) {
  std::string column = name;
  size_t characters = 0;
  for (const char c : name) characters += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
  for (; characters < reminder::kNameLength; ++characters) column += ' ';
  return column;
}

// Lines joined by CR LF, each one ended.
inline std::string DosText(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The people of the shipped sample (examples/vyroci.txt), in Kamenický, laid out by the format
// wherever it moves: for tests of what the tool makes of a list, not of the shipped file itself.
inline std::string SampleList() {
  return DosText({Anniversary("Pavla \x80"
                              "ern\xA0",
                              "19.06.92", "22.06.00"),
                  Anniversary("Milan Dvo\xA9\xA0k", "22.06.71", "18.06.00"),
                  Anniversary("Kv\x88ta Hor\xA0kov\xA0", "18.06.49", "20.06.00"),
                  Anniversary("Leo\xA8 Kratochv\xA1l", "24.06.88", "19.06.00"),
                  Anniversary("Ivan Ku\x87"
                              "era",
                              "03.11.75", "25.06.00"),
                  Anniversary("Tereza N\x88mcov\xA0", "21.06.99", "15.10.00"),
                  Anniversary("Luk\xA0\xA8 Pokorn\x98", "09.02.84", "18.10.00"),
                  Anniversary("Alois Proch\xA0zka", "25.06.38", "21.06.00"),
                  Anniversary("Jan Svoboda", "23.06.66", "24.06.00"),
                  Anniversary("Zde\xA4ka Vesel\xA0", "20.06.80", "23.06.00")});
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
