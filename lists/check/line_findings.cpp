#include "lists/check/line_findings.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "lists/check/date_findings.h"
#include "lists/check/finding_words.h"
#include "lists/read/line_columns.h"
#include "lists/read/name_calendar.h"
#include "lists/read/person_line.h"
#include "lists/read/written_dates.h"
#include "reminder/list_format.h"
#include "text/translate.h"
#include "text/unicode.h"
#include "textcal/helpers.h"

namespace lists {

namespace {

using reminder::kNameLength;
using reminder::kPhraseColumn;
using reminder::kVisibleNameLength;

std::string Number(int value) { return std::to_string(value); }

class LineCheck {
 public:
  LineCheck(const reminder::ListKind& kind, const ListLine& line, std::string_view kept,
            RunFates& fates, int this_year)
      : kind_(kind),
        groups_(GroupsOf(kind)),
        line_(line),
        columns_(kept),
        fates_(fates),
        this_year_(this_year) {}

  std::vector<std::string> Run() {
    LongLine();
    HiddenLines();
    if (Controls()) return std::move(messages_);  // a tab puts every column after it out of place
    dates_ = FindDates(columns_, groups_);
    const bool name_runs_on = Name();
    if (name_runs_on) return std::move(messages_);  // every column after it is off
    bool has_date = false;
    for (size_t i = 0; i < groups_.size(); ++i) {
      const bool held =
          CheckDateGroup(columns_, groups_[i], dates_.placed[i], fates_, this_year_, messages_);
      has_date = held || has_date;
      if (i == 0 && held && kind_ == reminder::kAnniversaryList) BlankNameDay();
    }
    if (!has_date && !IsBlank(columns_.Kept())) {
      if (groups_.size() == 1) {
        Add(text::Fill(
            text::Tr(
                "no date: pripomen shows nothing for this line; the date starts in column {1}"),
            {Number(groups_[0].DayColumn())}));
      } else {
        Add(text::Fill(
            text::Tr("no date: pripomen shows nothing for this line; the birth date starts in "
                     "column {1}, the name day in column {2}"),
            {Number(groups_[0].DayColumn()), Number(groups_[1].DayColumn())}));
      }
    }
    return std::move(messages_);
  }

 private:
  void Add(std::string message) { messages_.push_back(std::move(message)); }

  // The column the first group's date starts in, which a name must stop before.
  int DateColumn() const { return groups_[0].DayColumn(); }

  void LongLine() {
    if (line_.bytes.size() <= reminder::kMaxLineLength) return;
    // Held only in part: its length, as far as any is told.
    if (line_.cut_length != 0) return Add(LineTooLong(line_.cut_length));
    Add(text::Fill(text::Tr("the line is {1} characters long: pripomen reads only its first {2}"),
                   {std::to_string(line_.bytes.size()), std::to_string(reminder::kMaxLineLength)}));
  }

  // Text after an LF past the name area looks like lines of their own, but pripomen reads every
  // byte of it as this line's: in the columns of its fields, or past them, never to be shown.
  // (An LF in the name area is the name's, shown as its glyph.) Either way the LF is a control
  // character (Controls), and the fields are judged on the bytes as they stand.
  void HiddenLines() {
    const size_t name_end = reminder::NameArea(line_.bytes).size();
    const std::string_view after_name = std::string_view(line_.bytes).substr(name_end);
    const size_t hidden = LinesAfterFirst(after_name);
    if (hidden == 0) return;
    const int first = static_cast<int>(name_end + after_name.find('\n')) + 2;  // after the LF
    // The end of the last year field.
    const int last_read = groups_.back().YearColumn() + reminder::kFieldWidth - 1;
    const std::string count = std::to_string(hidden);
    if (first > last_read) {
      Add(text::Fill(
          text::TrN("this line holds {1} more line ended by LF alone, without CR: pripomen reads "
                    "it as part of this one and never shows it",
                    "this line holds {1} more lines ended by LF alone, without CR: pripomen reads "
                    "them as part of this one and never shows them",
                    hidden),
          {count}));
    } else {
      Add(text::Fill(
          text::TrN("this line holds {1} more line ended by LF alone, without CR: pripomen reads "
                    "it as part of this one, in this line's columns from column {2} on",
                    "this line holds {1} more lines ended by LF alone, without CR: pripomen reads "
                    "them as part of this one, in this line's columns from column {2} on",
                    hidden),
          {count, Number(first)}));
    }
  }

