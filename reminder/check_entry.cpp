#include "reminder/check_entry.h"

#include "reminder/list_file.h"
#include "reminder/run_state.h"
#include "reminder/show_reminder.h"
#include "textcal/helpers.h"

namespace reminder {

namespace {

// Sets Found and DayOffset when day - offset + days_before = TodayDay for an offset from 0 to
// window_days; the arithmetic is signed, so a day smaller than the offset does not wrap.
void FindOffset(int days_before, uint8_t window_days) {
  const int offset = EntryDay + days_before - TodayDay;
  if (offset >= 0 && offset <= window_days) {
    Found = true;
    DayOffset = static_cast<int8_t>(offset);
  }
}

textcal::ShortText BirthdaySubject() {
  const textcal::ShortText kBirthday(". narozeniny");
  ReadBirthYear(kBirthDate);
  // The hit's year: a January hit seen in December is next year's.
  const int year = TodayYear + YearCarry;
  // Without a year, or born in the hit's year or later, there is no age to show.
  if (BirthYear == 0 || BirthYear >= year) return textcal::SubText(kBirthday, 3, 10);
  return textcal::JoinText(textcal::NumberText(year - BirthYear), kBirthday);
}

// Kept out of CheckEntry, so that the test that nearly every group fails costs no more than it
// must: the texts built here need a large frame.
[[gnu::noinline]] void ShowHit(uint8_t month_column) {
  switch (month_column) {
    case kBirthDate:
      ShowReminder(BirthdaySubject());
      break;
    case kNameDay:
    case kCalendarNameDay:
      ShowReminder(textcal::ShortText("sv\xA0tek"));
      break;
    default:
      break;  // a group without a subject writes nothing
  }
}

}  // namespace

void CheckEntry(uint8_t month_column, uint8_t window_days) {
  Found = false;
  YearCarry = 0;
  // Nearly every group lies in another month: its day and year are not read.
  ReadMonth(month_column);
  const bool next_month = EntryMonth == TodayMonth + 1 || (EntryMonth == 1 && TodayMonth == 12);
  if (EntryMonth != TodayMonth && !next_month) return;
  ReadDateGroup(month_column);
  if (EntryMonth == TodayMonth) {
    FindOffset(0, window_days);
  } else if (EntryMonth == TodayMonth + 1) {
    FindOffset(textcal::MonthLength(TodayMonth, TodayYear), window_days);
  } else if (EntryMonth == 1 && TodayMonth == 12) {
    FindOffset(textcal::MonthLength(TodayMonth, TodayYear), window_days);
    YearCarry = Found ? 1 : 0;
  }
  if (Found) ShowHit(month_column);
}

}  // namespace reminder
