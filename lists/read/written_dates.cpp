/*
 * Finds the dates written with dots in a line, settles which date group is to hold which of them,
 * and reads a date from a given column to tell what is wrong with it and how the list writes it.
 * FindDates scans the columns from 1 on with DateStartingAt, matches dates to groups by month
 * column, then fills the groups still open from left to right. Its placed vector runs parallel to
 * the groups passed in. ReadLooseDate parses on its own and checks the ranges of day and month,
 * which the scan leaves open.
 */
#include "lists/read/written_dates.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "lists/check/finding_words.h"
#include "text/translate.h"

namespace lists {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The written date that starts at column, if one does.
std::optional<WrittenDate> DateStartingAt(const LineColumns& line, int column) {
  // A digit or dot just before the column means a number already begun: in "12.3.1980" only column
  // 1 starts a date, not the 2 or the 3.
  if (!line.DigitAt(column) || line.DigitAt(column - 1) || line.ByteAt(column - 1) == '.') {
    return std::nullopt;
  }
  int at = column;
  while (line.DigitAt(at) && at - column < 2) ++at;
  if (line.ByteAt(at) != '.' || !line.DigitAt(at + 1)) return std::nullopt;
  const int month_column = ++at;
  while (line.DigitAt(at) && at - month_column < 2) ++at;
  if (line.ByteAt(at) != '.') return std::nullopt;
  return WrittenDate{column, month_column};
}

}  // namespace

const std::vector<CheckedGroup>& GroupsOf(const reminder::ListKind& kind) {
  static const std::vector<CheckedGroup> kAnniversaryGroups = {
      {reminder::kBirthDate, "birth date"},
      {reminder::kNameDay, "name day"},
  };
  static const std::vector<CheckedGroup> kCalendarGroups = {
      {reminder::kCalendarNameDay, "date"},
  };
  return kind == reminder::kAnniversaryList ? kAnniversaryGroups : kCalendarGroups;
}

bool IsListNumber(std::string_view field) {
  // The size is tested first, as the two indexes need it. "7 " fails: only the first place may be
  // blank.
  return field.size() == reminder::kFieldWidth && (IsDigit(field[0]) || field[0] == ' ') &&
         IsDigit(field[1]);
}

bool LineDates::StartsAt(int column) const {
  return std::any_of(dates.begin(), dates.end(),
                     [&](const WrittenDate& date) { return date.start == column; });
}

bool LineDates::Inside(const LineColumns& line, int column) const {
  return std::any_of(dates.begin(), dates.end(), [&](const WrittenDate& date) {
    // The end is found by running over digits and dots from the month on, so "12.3.1980" at column
    // 1 covers columns 1 to 9, year included.
    int end = date.month_column;
    while (end <= line.Length() && (line.DigitAt(end) || line.ByteAt(end) == '.')) ++end;
    return column >= date.start && column < end;
  });
}