  // Reports tabs and other control bytes; true when there is a tab.
  bool Controls() {
    const std::string_view kept = columns_.Kept();
    size_t count = 0;
    size_t first = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
      const auto byte = static_cast<uint8_t>(kept[i]);
      if (byte < 0x20 || byte == 0x7F) {
        if (count++ == 0) first = i;
      }
    }
    if (count == 0) return false;
    const auto byte = static_cast<uint8_t>(kept[first]);
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", byte);
    const std::string shown = text::ScreenText(std::string(1, static_cast<char>(byte)));
    const int column = static_cast<int>(first) + 1;
    std::string message =
        byte == '\t'
            ? text::Fill(text::Tr("a tab in column {1}: columns count characters and a tab is one; "
                                  "use blanks"),
                         {Number(column)})
        : shown == " "
            ? text::Fill(text::Tr("a control character ({1}, shown as a blank) in column {2}"),
                         {code, Number(column)})
            : text::Fill(text::Tr("a control character ({1}, shown as {2}) in column {3}"),
                         {code, shown, Number(column)});
    if (count > 1) {
      message = text::Fill(text::TrN("{1} (and {2} more)", "{1} (and {2} more)", count - 1),
                           {message, std::to_string(count - 1)});
    }
    Add(message);
    return kept.find('\t') != std::string_view::npos;
  }

  // The name's length against the phrase and the date after the name area; true when the name
  // runs into the date: it goes on past the name area, word after word with one blank between
  // them, up to where the date is written.
  bool Name() {
    const int last = kNameLength;
    const LineColumns& line = columns_;
    // In the name-day list nothing reads the column after the name area: a name's next
    // character there (one blank after the last at most) is cut, and a date after it is still
    // in its place.
    const bool cut_column = kind_ == reminder::kNameDayList && DateColumn() > last + 1 &&
                            line.ByteAt(last + 1) > ' ' && !dates_.Inside(line, last + 1) &&
                            (line.ByteAt(last) != ' ' || line.ByteAt(last - 1) != ' ');
    const int name_end = cut_column ? last + 1 : last;
    // A digit or a dot right after the name area is the date written against a full name.
    const bool date_next = line.DigitAt(name_end + 1) || line.ByteAt(name_end + 1) == '.';
    if (line.Length() > name_end && line.ByteAt(name_end) != ' ' && !date_next &&
        !dates_.Inside(line, name_end)) {
      int end = name_end;
      for (int column = name_end + 1; column <= line.Length(); ++column) {
        if (dates_.StartsAt(column)) break;
        if (line.ByteAt(column) == ' ') {
          // Two blanks, or a blank before the date or the line's end, end the name.
          if (line.ByteAt(column + 1) == ' ' || line.ByteAt(column + 1) < 0 ||
              dates_.StartsAt(column + 1)) {
            break;
          }
          continue;
        }
        end = column;
      }
      if (end > name_end) {
        Add(text::Fill(
            text::Tr("the name {1} is longer than {2} characters: it runs into the date, which "
                     "starts in column {3}"),
            {ShownQuoted(line.Columns(1, end)), Number(last), Number(DateColumn())}));
        return true;
      }
    }
    const int columns = NameColumns();
    const std::string_view name = textcal::TrimTrailingBlanks(line.Columns(1, columns));
    const std::string shown = ShownQuoted(name.substr(0, kVisibleNameLength));
    if (cut_column && columns == last) {
      Add(text::Fill(
          text::Tr("the name {1} has {2} characters: pripomen reads only the first {3}, and the "
                   "phrase in column {4} covers it from the {4}th on, so it shows as {5}"),
          {ShownQuoted(line.Columns(1, name_end)), Number(name_end), Number(last),
           Number(kPhraseColumn), shown}));
    } else if (name.size() == kVisibleNameLength) {
      Add(text::Fill(
          text::Tr("the name {1} has {2} characters: it touches the phrase, which starts in "
                   "column {3}"),
          {ShownQuoted(name), Number(kVisibleNameLength), Number(kPhraseColumn)}));
    } else if (name.size() > kVisibleNameLength) {
      Add(text::Fill(
          text::Tr("the name {1} has {2} characters: the phrase in column {3} covers it from the "
                   "{3}th on, so it shows as {4}"),
          {ShownQuoted(name), std::to_string(name.size()), Number(kPhraseColumn), shown}));
    }
    return false;
  }

