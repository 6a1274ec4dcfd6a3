// The date groups a check looks at, and the dates written in a line: in the groups' columns or
// the usual way ("12.3.1980") anywhere before the text after an LF.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lists/check/check.h"
#include "lists/read/line_columns.h"
#include "reminder/list_format.h"

namespace lists {

// A date group as the run tests it, with its name in the findings.
struct CheckedGroup {
  reminder::Group group;
  const char* what;

  bool Birth() const { return group.subject == reminder::Subject::kBirthday; }
  int DayColumn() const { return reminder::DayColumn(group); }
  int MonthColumn() const { return group.month_column; }
  int YearColumn() const { return reminder::YearColumn(group); }
};

// The groups of each line of a list, in their order.
const std::vector<CheckedGroup>& GroupsOf(const reminder::ListKind& kind);

// A field in a form the list is written in: "07" or " 7".
bool IsListNumber(std::string_view field);

// A date written the usual way somewhere in the line: a day and a month of one or two digits,
// each followed by a dot, then any year.
struct WrittenDate {
  int start;         // the column of its first digit
  int month_column;  // the column of its month's first digit
  bool own = false;  // its month stands in the column of the group it is taken for
};

struct LineDates {
  std::vector<WrittenDate> dates;                  // the dates written in the line, in order
  std::vector<std::optional<WrittenDate>> placed;  // the date each group is to hold

  bool StartsAt(int column) const;
  // True when the column lies inside a written date.
  bool Inside(const LineColumns& line, int column) const;
};

// The dates written in the line and the one each group is to hold: the date whose month stands
// in the group's month column; else, for a group that holds no date in the list's form, the
// next date of the line, in order: the first is the birth date, the second the name day.
LineDates FindDates(const LineColumns& line, const std::vector<CheckedGroup>& groups);

// A date written the usual way, read from a column on.
struct LooseDate {
  int start = 0;          // the column it starts in
  int length = 0;         // how many columns it takes
  std::string as_listed;  // the same date as the list writes it
  std::string problem;    // "" for a real date; else what is wrong with it
};

// The date written the usual way ("12.3.1980", " 1.5.", "19.06.80") from column on.
LooseDate ReadLooseDate(const LineColumns& line, const CheckedGroup& group, int column);

}  // namespace lists
