#include "lists/finding_words.h"

#include <algorithm>
#include <cstdint>

#include "lists/translate.h"
#include "lists/unicode.h"
#include "textcal/helpers.h"

namespace lists {

// Quoted as the language quotes: „…“ in Czech.
std::string Quoted(const std::string& text) {
  // TRANSLATORS: the quotes around words a message quotes.
  return Fill(Tr("\"{1}\""), {text});
}

std::string ShownQuoted(std::string_view bytes) { return Quoted(ScreenText(bytes)); }

std::string MonthName(int month) {
  switch (month) {
    case 1:
      return Tr("January");
    case 2:
      return Tr("February");
    case 3:
      return Tr("March");
    case 4:
      return Tr("April");
    case 5:
      return Tr("May");
    case 6:
      return Tr("June");
    case 7:
      return Tr("July");
    case 8:
      return Tr("August");
    case 9:
      return Tr("September");
    case 10:
      return Tr("October");
    case 11:
      return Tr("November");
    default:
      return Tr("December");
  }
}

// Whole, as languages that bend the month's name after a day ("7. května") need it.
std::string DayAndMonth(int day, int month) {
  const std::string number = std::to_string(day);
  switch (month) {
    case 1:
      return Fill(Tr("{1} January"), {number});
    case 2:
      return Fill(Tr("{1} February"), {number});
    case 3:
      return Fill(Tr("{1} March"), {number});
    case 4:
      return Fill(Tr("{1} April"), {number});
    case 5:
      return Fill(Tr("{1} May"), {number});
    case 6:
      return Fill(Tr("{1} June"), {number});
    case 7:
      return Fill(Tr("{1} July"), {number});
    case 8:
      return Fill(Tr("{1} August"), {number});
    case 9:
      return Fill(Tr("{1} September"), {number});
    case 10:
      return Fill(Tr("{1} October"), {number});
    case 11:
      return Fill(Tr("{1} November"), {number});
    default:
      return Fill(Tr("{1} December"), {number});
  }
}

std::string NoSuchDay(int month, int day) {
  return Fill(Tr("{1} has no day {2}"), {MonthName(month), std::to_string(day)});
}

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
