#include "lists/check/date_findings.h"

#include <utility>

#include "lists/check/finding_words.h"
#include "text/translate.h"

namespace lists {

namespace {

bool IsZeros(std::string_view field) { return field == "00"; }

// The group's name in the user's language: "birth date", "name day", "date".
std::string What(const CheckedGroup& group) {
  const std::string_view what = group.what;
  if (what == "birth date") return text::Tr("birth date");
  if (what == "name day") return text::Tr("name day");
  if (what == "date") return text::Tr("date");
  return std::string(what);
}

// Two digits are a year of the 1900s: "05" for a child born in 2005 shows a 121st birthday.
void CenturyOld(const LineColumns& line, int column, int this_year,
                std::vector<std::string>& messages) {
  const int two_digits = (line.ByteAt(column) - '0') * 10 + (line.ByteAt(column + 1) - '0');
  const int read = 1900 + two_digits;
  if (this_year - read < 100) return;
  messages.push_back(
      text::Fill(text::Tr("birth year {1}: read as {2}, {3} years ago; for {4} write {4}"),
                 {Quoted(std::string(line.Columns(column, 2))), std::to_string(read),
                  std::to_string(this_year - read), std::to_string(read + 100)}));
}

// A birth year that is neither two digits, four nor left out, and what the run reads it as; or
// two digits that make someone a century old.
void CheckBirthYear(const LineColumns& line, const CheckedGroup& group, int this_year,
                    std::vector<std::string>& messages) {
  const int column = group.YearColumn();
  const bool two = line.DigitAt(column) && line.DigitAt(column + 1) && !line.DigitAt(column + 2);
  const bool four = line.DigitAt(column) && line.DigitAt(column + 1) && line.DigitAt(column + 2) &&
                    line.DigitAt(column + 3) && !line.DigitAt(column + 4);
  if (two) CenturyOld(line, column, this_year, messages);
  if (two || four || IsBlank(line.Columns(column, 4))) return;
  const uint16_t year = ReadBirthYearOf(line.Kept(), group.group);
  const std::string read = year == 0 ? text::Tr("read as left out, so no age is shown")
                                     : text::Fill(text::Tr("read as {1}"), {std::to_string(year)});
  // The year as written: from its first column up to the blank after it, the column after a
  // four-digit year included, so that a fifth digit is quoted too; a control character is a
  // character of it, shown as its glyph.
  int end = column;
  while (end < column + 5 && line.ByteAt(end) == ' ') ++end;
  while (end < column + 5 && line.ByteAt(end) >= 0 && line.ByteAt(end) != ' ') ++end;
  messages.push_back(
      text::Fill(text::Tr("birth year {1}: neither two digits, four digits nor left out; {2}"),
                 {ShownQuoted(line.Columns(column, end - column)), read}));
}

}  // namespace

bool CheckDateGroup(const LineColumns& line, const CheckedGroup& group,
                    const std::optional<WrittenDate>& written, RunFates& fates, int this_year,
                    std::vector<std::string>& messages) {
  const int day_column = group.DayColumn();
  const std::string_view day = line.Columns(day_column, reminder::kFieldWidth);
  const std::string_view month = line.Columns(group.MonthColumn(), reminder::kFieldWidth);
  const bool out_of_place = written && !written->own;
  const bool empty = (IsBlank(day) && IsBlank(month)) ||
                     (IsZeros(day) && IsZeros(month));  // "00.00", written for no date
  if (empty && !out_of_place) return false;

  const reminder::DateGroup fields = ReadFields(line.Kept(), group.group);
  const int read_day = fields.EntryDay;
  const int read_month = fields.EntryMonth;
  const bool day_form = IsListNumber(day);
  const bool month_form = IsListNumber(month);
  const bool month_ok = read_month >= 1 && read_month <= 12;
  const bool day_ok = month_ok && read_day >= 1 && read_day <= MostDays(read_month);

  std::vector<std::string> problems;
  if (IsBlank(day)) {
    problems.push_back(text::Tr("the day is missing"));
  } else if (!day_form) {
    problems.push_back(text::Tr("the day is not in the form 07 or  7"));
  }
  if (IsBlank(month)) {
    problems.push_back(text::Tr("the month is missing"));
  } else if (!month_form) {
    problems.push_back(text::Tr("the month is not in the form 07 or  7"));
  } else if (!month_ok) {
    problems.push_back(text::Fill(text::Tr("there is no month {1}"), {std::to_string(read_month)}));
  }
  if (day_form && month_form && month_ok && !day_ok) {
    problems.push_back(NoSuchDay(read_month, read_day));
  }
  if (problems.empty() && !out_of_place) {
    if (group.Birth()) CheckBirthYear(line, group, this_year, messages);
    return true;
  }
  std::optional<std::pair<int, int>> meant;
  if (day_ok) meant = std::make_pair(read_month, read_day);
  const std::string fate = FateText(fates.Of(fields, group.group.window_days), meant);
  // A date in its place is read from the group's day column, a blank before its day
  // included; one out of place from where it is written.
  const int from = out_of_place ? written->start : day_column;
  if (written) {
    const LooseDate loose = ReadLooseDate(line, group, from);
    const std::string date = text::Fill(
        text::Tr("{1} {2}"), {What(group), ShownQuoted(line.Columns(loose.start, loose.length))});
    if (loose.problem.empty()) {
      // A date written the usual way, or out of the list's columns: say how to write it.
      messages.push_back(
          text::Fill(text::Tr("{1} is not in the list's columns; {2}; write it as {3} from "
                              "column {4}"),
                     {date, fate, Quoted(loose.as_listed), std::to_string(day_column)}));
      return true;
    }
    if (out_of_place) {
      messages.push_back(text::Fill(text::Tr("{1} is not in the list's columns, and {2}; {3}"),
                                    {date, loose.problem, fate}));
      return true;
    }
  }
  // The whole group up to its month's last column.
  const int group_width = group.MonthColumn() + reminder::kFieldWidth - day_column;
  std::string all;
  for (size_t i = 0; i < problems.size(); ++i) all += (i > 0 ? ", " : "") + problems[i];
  messages.push_back(
      text::Fill(text::Tr("{1} {2}: {3}; {4}"),
                 {What(group), ShownQuoted(line.Columns(day_column, group_width)), all, fate}));
  if (group.Birth()) CheckBirthYear(line, group, this_year, messages);
  return true;
}

}  // namespace lists
