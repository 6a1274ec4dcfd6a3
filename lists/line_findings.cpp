#include "lists/line_findings.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "lists/date_findings.h"
#include "lists/finding_words.h"
#include "lists/line_columns.h"
#include "lists/unicode.h"
#include "lists/written_dates.h"
#include "reminder/list_format.h"

namespace lists {

namespace {

using reminder::kNameLength;
using reminder::kPhraseColumn;
using reminder::kVisibleNameLength;

std::string Column(int column) { return "column " + std::to_string(column); }

class LineCheck {
 public:
  LineCheck(ListKind kind, const ListLine& line, std::string_view kept, RunFates& fates,
            int this_year)
      : kind_(kind), groups_(GroupsOf(kind)), line_(line), columns_(kept), fates_(fates),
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
    }
    if (!has_date && !IsBlank(columns_.Kept())) {
      std::string message = "no date: pripomen shows nothing for this line; ";
      if (groups_.size() == 1) {
        message += "the date starts in " + Column(groups_[0].DayColumn());
      } else {
        message += "the birth date starts in " + Column(groups_[0].DayColumn()) +
                   ", the name day in " + Column(groups_[1].DayColumn());
      }
      Add(message);
    }
    return std::move(messages_);
  }

 private:
  void Add(std::string message) { messages_.push_back(std::move(message)); }

  // The column the first group's date starts in, which a name must stop before.
  int DateColumn() const { return groups_[0].DayColumn(); }

  void LongLine() {
    if (line_.bytes.size() <= reminder::kMaxLineLength) return;
    Add("the line is " + std::to_string(line_.bytes.size()) + " characters long: pripomen reads "
        "only its first " + std::to_string(reminder::kMaxLineLength));
  }

  // Text after an LF past the name area looks like lines of their own, but pripomen reads every
  // byte of it as this line's: in the columns of its fields, or past them, never to be shown.
  // (An LF in the name area is the name's, shown as its glyph.) Either way the LF is a control
  // character (Controls), and the fields are judged on the bytes as they stand.
  void HiddenLines() {
    const size_t name_end = std::min(size_t{kNameLength}, line_.bytes.size());
    const std::string_view after_name = std::string_view(line_.bytes).substr(name_end);
    const size_t hidden = LinesAfterFirst(after_name);
    if (hidden == 0) return;
    const int first = static_cast<int>(name_end + after_name.find('\n')) + 2;  // after the LF
    // The end of the last year field.
    const int last_read = groups_.back().YearColumn() + reminder::kFieldWidth - 1;
    const bool one = hidden == 1;
    std::string message = "this line holds " + Plural(hidden, "more line", "more lines") +
                          " ended by LF alone, without CR: pripomen reads " +
                          (one ? "it" : "them") + " as part of this one";
    if (first > last_read) {
      message += std::string(" and never shows ") + (one ? "it" : "them");
    } else {
      message += ", in this line's columns from " + Column(first) + " on";
    }
    Add(message);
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
    const std::string shown = ScreenText(std::string(1, static_cast<char>(byte)));
    const int column = static_cast<int>(first) + 1;
    std::string message =
        byte == '\t'
            ? "a tab in " + Column(column) +
                  ": columns count characters and a tab is one; use blanks"
            : "a control character (" + std::string(code) + ", shown as " +
                  (shown == " " ? std::string("a blank") : shown) + ") in " + Column(column);
    if (count > 1) message += " (and " + std::to_string(count - 1) + " more)";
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
    const bool cut_column = kind_ == ListKind::kNameDays && DateColumn() > last + 1 &&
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
        Add("the name " + ShownQuoted(line.Columns(1, end)) + " is longer than " +
            std::to_string(last) + " characters: it runs into the date, which starts in " +
            Column(DateColumn()));
        return true;
      }
    }
    // A date written early (the birth date, in the anniversary list) ends the name where it
    // starts.
    int columns = last;
    const std::optional<WrittenDate>& first_date = dates_.placed[0];
    if (first_date && !first_date->own && first_date->start <= last) {
      columns = first_date->start - 1;
    }
    const std::string_view name = TrimTrailingBlanks(line.Columns(1, columns));
    const std::string covered = "the phrase in " + Column(kPhraseColumn) + " covers it from the " +
                                std::to_string(kPhraseColumn) + "th on, so it shows as " +
                                ShownQuoted(name.substr(0, kVisibleNameLength));
    if (cut_column && columns == last) {
      Add("the name " + ShownQuoted(line.Columns(1, name_end)) + " has " +
          std::to_string(name_end) + " characters: pripomen reads only the first " +
          std::to_string(last) + ", and " + covered);
    } else if (name.size() == kVisibleNameLength) {
      Add("the name " + ShownQuoted(name) + " has " + std::to_string(kVisibleNameLength) +
          " characters: it touches the phrase, which starts in " + Column(kPhraseColumn));
    } else if (name.size() > kVisibleNameLength) {
      Add("the name " + ShownQuoted(name) + " has " + std::to_string(name.size()) +
          " characters: " + covered);
    }
    return false;
  }

  ListKind kind_;
  const std::vector<CheckedGroup>& groups_;
  const ListLine& line_;
  LineColumns columns_;
  RunFates& fates_;
  int this_year_;
  LineDates dates_;
  std::vector<std::string> messages_;
};

}  // namespace

void CheckLine(ListKind kind, size_t number, const ListLine& line, std::string_view kept,
               RunFates& fates, int this_year, std::vector<Finding>& out) {
  for (std::string& message : LineCheck(kind, line, kept, fates, this_year).Run()) {
    out.push_back({number, std::move(message)});
  }
}

}  // namespace lists
