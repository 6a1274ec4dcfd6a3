// The weeks ahead: every birthday and name day of the lists in a stretch of days, by date.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "reminder/list_format.h"

namespace lists {

class Reporter;  // lists/reporter.h

// A day of the Gregorian calendar.
struct CalendarDay {
  uint16_t year = 0;
  uint8_t month = 0;  // 1-12
  uint8_t day = 0;    // 1-31
};

// Days since 1 January 1970 (negative before it), and back.
int32_t DayNumber(CalendarDay day);
CalendarDay DayOfNumber(int32_t number);

// "DD.MM.YYYY" as a real day of a year from 1583 to 9999; false for anything else.
bool ParseCalendarDay(const std::string& text, CalendarDay& day);

// The same, "" for a real day, else what is wrong with the text for --from, for a person: a
// day that does not exist is told so ("29.02.2027 does not exist: 2027 is no leap year").
std::string CalendarDayTrouble(const std::string& text, CalendarDay& day);

// The most days ahead takes: a year and its leap day.
constexpr uint16_t kMaxDaysAhead = 366;

struct Upcoming {
  CalendarDay date;  // the day the run announces it as today's, or counts down to
  std::string name;  // the name area less its trailing blanks: Kamenický bytes
  reminder::Subject subject = reminder::Subject::kBirthday;
  uint16_t age = 0;          // the age reached, 0 when there is none to tell
  bool no_such_day = false;  // the group's day and month are no date of any year
  uint8_t entry_day = 0;     // the group's fields as the run reads them
  uint8_t entry_month = 0;
  const char* list = "";  // the list's file name
  size_t line = 0;        // the line of the list, from 1
  bool calendar = false;  // a name of the name-day calendar
};

// Each upcoming day of the list at path in the order of its lines, a line's days in order: as
// UpcomingOfList finds them, read in one pass and never held.
void ForEachUpcoming(const std::string& path, const reminder::ListKind& kind, CalendarDay first,
                     uint16_t days, const std::function<void(const Upcoming&)>& take);

// What the run would announce for the lists' date groups on first and the days days after it
// (at most kMaxDaysAhead), in the order of date, then of the list's lines: the run's
// reading of the list and its window test, so a group the run counts down to on some day is
// here on the day it counts down to, even when that day is not the group's own (31.04 comes
// as 1 May). Throws Trouble when the list cannot be read.
std::vector<Upcoming> UpcomingOfList(const std::string& path, const reminder::ListKind& kind,
                                     CalendarDay first, uint16_t days);

// One line, UTF-8, in the user's language: the date, the weekday, the name, the subject with
// the age reached (a calendar's name marked as one), and for a group that is no date, what the
// list holds.
std::string FormatUpcoming(const Upcoming& upcoming);

// Both lists of dir ("" for the current directory) on standard output, a line each, a day's
// people before its calendar names, and a calendar's name that is a person's name day that day
// left to the person; a list that cannot be read is told and the other one still listed. Returns the exit status.
int AheadCommand(const std::string& dir, CalendarDay first, uint16_t days, Reporter& reporter);

}  // namespace lists
