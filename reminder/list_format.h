// The two lists' format, in one place for every reader, writer, checker, generator and fixture:
// file names, columns, date groups, line ends and the 255-byte cut.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "textcal/helpers.h"

namespace reminder {

constexpr char kAnniversaryFileName[] = "vyroci.txt";
constexpr char kNameDayFileName[] = "svatky.txt";

// A DOS text line ends at a CR; an LF right after it belongs to the end. A Ctrl-Z ends the text.
constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kLf = 0x0A;
constexpr uint8_t kCtrlZ = 0x1A;
// A line keeps its first 255 bytes; the rest, up to its end, is skipped.
constexpr size_t kMaxLineLength = 255;

// The name area: the first kNameLength columns of a line (the whole line when it is shorter).
constexpr uint8_t kNameLength = 23;
constexpr std::string_view NameArea(std::string_view line) { return line.substr(0, kNameLength); }
// The name a line gives: its name area less the blanks that end it.
constexpr std::string_view LineName(std::string_view line) {
  return textcal::TrimTrailingBlanks(NameArea(line));
}
// Screen columns of a reminder line, from 1. The phrase covers a name from its 20th character,
// so only kPhraseColumn - 1 characters of a name show.
constexpr uint8_t kPhraseColumn = 20;
constexpr uint8_t kSubjectColumn = 35;
constexpr uint8_t kVisibleNameLength = kPhraseColumn - 1;

// Each field of a date group is two columns wide: the day 3 columns before the month, the year
// 3 after it.
constexpr uint8_t kFieldWidth = 2;
constexpr uint8_t kDayBeforeMonth = 3;
constexpr uint8_t kYearAfterMonth = 3;

// What a hit of a group announces.
enum class Subject : uint8_t { kNone, kBirthday, kNameDay };

// A date group, named by the column of its month field, with how many days ahead it is announced.
struct Group {
  uint8_t month_column;
  uint8_t window_days;
  Subject subject;
};

constexpr uint8_t DayColumn(Group group) { return group.month_column - kDayBeforeMonth; }
constexpr uint8_t YearColumn(Group group) { return group.month_column + kYearAfterMonth; }

constexpr Group kBirthDate{27, 7, Subject::kBirthday};         // anniversary list: date of birth
constexpr Group kNameDay{38, 7, Subject::kNameDay};            // anniversary list: name day
constexpr Group kCalendarNameDay{28, 2, Subject::kNameDay};    // name-day list

// The columns hold together: a name area ends before the first field of a group, a group's fields
// do not overlap and its year ends before the next group's day, the phrase starts within the name
// area, and every field lies within the kept 255 bytes.
constexpr bool GroupsFollowTheName(const Group* groups, int count) {
  int free_from = kNameLength + 1;  // the first column no earlier column takes
  for (int i = 0; i < count; ++i) {
    if (groups[i].month_column <= kDayBeforeMonth || DayColumn(groups[i]) < free_from) {
      return false;
    }
    free_from = YearColumn(groups[i]) + kFieldWidth;
  }
  return free_from - 1 <= static_cast<int>(kMaxLineLength);
}
static_assert(kDayBeforeMonth >= kFieldWidth && kYearAfterMonth >= kFieldWidth,
              "a group's fields do not overlap");
static_assert(kPhraseColumn >= 2 && kPhraseColumn <= kNameLength,
              "the phrase covers the name area");
static_assert(kSubjectColumn > kPhraseColumn, "the subject follows the phrase");

// A list: its file name and the groups tested on each of its lines, in order.
struct ListKind {
  const char* file_name;
  uint8_t number;       // 1 for the anniversary list, 2 for the name-day list: the report's file
  uint8_t group_count;
  Group groups[2];
};

// One list is one kind, whatever copy of it is at hand.
constexpr bool operator==(const ListKind& a, const ListKind& b) { return a.number == b.number; }
constexpr bool operator!=(const ListKind& a, const ListKind& b) { return !(a == b); }

inline constexpr ListKind kAnniversaryList{kAnniversaryFileName, 1, 2, {kBirthDate, kNameDay}};
inline constexpr ListKind kNameDayList{
    kNameDayFileName, 2, 1, {kCalendarNameDay, {0, 0, Subject::kNone}}};
static_assert(GroupsFollowTheName(kAnniversaryList.groups, kAnniversaryList.group_count));
static_assert(GroupsFollowTheName(kNameDayList.groups, kNameDayList.group_count));
// The lists in the order a run reads them.
constexpr ListKind kLists[] = {kAnniversaryList, kNameDayList};

}  // namespace reminder