LineDates FindDates(const LineColumns& line, const std::vector<CheckedGroup>& groups) {
  LineDates found;
  // A date written after an LF past the name area belongs to the text that looks like a line
  // of its own: none of this line's groups is to hold it.
  int hidden_from = reminder::kNameLength + 1;
  while (hidden_from <= line.Length() && line.ByteAt(hidden_from) != '\n') ++hidden_from;
  for (int column = 1; column < hidden_from && column <= line.Length(); ++column) {
    if (const std::optional<WrittenDate> date = DateStartingAt(line, column)) {
      found.dates.push_back(*date);
    }
  }
  const std::vector<WrittenDate>& dates = found.dates;
  auto& placed = found.placed;
  const size_t count = groups.size();
  placed.assign(count, std::nullopt);
  std::vector<bool> taken(dates.size(), false);
  // Where each group's date starts when it is in place: a bound for the dates out of place.
  std::vector<int> anchors(count, 0);
  for (size_t g = 0; g < count; ++g) {
    const int day_column = groups[g].DayColumn();
    for (size_t d = 0; d < dates.size(); ++d) {
      // Only the copy in placed gets own set; the entry in dates keeps it false.
      if (dates[d].month_column != groups[g].MonthColumn()) continue;
      placed[g] = dates[d];
      placed[g]->own = true;
      taken[d] = true;
    }
    // The list's form may pad with blanks, as in " 7. 3.", which DateStartingAt does not see. Such
    // a group gets an anchor but no placed date, and the second pass leaves it alone.
    const bool in_form = IsListNumber(line.Columns(day_column, reminder::kFieldWidth)) &&
                         IsListNumber(line.Columns(groups[g].MonthColumn(), reminder::kFieldWidth));
    if (placed[g] || in_form) anchors[g] = day_column;
  }
  int after = 0;  // a date out of place comes after the dates of the groups before it
  for (size_t g = 0; g < count; ++g) {
    if (anchors[g] != 0) {
      after = placed[g] ? placed[g]->start : anchors[g];
      continue;
    }
    // The nearest later group in place bounds the search: with the name day anchored at column 30,
    // a date starting at 40 is not taken for the birth date.
    int before = INT_MAX;
    for (size_t later = g + 1; later < count; ++later) {
      if (anchors[later] != 0) {
        before = placed[later] ? placed[later]->start : anchors[later];
        break;
      }
    }
    for (size_t d = 0; d < dates.size(); ++d) {
      if (taken[d] || dates[d].start <= after || dates[d].start >= before) continue;
      placed[g] = dates[d];
      taken[d] = true;
      after = dates[d].start;
      break;
    }
  }
  return found;
}

LooseDate ReadLooseDate(const LineColumns& line, const CheckedGroup& group, int column) {
  LooseDate date;
  date.start = column;
  int at = column;
  if (line.ByteAt(at) == ' ') ++at;
  // Reads at most max_digits digits and moves at past them; the count returned tells a missing
  // number from a written 0.
  auto number = [&](int max_digits, int& value) {
    int digits = 0;
    value = 0;
    while (digits < max_digits && line.DigitAt(at)) {
      value = value * 10 + line.ByteAt(at) - '0';
      ++at;
      ++digits;
    }
    return digits;
  };
  int day = 0;
  int month = 0;
  int year = 0;
  // Holds for both early returns, which also leave length 0 and as_listed empty.
  date.problem = text::Tr("it is no date");
  if (number(2, day) == 0 || line.ByteAt(at) != '.') return date;
  ++at;
  if (number(2, month) == 0 || line.ByteAt(at) != '.') return date;
  ++at;
  const int year_digits = number(4, year);
  int extra_digits = 0;
  // Digits past the fourth still count into length, so that it covers the whole number.
  while (line.DigitAt(at)) {
    ++at;
    ++extra_digits;
  }
  date.length = at - column;
  // The month comes first, so that MostDays is asked only about months 1 to 12.
  if (month < 1 || month > 12) {
    date.problem = text::Fill(text::Tr("there is no month {1}"), {std::to_string(month)});
  } else if (day < 1 || day > MostDays(month)) {
    date.problem = NoSuchDay(month, day);
  } else if (group.Birth() &&
             (extra_digits > 0 || (year_digits != 0 && year_digits != 2 && year_digits != 4))) {
    date.problem = text::Tr("its year is neither two digits nor four");
  } else {
    date.problem.clear();
  }
  char listed[16];
  if (!group.Birth() || year_digits == 0) {
    std::snprintf(listed, sizeof listed, "%02d.%02d.", day, month);
  } else {
    // The width is the number of year digits read, so a year written "05" stays "05" and does not
    // become "5".
    std::snprintf(listed, sizeof listed, "%02d.%02d.%0*d", day, month, year_digits, year);
  }
  date.as_listed = listed;
  return date;
}

}  // namespace lists
