#include "lists/read/natural_text.h"

#include <cstdint>

#include "lists/check/finding_words.h"
#include "reminder/list_format.h"
#include "text/translate.h"
#include "text/unicode.h"
#include "textcal/helpers.h"

namespace lists {

namespace {

// "why; the form a line takes", "why; the forms a date takes".
std::string WithLineForm(const std::string& why) {
  return text::Fill(
      text::Tr("{1}; a line is a name, its date of birth and maybe its name day, as \"Jan Novák "
               "25.12.1987 24.06.\""),
      {why});
}

// Where a list's line has the last digits of a group's day and month, from 0.
constexpr size_t LastDayDigit(reminder::Group group) {
  return static_cast<size_t>(reminder::DayColumn(group) + reminder::kFieldWidth - 2);
}
constexpr size_t LastMonthDigit(reminder::Group group) {
  return static_cast<size_t>(group.month_column + reminder::kFieldWidth - 2);
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

// What parts a name from its dates; the double quotes of a spreadsheet saved without a header
// row too.
bool IsSeparator(char32_t c) {
  return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '"' || c == 0xA0;
}

char32_t At(std::u32string_view text, size_t at) { return at < text.size() ? text[at] : 0; }

// Up to most digits at text[at]; how many there were, 0 for none.
size_t Digits(std::u32string_view text, size_t at, size_t most, int& value) {
  size_t count = 0;
  value = 0;
  while (count < most && IsDigit(At(text, at + count))) {
    value = value * 10 + static_cast<int>(At(text, at + count) - '0');
    ++count;
  }
  return count;
}

std::string Shown(std::u32string_view text) { return Quoted(text::Printable(text)); }

}  // namespace

std::optional<TextDate> DateAt(std::u32string_view text, size_t at) {
  if (at > 0 && IsDigit(text[at - 1])) return std::nullopt;
  TextDate date;
  date.start = at;
  int value = 0;
  // --12-25
  if (At(text, at) == '-' && At(text, at + 1) == '-' && (at == 0 || text[at - 1] != '-')) {
    if (Digits(text, at + 2, 3, date.month) == 2 && At(text, at + 4) == '-' &&
        Digits(text, at + 5, 3, date.day) == 2) {
      date.length = 7;
      date.iso = true;
      return date;
    }
    return std::nullopt;
  }
  const size_t first = Digits(text, at, 5, value);
  // 1987-12-25
  if (first == 4 && At(text, at + 4) == '-') {
    if (Digits(text, at + 5, 3, date.month) == 2 && At(text, at + 7) == '-' &&
        Digits(text, at + 8, 3, date.day) == 2) {
      date.year = value;
      date.year_digits = 4;
      date.length = 10;
      date.iso = true;
      return date;
    }
    return std::nullopt;
  }
  // 25.12.1987, 25. 12. 1987, 25.12.87, 25.12.
  if (first == 0 || first > 2 || At(text, at + first) != '.') return std::nullopt;
  date.day = value;
  date.day_end = at + first - 1;
  size_t next = at + first + 1;
  while (At(text, next) == ' ') ++next;
  const size_t month_digits = Digits(text, next, 3, date.month);
  if (month_digits == 0 || month_digits > 2 || At(text, next + month_digits) != '.') {
    return std::nullopt;
  }
  date.month_end = next + month_digits - 1;
  next += month_digits + 1;
  date.length = next - at;
  size_t year_at = next;
  while (At(text, year_at) == ' ') ++year_at;
  size_t year_digits = 0;
  while (IsDigit(At(text, year_at + year_digits))) ++year_digits;
  // A number after a blank is the year only where it ends the date: "25.12. 24.06." is two.
  const char32_t after = At(text, year_at + year_digits);
  const bool ends = after == 0 || IsSeparator(after);
  if (year_digits > 0 && (year_at == next || ends)) {
    for (size_t i = 0; i < year_digits && i < 6; ++i) {
      date.year = date.year * 10 + static_cast<int>(text[year_at + i] - '0');
    }
    date.year_digits = static_cast<int>(year_digits);
    date.length = year_at + year_digits - at;
  }
  return date;
}

std::vector<TextDate> DatesOf(std::u32string_view line) {
  std::vector<TextDate> dates;
  for (size_t at = 0; at < line.size();) {
    const std::optional<TextDate> date = DateAt(line, at);
    if (date) {
      dates.push_back(*date);
      at += date->length;
    } else {
      ++at;
    }
  }
  return dates;
}

bool InListColumns(const TextDate& date) {
  if (date.iso) return false;
  for (const reminder::Group group :
       {reminder::kBirthDate, reminder::kNameDay, reminder::kCalendarNameDay}) {
    if (date.day_end == LastDayDigit(group) && date.month_end == LastMonthDigit(group)) {
      return true;
    }
  }
  return false;
}

bool IsNaturalLine(std::u32string_view line) {
  bool outside = false;
  for (const TextDate& date : DatesOf(line)) {
    if (InListColumns(date)) return false;
    outside = true;
  }
  return outside;
}

int FullYear(const TextDate& date, int this_year) {
  if (date.year_digits == 2) {
    return date.year <= this_year % 100 ? 2000 + date.year : 1900 + date.year;
  }
  return date.year_digits == 0 ? 0 : date.year;
}

std::string WithDateForms(const std::string& why) {
  return text::Fill(
      text::Tr("{1}; a date is written 25.12.1987, 25. 12. 1987, 25.12.87, 25.12., 1987-12-25 "
               "or --12-25"),
      {why});
}

std::string DateProblem(const TextDate& date, bool birth, int this_year) {
  if (date.month < 1 || date.month > 12) {
    return text::Fill(text::Tr("there is no month {1}"), {std::to_string(date.month)});
  }
  if (birth && date.year_digits != 0 && date.year_digits != 2 && date.year_digits != 4) {
    return text::Tr("its year is neither two digits nor four");
  }
  if (!birth && !(date.year_digits == 0 || (date.year_digits == 2 && date.year == 0))) {
    return text::Tr("a name day has no year");
  }
  const int year = birth ? FullYear(date, this_year) : 0;
  if (birth && date.year_digits == 4 && year == 0) return text::Tr("there is no year 0");
  // Without a year, 29 February is a day some years have.
  const int days = textcal::MonthLength(static_cast<uint16_t>(date.month),
                                        static_cast<uint16_t>(year == 0 ? 2000 : year));
  if (date.day < 1 || date.day > days) {
    if (year == 0) return NoSuchDay(date.month, date.day);
    return text::Fill(text::Tr("{1} {2} has no day {3}"),
                      {MonthName(date.month), std::to_string(year), std::to_string(date.day)});
  }
  return "";
}

std::string YearNote(const TextDate& date, int this_year) {
  if (date.year_digits != 2) return "";
  const int year = FullYear(date, this_year);
  const std::string two = std::to_string(date.year / 10) + std::to_string(date.year % 10);
  const int other = year >= 2000 ? year - 100 : year + 100;
  return text::Fill(text::Tr("the year {1} is taken as {2}; for {3} write {3}"),
                    {two, std::to_string(year), std::to_string(other)});
}

NaturalLine ReadNaturalLine(std::u32string_view line, int this_year) {
  NaturalLine result;
  auto refuse = [&](size_t at, const std::string& why) {
    result.refused_column = at + 1;
    result.refusal = why;
    return result;
  };
  const std::vector<TextDate> dates = DatesOf(line);
  if (dates.empty()) return refuse(0, WithLineForm(text::Tr("no date")));
  // "Honza - 24.6.99", "- Jana: 3.4.": the dash or colon around a name is none of it.
  const auto around = [](char32_t c) {
    return IsSeparator(c) || c == '-' || c == 0x2013 || c == 0x2014 || c == ':';
  };
  size_t name_end = dates[0].start;
  while (name_end > 0 && around(line[name_end - 1])) --name_end;
  size_t name_start = 0;
  while (name_start < name_end && around(line[name_start])) ++name_start;
  if (name_start == name_end) {
    return refuse(dates[0].start, WithLineForm(text::Tr("no name before the date")));
  }
  // Between the dates and after them: nothing but what parts them.
  const size_t kept = dates.size() < 2 ? 1 : 2;
  for (size_t i = 0; i < kept; ++i) {
    const size_t from = dates[i].start + dates[i].length;
    const size_t to = i + 1 < dates.size() ? dates[i + 1].start : line.size();
    for (size_t at = from; at < to; ++at) {
      if (IsSeparator(line[at])) continue;
      size_t end = at;
      while (end < to && !IsSeparator(line[end])) ++end;
      const std::string shown = Shown(line.substr(at, end - at));
      return refuse(at, WithLineForm(text::Fill(i == 0 ? text::Tr("{1} after the date of birth")
                                                       : text::Tr("{1} after the name day"),
                                                {shown})));
    }
  }
  if (dates.size() > 2) {
    return refuse(dates[2].start,
                  WithLineForm(text::Fill(text::Tr("a third date {1}"),
                                          {Shown(line.substr(dates[2].start, dates[2].length))})));
  }
  for (size_t i = 0; i < dates.size(); ++i) {
    const std::string problem = DateProblem(dates[i], i == 0, this_year);
    if (!problem.empty()) {
      return refuse(dates[i].start,
                    WithDateForms(text::Fill(
                        i == 0 ? text::Tr("date of birth {1}: {2}") : text::Tr("name day {1}: {2}"),
                        {Shown(line.substr(dates[i].start, dates[i].length)), problem})));
    }
  }
  Person person;
  person.name = std::u32string(line.substr(name_start, name_end - name_start));
  person.this_year = this_year;
  person.birthday = {FullYear(dates[0], this_year), dates[0].month, dates[0].day};
  if (dates.size() == 2) person.name_day = PersonDate{0, dates[1].month, dates[1].day};
  const std::string note = YearNote(dates[0], this_year);
  if (!note.empty()) {
    result.notes.push_back(text::Printable(line.substr(dates[0].start, dates[0].length)) + ": " +
                           note);
  }
  result.person = std::move(person);
  return result;
}

}  // namespace lists
