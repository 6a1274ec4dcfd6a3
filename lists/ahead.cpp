#include "lists/ahead.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "lists/commands.h"
#include "lists/read/list_text.h"
#include "lists/read/person_line.h"
#include "lists/reminder_lines.h"
#include "lists/reporter.h"
#include "lists/write/output.h"
#include "reminder/date_window.h"
#include "text/translate.h"
#include "text/trouble.h"
#include "text/unicode.h"
#include "textcal/helpers.h"

namespace lists {

namespace {

// What a date group becomes over the stretch: each day it is announced for, with the first day
// it is announced on and the run's hit then, which tell the age reached.
struct Fate {
  std::map<int32_t, std::pair<reminder::Today, reminder::Hit>> days;
};

// The days from first to last (day numbers) the run counts the group down to, found by asking
// its window test on every day it could be asked (from a window before first on).
Fate Simulate(reminder::DateGroup entry, const reminder::Group& group, int32_t first,
              int32_t last) {
  Fate fate;
  for (int32_t number = first - group.window_days; number <= last; ++number) {
    const CalendarDay day = DayOfNumber(number);
    const reminder::Today today{day.year, day.month, day.day};
    const std::optional<reminder::Hit> hit = reminder::InWindow(entry, today, group.window_days);
    if (!hit) continue;
    const int32_t target = number + hit->DayOffset;
    if (target >= first && target <= last) fate.days.emplace(target, std::make_pair(today, *hit));
  }
  return fate;
}

bool IsRealDate(uint8_t day, uint8_t month) {
  // A leap year's February: 29.02 is a birthday, whatever the year it is looked at in.
  return month >= 1 && month <= 12 && day >= 1 && day <= textcal::MonthLength(month, 2000);
}

std::string PadTo(std::string text, size_t width) {
  const size_t have = text::Characters(text);
  if (have < width) text.append(width - have, ' ');
  return text;
}

// An upcoming day as a notification tells it, counted from the day it comes on.
Told ToldOf(const Upcoming& upcoming) {
  Told told;
  told.name = text::ShownText(upcoming.name);
  told.offset = DayNumber(upcoming.date);
  told.subject = upcoming.subject;
  told.age = upcoming.age;
  told.calendar = upcoming.calendar;
  return told;
}

}  // namespace

int32_t DayNumber(CalendarDay day) {
  // Days from civil, counted in 400-year eras that start on 1 March.
  const int32_t year = day.year - (day.month <= 2 ? 1 : 0);
  const int32_t era = (year >= 0 ? year : year - 399) / 400;
  const int32_t year_of_era = year - era * 400;
  const int32_t month = day.month;
  const int32_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day.day - 1;
  const int32_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

CalendarDay DayOfNumber(int32_t number) {
  const int32_t z = number + 719468;
  const int32_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int32_t day_of_era = z - era * 146097;
  const int32_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int32_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int32_t shifted_month = (5 * day_of_year + 2) / 153;
  const int32_t day = day_of_year - (153 * shifted_month + 2) / 5 + 1;
  const int32_t month = shifted_month < 10 ? shifted_month + 3 : shifted_month - 9;
  const int32_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<uint16_t>(year), static_cast<uint8_t>(month), static_cast<uint8_t>(day)};
}

bool ParseCalendarDay(const std::string& text, CalendarDay& day) {
  return CalendarDayTrouble(text, day).empty();
}

std::string CalendarDayTrouble(const std::string& text, CalendarDay& day) {
  const std::string form = text::Tr("--from takes a day as DD.MM.YYYY");
  if (text.size() != 10 || text[2] != '.' || text[5] != '.') return form;
  for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u}) {
    if (text[i] < '0' || text[i] > '9') return form;
  }
  auto number = [&](size_t at, size_t count) {
    unsigned value = 0;
    for (size_t i = at; i < at + count; ++i)
      value = value * 10 + static_cast<unsigned>(text[i] - '0');
    return value;
  };
  const unsigned year = number(6, 4);
  const unsigned month = number(3, 2);
  const unsigned day_of_month = number(0, 2);
  if (year < 1583) {
    return text::Tr("--from takes a day from 1583 on, the first year of the Gregorian calendar");
  }
  if (month < 1 || month > 12 || day_of_month < 1) return form;
  const unsigned length =
      textcal::MonthLength(static_cast<uint16_t>(month), static_cast<uint16_t>(year));
  if (day_of_month > length) {
    if (month == 2 && day_of_month == 29) {
      return text::Fill(text::Tr("{1} does not exist: {2} is no leap year"), {text, text.substr(6)});
    }
    return text::Fill(text::TrN("{1} does not exist: that month has {2} day",
                    "{1} does not exist: that month has {2} days", length),
                {text, std::to_string(length)});
  }
  day = {static_cast<uint16_t>(year), static_cast<uint8_t>(month),
         static_cast<uint8_t>(day_of_month)};
  return "";
}

