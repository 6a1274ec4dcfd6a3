// make_transliteration UNICODEDATA TRANSLITERATION TABLE: writes the table of
// text/transliteration.cpp from the Czech transcription in data/transliteration.tsv, with the
// upper and lower case of every letter it reads and writes from the Unicode character database's
// UnicodeData.txt (Debian's unicode-data).
//
// Each row of the transcription becomes {before, letters, written}: before is 0 for any place,
// 1 for a word's start ("^"), else the letter it must follow ("(x)"). Rows are sorted by their
// first letter, longer ones first, so that the program takes the first that fits. Exit status 1
// for a line the generator cannot read, 2 for a file that cannot be read or written.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr size_t kMostLetters = 4;

// The code points of UTF-8 text; empty when it is no UTF-8.
std::u32string Decode(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > text.size()) return {};
    char32_t c = length == 1 ? byte : static_cast<char32_t>(byte & (0xFF >> (length + 1)));
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return {};
      c = (c << 6) | (next & 0x3F);
    }
    out += c;
    i += length;
  }
  return out;
}

std::string Hex(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(c));
  return text;
}

// A C++ literal of the text, every character but ASCII letters as an escape.
std::string Literal(const std::u32string& text) {
  std::string out = "U\"";
  for (const char32_t c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      out += static_cast<char>(c);
    } else {
      char escape[16];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
      out += escape;
    }
  }
  return out + "\"";
}

struct Row {
  char32_t before = 0;
  std::u32string letters;
  std::u32string written;
  size_t line = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_transliteration UNICODEDATA TRANSLITERATION TABLE\n";
    return 2;
  }
  std::ifstream unicode(argv[1]);
  std::ifstream rows_in(argv[2]);
  if (!unicode || !rows_in) {
    std::cerr << (unicode ? argv[2] : argv[1]) << ": cannot be read\n";
    return 2;
  }
  std::map<char32_t, char32_t> upper_of;  // a lower-case letter's upper case
  std::map<char32_t, char32_t> lower_of;  // an upper-case letter's lower case
  std::string line;
  size_t number = 0;
  while (std::getline(unicode, line)) {
    ++number;
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, ';')) fields.push_back(field);
    if (fields.size() < 13) {
      std::cerr << argv[1] << ":" << number << ": not a UnicodeData line\n";
      return 1;
    }
    const auto code = static_cast<char32_t>(std::stoul(fields[0], nullptr, 16));
    if (!fields[12].empty()) upper_of[code] = static_cast<char32_t>(std::stoul(fields[12], nullptr, 16));
    if (fields.size() > 13 && !fields[13].empty()) {
      lower_of[code] = static_cast<char32_t>(std::stoul(fields[13], nullptr, 16));
    }
  }

  std::vector<Row> rows;
  std::set<char32_t> read;
  std::set<char32_t> written;
  number = 0;
  while (std::getline(rows_in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    Row row;
    row.line = number;
    std::u32string letters = Decode(line.substr(0, tab));
    row.written = tab == std::string::npos ? U"" : Decode(line.substr(tab + 1));
    if (!letters.empty() && letters[0] == '^') {
      row.before = 1;
      letters.erase(0, 1);
    } else if (letters.size() > 3 && letters[0] == '(' && letters[2] == ')') {
      row.before = letters[1];
      read.insert(letters[1]);
      letters.erase(0, 3);
    }
    const bool lower = std::all_of(letters.begin(), letters.end(), [&](char32_t c) {
      return c >= 0x80 && lower_of.count(c) == 0;
    });
    if (tab == std::string::npos || letters.empty() || letters.size() > kMostLetters || !lower ||
        (row.written.empty() && tab + 1 < line.size())) {
      std::cerr << argv[2] << ":" << number
                << ": not \"letters<TAB>written\" with up to 4 lower-case letters\n";
      return 1;
    }
    for (const Row& other : rows) {
      if (other.before == row.before && other.letters == letters) {
        std::cerr << argv[2] << ":" << number << ": the letters of line " << other.line
                  << " again\n";
        return 1;
      }
    }
    row.letters = letters;
    read.insert(letters.begin(), letters.end());
    written.insert(row.written.begin(), row.written.end());
    rows.push_back(row);
  }
  // By first letter; of those, the longer first, and a row bound to its place before one that
  // is not, so that the first row that fits is the one meant.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    if (a.letters[0] != b.letters[0]) return a.letters[0] < b.letters[0];
    if (a.letters.size() != b.letters.size()) return a.letters.size() > b.letters.size();
    return (a.before != 0) > (b.before != 0);
  });

  // Every letter's pair of cases: those read by the upper case that folds to them.
  std::map<char32_t, char32_t> pairs;  // lower → upper
  for (const auto& [upper, lower] : lower_of) {
    if (read.count(lower) != 0 && upper_of.count(lower) != 0 && upper_of.at(lower) == upper) {
      pairs[lower] = upper;
    }
  }
  for (const char32_t c : written) {
    if (upper_of.count(c) != 0) pairs[c] = upper_of.at(c);
  }

  std::ostringstream table;
  table << "// Generated by tools/make_transliteration from data/transliteration.tsv and\n"
           "// UnicodeData.txt; do not edit.\n"
           "// Each row: the letter it must follow (0: any; 1: a word's start), the letters, what\n"
           "// they are written as; by first letter, longer rows first.\n"
           "constexpr Transcribed kTranscribed[] = {\n";
  for (const Row& row : rows) {
    table << "    {" << Hex(row.before) << ", " << Literal(row.letters) << ", "
          << Literal(row.written) << "},\n";
  }
  table << "};\n"
           "// The lower and upper case of every letter the rows read or write, by lower case.\n"
           "constexpr CasePair kCasesByLower[] = {\n";
  for (const auto& [lower, upper] : pairs) {
    table << "    {" << Hex(lower) << ", " << Hex(upper) << "},\n";
  }
  std::map<char32_t, char32_t> by_upper;
  for (const auto& [lower, upper] : pairs) by_upper[upper] = lower;
  table << "};\n"
           "// The same, by upper case.\n"
           "constexpr CasePair kCasesByUpper[] = {\n";
  for (const auto& [upper, lower] : by_upper) {
    table << "    {" << Hex(lower) << ", " << Hex(upper) << "},\n";
  }
  table << "};\n";
  std::ofstream out(argv[3], std::ios::binary);
  out << table.str();
  out.close();
  if (!out) {
    std::cerr << argv[3] << ": cannot be written\n";
    return 2;
  }
  return 0;
}
