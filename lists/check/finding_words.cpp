#include "lists/check/finding_words.h"

#include <algorithm>
#include <cstdint>

#include "text/translate.h"
#include "text/unicode.h"
#include "textcal/helpers.h"

namespace lists {

// Quoted as the language quotes: „…“ in Czech.
std::string Quoted(const std::string& text) {
  // TRANSLATORS: the quotes around words a message quotes.
  return text::Fill(text::Tr("\"{1}\""), {text});
}

std::string ShownQuoted(std::string_view bytes) { return Quoted(text::ScreenText(bytes)); }

std::string MonthName(int month) {
  switch (month) {
    case 1:
      return text::Tr("January");
    case 2:
      return text::Tr("February");
    case 3:
      return text::Tr("March");
    case 4:
      return text::Tr("April");
    case 5:
      return text::Tr("May");
    case 6:
      return text::Tr("June");
    case 7:
      return text::Tr("July");
    case 8:
      return text::Tr("August");
    case 9:
      return text::Tr("September");
    case 10:
      return text::Tr("October");
    case 11:
      return text::Tr("November");
    default:
      return text::Tr("December");
  }
}

// Whole, as languages that bend the month's name after a day ("7. května") need it.
std::string DayAndMonth(int day, int month) {
  const std::string number = std::to_string(day);
  switch (month) {
    case 1:
      return text::Fill(text::Tr("{1} January"), {number});
    case 2:
      return text::Fill(text::Tr("{1} February"), {number});
    case 3:
      return text::Fill(text::Tr("{1} March"), {number});
    case 4:
      return text::Fill(text::Tr("{1} April"), {number});
    case 5:
      return text::Fill(text::Tr("{1} May"), {number});
    case 6:
      return text::Fill(text::Tr("{1} June"), {number});
    case 7:
      return text::Fill(text::Tr("{1} July"), {number});
    case 8:
      return text::Fill(text::Tr("{1} August"), {number});
    case 9:
      return text::Fill(text::Tr("{1} September"), {number});
    case 10:
      return text::Fill(text::Tr("{1} October"), {number});
    case 11:
      return text::Fill(text::Tr("{1} November"), {number});
    default:
      return text::Fill(text::Tr("{1} December"), {number});
  }
}

std::string NoSuchDay(int month, int day) {
  return text::Fill(text::Tr("{1} has no day {2}"), {MonthName(month), std::to_string(day)});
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
