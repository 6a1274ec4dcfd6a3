// make_name_days SOURCE LIST: makes the name-day list the program reads (fixed columns,
// Kamenický bytes, CR LF) from the UTF-8 calendar table SOURCE (data/svatky.tsv).
//
// SOURCE has a line `MM-DD<TAB>name` per name, LF line ends; lines that start with `#` are
// comments. LIST gets `name` padded with blanks to 23 columns, a blank, `DD.MM.00`, CR LF.
// Every bad line is reported on standard error as SOURCE:LINE; then LIST is not written and the
// exit status is 1 (2 for a wrong command line, or when a file cannot be read or written).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "reminder/list_format.h"
#include "text/utf8.h"
#include "textcal/kamenicky.h"

namespace {

using reminder::kCalendarNameDay;
constexpr std::size_t kNameColumns = reminder::kNameLength;

// Every field of a line lies at a fixed place: `MM-DD<TAB>` and then the name.
constexpr std::size_t kNameStart = 6;

// The list byte the program shows as code_point, or -1 when there is none. The bytes below 0x20
// and 0x7F have screen glyphs too, but in a list they are controls: a CR ends the line, a
// Ctrl-Z the file. So a blank is 0x20 and § is 0xAD, never 0x00 or 0x15.
int KamenickyByte(uint32_t code_point) {
  for (unsigned byte = 0x20; byte < 256; ++byte) {
    if (byte != 0x7F && textcal::kKamenickyGlyph[byte] == code_point) {
      return static_cast<int>(byte);
    }
  }
  return -1;
}

std::string CodePointName(uint32_t code_point) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code_point));
  return text;
}

// Decodes the UTF-8 sequence at text[at], moving at past it; false for a byte sequence that is
// no UTF-8 (cut short, overlong, a surrogate or beyond U+10FFFF).
bool NextCodePoint(const std::string& text, std::size_t& at, uint32_t& code_point) {
  const size_t length = text::DecodeUtf8(text.data() + at, text.size() - at, &code_point);
  if (length == 0 || (code_point >= 0xD800 && code_point <= 0xDFFF)) return false;
  at += length;
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int TwoDigits(const std::string& text, std::size_t at) {
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// The days a month can have in some year: 29 for February, for the leap day's name.
int MostDaysIn(int month) {
  static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return kDays[month - 1];
}

// Appends the list line for one source line to list; returns "" or what is wrong with it.
std::string AddListLine(const std::string& line, std::string& list) {
  if (line.size() <= kNameStart || !IsDigit(line[0]) || !IsDigit(line[1]) || line[2] != '-' ||
      !IsDigit(line[3]) || !IsDigit(line[4]) || line[5] != '\t') {
    return "not MM-DD<TAB>name";
  }
  const int month = TwoDigits(line, 0);
  const int day = TwoDigits(line, 3);
  if (month < 1 || month > 12 || day < 1 || day > MostDaysIn(month)) {
    return "no such date: " + line.substr(0, 5);
  }
  const std::string name = line.substr(kNameStart);
  if (name.back() == static_cast<char>(reminder::kCr)) return "a CR LF line end; the table has LF ends";
  // The program trims trailing blanks and a leading one would shift the name: both are typos.
  if (name.front() == ' ' || name.back() == ' ') return "blank at the start or end of the name";
  std::string bytes;
  for (std::size_t at = 0; at < name.size();) {
    uint32_t code_point = 0;
    if (!NextCodePoint(name, at, code_point)) return "the name is not UTF-8";
    const int byte = KamenickyByte(code_point);
    if (byte < 0) return "no Kamenický byte for " + CodePointName(code_point);
    bytes += static_cast<char>(byte);
  }
  if (bytes.size() > kNameColumns) {
    return "the name takes " + std::to_string(bytes.size()) + " columns, the list has " +
           std::to_string(kNameColumns);
  }
  // The name, then "DD.MM.00" with each field at its column.
  std::string row(reminder::YearColumn(kCalendarNameDay) - 1 + reminder::kFieldWidth, ' ');
  row.replace(0, bytes.size(), bytes);
  row.replace(reminder::DayColumn(kCalendarNameDay) - 1u, reminder::kFieldWidth, line, 3,
              reminder::kFieldWidth);
  row[reminder::DayColumn(kCalendarNameDay) - 1u + reminder::kFieldWidth] = '.';
  row.replace(kCalendarNameDay.month_column - 1u, reminder::kFieldWidth, line, 0,
              reminder::kFieldWidth);
  row[kCalendarNameDay.month_column - 1u + reminder::kFieldWidth] = '.';
  row.replace(reminder::YearColumn(kCalendarNameDay) - 1u, reminder::kFieldWidth, "00");
  list += row;
  list += static_cast<char>(reminder::kCr);
  list += static_cast<char>(reminder::kLf);
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_name_days SOURCE LIST\n";
    return 2;
  }
  const std::string source_path = argv[1];
  const std::string list_path = argv[2];
  std::ifstream source_file(source_path, std::ios::binary);
  const std::string source((std::istreambuf_iterator<char>(source_file)),
                           std::istreambuf_iterator<char>());
  if (!source_file.is_open() || source_file.bad()) {
    std::cerr << "make_name_days: cannot read " << source_path << "\n";
    return 2;
  }

  std::string list;
  bool failed = false;
  std::size_t line_number = 0;
  for (std::size_t start = 0; start < source.size();) {
    std::size_t end = source.find('\n', start);
    if (end == std::string::npos) end = source.size();
    const std::string line = source.substr(start, end - start);
    start = end + 1;
    ++line_number;
    if (!line.empty() && line[0] == '#') continue;
    const std::string fault = AddListLine(line, list);
    if (!fault.empty()) {
      std::cerr << source_path << ":" << line_number << ": " << fault << "\n";
      failed = true;
    }
  }
  if (failed) return 1;

  std::ofstream list_file(list_path, std::ios::binary | std::ios::trunc);
  list_file.write(list.data(), static_cast<std::streamsize>(list.size()));
  list_file.close();
  if (!list_file) {
    std::cerr << "make_name_days: cannot write " << list_path << "\n";
    std::remove(list_path.c_str());
    return 2;
  }
  return 0;
}
