/*
 * Boils a line down to a 64-bit key for the name and a 32-bit key for the date of birth, and files
 * the dates under the name. Add and Find build both keys with the same helpers, so a line looked
 * up matches one added whenever its name and date read alike. Find answers from what has been
 * added so far, so the list goes in first.
 */
#include "lists/read/list_people.h"

#include <algorithm>
#include <cstdio>

#include "reminder/date_window.h"
#include "reminder/list_format.h"
#include "text/content_digest.h"

namespace lists {

namespace {

// The bytes pripomen keeps of a line.
std::string_view Kept(std::string_view line) {
  return line.substr(0, std::min(line.size(), reminder::kMaxLineLength));
}

uint64_t NameKey(std::string_view line) {
  text::ContentDigest digest;
  digest.Add(ListPeople::NameOf(line));
  return digest.value() ^ digest.size();
}

// The day, the month and the year in full (0 where it is left out), in a word.
uint32_t BirthKey(std::string_view line) {
  const std::string_view kept = Kept(line);
  const reminder::LineView view{reinterpret_cast<const uint8_t*>(kept.data()), kept.size()};
  const reminder::DateGroup group = reminder::ReadGroup(view, reminder::kBirthDate);
  // 25.12.1987 packs to 0x190C07C3: day 0x19, month 0x0C, year 0x07C3 in the low 16 bits.
  return static_cast<uint32_t>(group.EntryDay) << 24 |
         static_cast<uint32_t>(group.EntryMonth) << 16 |
         reminder::ReadBirthYear(view, reminder::kBirthDate);
}

std::string DateOfKey(uint32_t key) {
  // Even the largest fields, "255.255.65535", fit with the terminator.
  char date[16];
  const unsigned year = key & 0xFFFF;
  if (year == 0) {
    std::snprintf(date, sizeof date, "%02u.%02u.", key >> 24, key >> 16 & 0xFF);
  } else {
    std::snprintf(date, sizeof date, "%02u.%02u.%u", key >> 24, key >> 16 & 0xFF, year);
  }
  return date;
}

}  // namespace

std::string_view ListPeople::NameOf(std::string_view line) {
  return reminder::LineName(Kept(line));
}

std::string ListPeople::BirthDateOf(std::string_view line) { return DateOfKey(BirthKey(line)); }

void ListPeople::Add(std::string_view line) {
  std::vector<uint32_t>& dates = dates_[NameKey(line)];
  const uint32_t birth = BirthKey(line);
  // A repeated date is dropped, so Find names it once; the rest stay in the order they were added.
  if (std::find(dates.begin(), dates.end(), birth) == dates.end()) dates.push_back(birth);
}

ListPeople::Found ListPeople::Find(std::string_view line) const {
  Found found;
  const auto named = dates_.find(NameKey(line));
  if (named == dates_.end()) return found;
  const uint32_t birth = BirthKey(line);
  // One equal date among several of the name is enough, so this goes before the other-date answer.
  if (std::find(named->second.begin(), named->second.end(), birth) != named->second.end()) {
    found.match = Match::kThere;
    return found;
  }
  found.match = Match::kOtherDate;
  for (const uint32_t date : named->second) {
    found.list_dates += (found.list_dates.empty() ? "" : ", ") + DateOfKey(date);
  }
  return found;
}

}  // namespace lists
