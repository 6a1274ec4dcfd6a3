#include "lists/ahead.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <string_view>
#include <system_error>
#include <tuple>
#include <utility>

#include "lists/commands.h"
#include "lists/read/list_text.h"
#include "lists/read/person_line.h"
#include "lists/reminder_lines.h"
#include "lists/reporter.h"
#include "lists/write/output.h"
#include "lists/write/spool.h"
#include "platform/private_dir.h"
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

// A day's calendar names held at once to be told apart from its people's name days; a day with
// more is taken a stretch of them at a time, its people read again for each.
constexpr size_t kHeldCalendarNames = 1u << 14;

// A row of ahead as it waits for its day: the day, whose row it is and its name, as a
// notification tells it, and its line.
struct Row {
  size_t day = 0;
  uint64_t at = 0;  // where it stands among the placed rows
  bool calendar = false;
  reminder::Subject subject = reminder::Subject::kBirthday;
  std::string_view name;
  std::string_view line;
  std::string_view bytes;  // the whole record
};

constexpr size_t kRowHead = 8;  // day, calendar, subject, the name's length, the line's length

void PutNumber(std::string& record, size_t value) {
  record += static_cast<char>(value & 0xFF);
  record += static_cast<char>((value >> 8) & 0xFF);
}

size_t NumberAt(std::string_view bytes, size_t at) {
  return static_cast<uint8_t>(bytes[at]) | size_t{static_cast<uint8_t>(bytes[at + 1])} << 8;
}

std::string RecordOf(size_t day, const Upcoming& upcoming) {
  const std::string name = text::ShownText(upcoming.name);
  const std::string line = FormatUpcoming(upcoming) + "\n";
  std::string record;
  PutNumber(record, day);
  record += static_cast<char>(upcoming.calendar ? 1 : 0);
  record += static_cast<char>(upcoming.subject);
  // Both are short: the name area is, and the line is made of it and a few words.
  PutNumber(record, name.size());
  PutNumber(record, line.size());
  return record + name + line;
}

// The next whole record of bytes from at, at moved past it; false where none is whole.
bool NextRow(std::string_view bytes, size_t& at, Row& row) {
  if (bytes.size() - at < kRowHead) return false;
  const size_t name = NumberAt(bytes, at + 4);
  const size_t line = NumberAt(bytes, at + 6);
  if (bytes.size() - at - kRowHead < name + line) return false;
  row.day = NumberAt(bytes, at);
  row.calendar = bytes[at + 2] != 0;
  row.subject = static_cast<reminder::Subject>(bytes[at + 3]);
  row.name = bytes.substr(at + kRowHead, name);
  row.line = bytes.substr(at + kRowHead + name, line);
  row.bytes = bytes.substr(at, kRowHead + name + line);
  at += row.bytes.size();
  return true;
}

Told TellOf(const Row& row) {
  Told told;
  told.name = std::string(row.name);
  told.offset = static_cast<int>(row.day);
  told.subject = row.subject;
  told.calendar = row.calendar;
  return told;
}

[[noreturn]] void ScratchFailed(int error) {
  throw text::Trouble(
      text::Tr("cannot write a temporary file"), "",
      error != 0 ? text::SystemError(error) : std::make_error_code(std::errc::io_error));
}

// The rows in a scratch file, each day's in a stretch of its own whose size the first pass
// counted; a bufferful a day waits to be written. Where no scratch file can be made, in memory.
class DayPlaces {
 public:
  explicit DayPlaces(const std::vector<uint64_t>& bytes)
      : start_(bytes.size() + 1), filled_(bytes.size()), pending_(bytes.size()) {
    for (size_t day = 0; day < bytes.size(); ++day) start_[day + 1] = start_[day] + bytes[day];
    std::error_code error;
    file_ = platform::OpenScratchFile(error);
    if (file_ == nullptr) held_.resize(start_.back());
  }
  ~DayPlaces() {
    if (file_ != nullptr) std::fclose(file_);
  }
  DayPlaces(const DayPlaces&) = delete;
  DayPlaces& operator=(const DayPlaces&) = delete;

  void Put(size_t day, std::string_view record) {
    pending_[day].append(record);
    if (pending_[day].size() >= kPendingBytes) Flush(day);
  }

  // Every row written: from now on the rows are read.
  void Finish() {
    for (size_t day = 0; day < pending_.size(); ++day) Flush(day);
    std::vector<std::string>().swap(pending_);
  }

  uint64_t End(size_t day) const { return start_[day + 1]; }

  // The rows of day from its first up to end, in order, until visit returns false. Reads may
  // nest: each piece is read from where it lies.
  template <typename Visit>
  void ReadDay(size_t day, uint64_t end, const Visit& visit) {
    std::string buffer;
    uint64_t base = start_[day];  // where buffer's first byte lies
    uint64_t next = base;         // the next byte to read
    char piece[64 * 1024];
    while (next < end) {
      const size_t count = static_cast<size_t>(std::min<uint64_t>(sizeof piece, end - next));
      ReadAt(next, piece, count);
      next += count;
      buffer.append(piece, count);
      size_t at = 0;
      Row row;
      while (NextRow(buffer, at, row)) {
        row.at = base + (at - row.bytes.size());
        if (!visit(row)) return;
      }
      buffer.erase(0, at);
      base += at;
    }
  }