std::vector<Upcoming> UpcomingOfList(const std::string& path, const reminder::ListKind& kind,
                                     CalendarDay first, uint16_t days) {
  const int32_t first_number = DayNumber(first);
  const int32_t last_number = first_number + std::min<uint16_t>(days, kMaxDaysAhead);
  // What the run makes of a group depends on its day and month alone: a list with the same date
  // on many lines asks the window test once for it.
  std::map<std::tuple<uint8_t, uint8_t, uint8_t>, Fate> fates;
  std::vector<Upcoming> found;
  ReadListText(path, [&](size_t number, const ListLine& line) {
    const reminder::LineView kept = KeptBytes(line);
    for (uint8_t i = 0; i < kind.group_count; ++i) {
      const reminder::Group& group = kind.groups[i];
      const reminder::DateGroup entry = reminder::ReadGroup(kept, group);
      const auto key = std::make_tuple(group.month_column, entry.EntryDay, entry.EntryMonth);
      auto fate = fates.find(key);
      if (fate == fates.end()) {
        fate = fates.emplace(key, Simulate(entry, group, first_number, last_number)).first;
      }
      if (fate->second.days.empty()) continue;
      const uint16_t birth_year =
          group.subject == reminder::Subject::kBirthday ? reminder::ReadBirthYear(kept, group) : 0;
      for (const auto& [day_number, announced] : fate->second.days) {
        Upcoming upcoming;
        upcoming.date = DayOfNumber(day_number);
        upcoming.name = reminder::LineName(line.bytes);
        upcoming.subject = group.subject;
        upcoming.entry_day = entry.EntryDay;
        upcoming.entry_month = entry.EntryMonth;
        upcoming.no_such_day = !IsRealDate(entry.EntryDay, entry.EntryMonth);
        upcoming.list = kind.file_name;
        upcoming.calendar = kind.number == reminder::kNameDayList.number;
        upcoming.line = number;
        upcoming.age = reminder::AgeOnHit(birth_year, announced.first, announced.second);
        found.push_back(std::move(upcoming));
      }
    }
  });
  std::stable_sort(found.begin(), found.end(), [](const Upcoming& a, const Upcoming& b) {
    return DayNumber(a.date) < DayNumber(b.date);
  });
  return found;
}

std::string FormatUpcoming(const Upcoming& upcoming) {
  const int32_t number = DayNumber(upcoming.date);
  // 1 January 1970 was a Thursday.
  const int32_t weekday = ((number % 7) + 7 + 3) % 7;
  const std::string subject = upcoming.calendar ? text::Tr("name day in the calendar")
                                                : SubjectText(upcoming.subject, upcoming.age);
  size_t weekday_width = 8;  // as wide as it always was in Czech
  for (int i = 0; i < 7; ++i) weekday_width = std::max(weekday_width, text::Characters(WeekdayText(i)));
  std::string text = TwoDigits(upcoming.date.day) + "." + TwoDigits(upcoming.date.month) + "." +
                     std::to_string(upcoming.date.year) + "  " +
                     PadTo(WeekdayText(weekday), weekday_width) + "  " +
                     PadTo(text::ShownText(upcoming.name), reminder::kNameLength) + "  " + subject;
  if (upcoming.no_such_day) {
    text += "  (" +
            text::Fill(text::Tr("{1}:{2}: {3} is no day; pripomen shows it on this one"),
                       {std::string(upcoming.list), std::to_string(upcoming.line),
                        TwoDigits(upcoming.entry_day) + "." + TwoDigits(upcoming.entry_month)}) +
            ")";
  }
  return text;
}

int AheadCommand(const std::string& dir, CalendarDay first, uint16_t days, Reporter& reporter) {
  bool trouble = false;
  size_t list_number = 0;
  std::vector<std::pair<size_t, Upcoming>> tagged;
  for (const reminder::ListKind& kind : reminder::kLists) {
    try {
      for (Upcoming& upcoming : UpcomingOfList(JoinPath(dir, kind.file_name), kind, first, days)) {
        tagged.emplace_back(list_number, std::move(upcoming));
      }
    } catch (const text::Trouble& failure) {
      reporter.Fail(failure);
      trouble = true;
    }
    ++list_number;
  }
  // By date; on one date in the order the run shows them: the lists in turn, their lines in turn.
  std::stable_sort(tagged.begin(), tagged.end(), [](const auto& a, const auto& b) {
    return DayNumber(a.second.date) < DayNumber(b.second.date);
  });
  std::string text;
  for (size_t i = 0; i < tagged.size(); ++i) {
    const Upcoming& upcoming = tagged[i].second;
    // A calendar's name that is a person's name day that day is said once, with the person.
    const Told name = ToldOf(upcoming);
    bool said = false;
    for (size_t j = i; j-- > 0 && DayNumber(tagged[j].second.date) == DayNumber(upcoming.date);) {
      said = said || SameNameDay(name, ToldOf(tagged[j].second));
    }
    if (!said) text += FormatUpcoming(upcoming) + "\n";
  }
  WriteText(text);
  FinishOut();
  return trouble ? kTrouble : kClean;
}

}  // namespace lists