  // A person whose name-day columns are blank, though the calendar knows the given name: told,
  // as a note (a blank name day is allowed), with the day edit may fill in.
  void BlankNameDay() {
    const int column = reminder::DayColumn(reminder::kNameDay);
    const int width = reminder::YearColumn(reminder::kNameDay) + reminder::kFieldWidth - column;
    if (dates_.placed[1] || !IsBlank(columns_.Columns(column, width))) return;
    const std::optional<std::u32string> name =
        text::DecodeUtf8(text::ShownText(textcal::TrimTrailingBlanks(columns_.Columns(1, NameColumns()))));
    if (!name) return;
    const std::u32string given = FirstGivenName(*name);
    if (given.empty()) return;
    static const NameCalendar calendar(BuiltInCalendar());
    const GivenNameDay found = LookUpGivenName(given, calendar);
    const NameLookup& lookup = found.lookup;
    if (lookup.names.empty()) return;
    Finding note{0, "", true, ""};
    const std::optional<NameDayEntry> day = lookup.Day();
    if (day) {
      const std::string who =
          lookup.match == NameMatch::kCalendar
              ? text::Printable(lookup.names[0].name)
              : text::Fill(text::Tr("{1} ({2})"), {text::Printable(lookup.names[0].name),
                                                   text::Printable(found.looked_up)});
      note.message =
          text::Fill(text::Tr("{1}: the calendar has {2} for {3}, but the name-day columns are "
                              "blank: pripomen will not tell this name day"),
                     {text::Printable(*name), ShortDate(day->day, day->month), who});
      note.fill = ListedDayAndMonth(day->day, day->month);
    } else {
      note.message = text::Fill(
          text::Tr("{1}: the name-day columns are blank, and {2} is {3}: pripomen will "
                   "not tell a name day"),
          {text::Printable(*name), text::Printable(found.looked_up), NamesAndDays(lookup)});
    }
    notes_.push_back(std::move(note));
  }

  // The columns of the name: the name area, or up to where a date written early (the birth
  // date, in the anniversary list) starts.
  int NameColumns() const {
    const std::optional<WrittenDate>& first_date = dates_.placed[0];
    if (first_date && !first_date->own && first_date->start <= kNameLength) {
      return first_date->start - 1;
    }
    return kNameLength;
  }

 public:
  std::vector<Finding> notes_;

 private:
  reminder::ListKind kind_;
  const std::vector<CheckedGroup>& groups_;
  const ListLine& line_;
  LineColumns columns_;
  RunFates& fates_;
  int this_year_;
  LineDates dates_;
  std::vector<std::string> messages_;
};

}  // namespace

void CheckLine(const reminder::ListKind& kind, size_t number, const ListLine& line,
               std::string_view kept, RunFates& fates, int this_year, std::vector<Finding>& out) {
  LineCheck check(kind, line, kept, fates, this_year);
  std::vector<std::string> messages = check.Run();
  for (std::string& message : messages) out.push_back({number, std::move(message), false, ""});
  // A line with something to mend first is not noted besides.
  if (!messages.empty()) return;
  for (Finding& note : check.notes_) {
    note.line = number;
    out.push_back(std::move(note));
  }
}

}  // namespace lists
