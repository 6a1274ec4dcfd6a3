#include "lists/finding_words.h"

#include <algorithm>
#include <cstdint>

#include "lists/unicode.h"
#include "textcal/helpers.h"

namespace lists {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string ShownQuoted(std::string_view bytes) { return Quoted(ScreenText(bytes)); }

std::string Plural(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string TheLines(size_t count, const char* what) {
  if (count == 1) return std::string("the ") + what;
  return "the " + std::to_string(count) + " " + what + "s";
}

const char* MonthName(int month) {
  static const char* const kMonthNames[] = {"January", "February", "March",     "April",
                                            "May",     "June",     "July",      "August",
                                            "September", "October", "November", "December"};
  return kMonthNames[month - 1];
}

std::string DayAndMonth(int day, int month) { return std::to_string(day) + " " + MonthName(month); }

int MostDays(int month) {
  // 29 February comes back every four years: it is a day the month has (2000 was a leap year).
  return textcal::MonthLength(static_cast<uint16_t>(month), 2000);
}

size_t LinesAfterFirst(std::string_view bytes) {
  size_t count = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  if (!bytes.empty() && bytes.back() == '\n') --count;  // an LF that ends the text starts nothing
  return count;
}

}  // namespace lists
