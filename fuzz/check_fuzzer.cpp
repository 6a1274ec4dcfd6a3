// check on arbitrary lists: it never breaks, its lines are the run's, its messages are fit for a
// terminal, and a line it finds nothing wrong with is one the run shows on its day.
//
// Input: bit 0 of the first byte picks the name-day list, else the anniversary list; the rest
// is the list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/memory_file.h"
#include "lists/check/check.h"
#include "lists/read/list_text.h"
#include "reminder/date_window.h"
#include "reminder/list_format.h"
#include "textcal/helpers.h"

namespace {

// The lines of a list by the reading rules, written out here once more: a line ends at a CR,
// an LF right after it goes with it, and a Ctrl-Z ends the text.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  const size_t end = std::min(bytes.find('\x1A'), bytes.size());
  for (size_t at = 0; at < end;) {
    const size_t cr = std::min(bytes.find('\r', at), end);
    lines.push_back(bytes.substr(at, cr - at));
    at = cr + 1;
    if (cr < end && at < end && bytes[at] == '\n') ++at;
  }
  return lines;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The field's number when it is written "07" or " 7", else -1.
int ListNumber(const std::string& line, size_t column) {
  if (line.size() < column + 1) return -1;
  const char tens = line[column - 1];
  const char ones = line[column];
  if (!IsDigit(ones) || (tens != ' ' && !IsDigit(tens))) return -1;
  return (tens == ' ' ? 0 : tens - '0') * 10 + (ones - '0');
}

// A line check let pass: every group in the list's form is shown on its own day.
void ExpectShownOnItsDay(const std::string& line, bool name_days) {
  const std::string kept = line.substr(0, reminder::kMaxLineLength);
  const reminder::LineView view{reinterpret_cast<const uint8_t*>(kept.data()), kept.size()};
  const reminder::ListKind& list = name_days ? reminder::kNameDayList : reminder::kAnniversaryList;
  for (uint8_t i = 0; i < list.group_count; ++i) {
    const reminder::Group group = list.groups[i];
    const int day = ListNumber(kept, reminder::DayColumn(group));
    const int month = ListNumber(kept, group.month_column);
    if (day < 0 || month < 0) continue;  // blank, or 00.00: no date
    if (day == 0 && month == 0) continue;
    if (month < 1 || month > 12 || day < 1 ||
        day > textcal::MonthLength(static_cast<uint16_t>(month), 2028)) {
      fuzz::Fail("check lets a date pass that has no day", line);
    }
    // 2028 is a leap year: 29 February is a day.
    const reminder::Today today{2028, static_cast<uint16_t>(month), static_cast<uint16_t>(day)};
    const std::optional<reminder::Hit> hit =
        reminder::InWindow(reminder::ReadGroup(view, group), today, group.window_days);
    if (!hit || hit->DayOffset != 0) {
      fuzz::Fail("check lets a date pass that the run does not show on its day", line);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool name_days = (data[0] & 1) != 0;
  const std::string list(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string path = fuzz::MemoryFile(list);
  const reminder::ListKind& kind = name_days ? reminder::kNameDayList : reminder::kAnniversaryList;

  const std::vector<std::string> lines = Lines(list);
  const lists::ListText text = lists::ReadListText(path);
  if (text.lines.size() != lines.size()) fuzz::Fail("the lines are not the run's", list);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (text.lines[i].bytes != lines[i]) fuzz::Fail("a line is not the run's", list);
  }

  const std::vector<lists::Finding> findings = lists::CheckList(path, kind, "in");
  std::vector<bool> found(lines.size() + 2, false);
  bool whole_text = false;  // UTF-8, UTF-16 or LF line ends throughout: the lines unchecked
  for (const lists::Finding& finding : findings) {
    if (finding.line < 1 || finding.line > lines.size() + 1) {
      fuzz::Fail("a finding on a line the list does not have: " + finding.message, list);
    }
    if (!fuzz::IsPrintable(finding.message))
      fuzz::Fail("a finding unfit for a terminal", finding.message);
    // A note says nothing is wrong: its line is shown as any other.
    if (finding.note) {
      if (name_days || finding.message.empty())
        fuzz::Fail("a note that says nothing", finding.message);
      continue;
    }
    found[finding.line] = true;
    whole_text = whole_text || finding.message.rfind("the text is UTF-8", 0) == 0 ||
                 finding.message.rfind("the lines end in LF", 0) == 0 ||
                 finding.message.rfind("the list is text in ", 0) == 0;
  }
  if (whole_text) return 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!found[i + 1]) ExpectShownOnItsDay(lines[i], name_days);
  }
  return 0;
}