 private:
  static constexpr size_t kPendingBytes = 8 * 1024;

  void Flush(size_t day) {
    std::string& bytes = pending_[day];
    if (bytes.empty()) return;
    const uint64_t at = start_[day] + filled_[day];
    filled_[day] += bytes.size();
    if (file_ == nullptr) {
      held_.replace(static_cast<size_t>(at), bytes.size(), bytes);
    } else {
      errno = 0;
      if (std::fseek(file_, static_cast<long>(at), SEEK_SET) != 0 ||
          std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        ScratchFailed(errno);
      }
    }
    bytes.clear();
  }

  void ReadAt(uint64_t at, char* into, size_t count) {
    if (file_ == nullptr) {
      held_.copy(into, count, static_cast<size_t>(at));
      return;
    }
    errno = 0;
    if (std::fseek(file_, static_cast<long>(at), SEEK_SET) != 0 ||
        std::fread(into, 1, count, file_) != count) {
      ScratchFailed(errno);
    }
  }

  std::vector<uint64_t> start_;   // where each day's stretch starts; the last: the end
  std::vector<uint64_t> filled_;  // how much of it is written
  std::vector<std::string> pending_;
  std::FILE* file_ = nullptr;
  std::string held_;  // the rows, where no scratch file could be made
};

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

void ForEachUpcoming(const std::string& path, const reminder::ListKind& kind, CalendarDay first,
                     uint16_t days, const std::function<void(const Upcoming&)>& take) {
  const int32_t first_number = DayNumber(first);
  const int32_t last_number = first_number + std::min<uint16_t>(days, kMaxDaysAhead);
  // What the run makes of a group depends on its day and month alone: a list with the same date
  // on many lines asks the window test once for it.
  std::map<std::tuple<uint8_t, uint8_t, uint8_t>, Fate> fates;
  ReadListText(
      path,
      [&](size_t number, const ListLine& line) {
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
          const uint16_t birth_year = group.subject == reminder::Subject::kBirthday
                                          ? reminder::ReadBirthYear(kept, group)
                                          : 0;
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
            take(upcoming);
          }
        }
      },
      false);
}

std::vector<Upcoming> UpcomingOfList(const std::string& path, const reminder::ListKind& kind,
                                     CalendarDay first, uint16_t days) {
  std::vector<Upcoming> found;
  ForEachUpcoming(path, kind, first, days, [&](const Upcoming& upcoming) { found.push_back(upcoming); });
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
  const int32_t first_number = DayNumber(first);
  const size_t day_count = size_t{std::min<uint16_t>(days, kMaxDaysAhead)} + 1;
  // First each list's rows in its order, counting the bytes of each day; then each row placed
  // in its day's stretch of one spool, so that the days come in order, a day's rows in the
  // order the run shows them: the lists in turn, their lines in turn. Nothing is held but a
  // bufferful a day.
  bool trouble = false;
  std::vector<uint64_t> day_bytes(day_count);
  std::vector<std::unique_ptr<Spool>> found;
  for (const reminder::ListKind& kind : reminder::kLists) {
    auto rows = std::make_unique<Spool>();
    std::vector<uint64_t> bytes(day_count);
    try {
      ForEachUpcoming(JoinPath(dir, kind.file_name), kind, first, days,
                      [&](const Upcoming& upcoming) {
                        const size_t day = static_cast<size_t>(DayNumber(upcoming.date) - first_number);
                        const std::string record = RecordOf(day, upcoming);
                        rows->Write(record);
                        bytes[day] += record.size();
                      });
      for (size_t day = 0; day < day_count; ++day) day_bytes[day] += bytes[day];
      found.push_back(std::move(rows));
    } catch (const text::Trouble& failure) {
      reporter.Fail(failure);
      trouble = true;
    }
  }
  DayPlaces places(day_bytes);
  for (const auto& rows : found) {
    std::string pending;
    rows->Read([&](std::string_view piece) {
      pending.append(piece);
      size_t at = 0;
      Row row;
      while (NextRow(pending, at, row)) places.Put(row.day, row.bytes);
      pending.erase(0, at);
      return true;
    });
  }
  found.clear();
  places.Finish();
  // Day by day: its people first, then its calendar's names, a stretch of them at a time, each
  // said unless a person of the day has it for a name day.
  CalendarNamesHeld held;
  std::vector<std::string> held_lines;
  for (size_t day = 0; day < day_count; ++day) {
    uint64_t people_end = places.End(day);
    bool people = true;
    auto flush = [&] {
      places.ReadDay(day, people_end, [&](const Row& row) {
        held.Mark(TellOf(row));
        return true;
      });
      for (size_t i = 0; i < held.size(); ++i) {
        if (!held.said(i)) WriteText(held_lines[i]);
      }
      held.clear();
      held_lines.clear();
    };
    places.ReadDay(day, places.End(day), [&](const Row& row) {
      if (row.calendar && people) {
        people = false;
        people_end = row.at;
      }
      if (!row.calendar) {
        WriteText(row.line);
        return true;
      }
      held.Add(TellOf(row));
      held_lines.emplace_back(row.line);
      if (held.size() == kHeldCalendarNames) flush();
      return true;
    });
    if (held.size() > 0) flush();
  }
  FinishOut();
  return trouble ? kTrouble : kClean;
}

}  // namespace lists
