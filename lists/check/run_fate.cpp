/*
 * Finds out what the reminder run makes of a group's day and month, real date or not, by trying
 * them, and puts the answer into words. ReadFields and ReadBirthYearOf read a line's kept bytes
 * with the run's own readers. RunFate puts such fields to the run's window test day after day,
 * RunFates keeps the answers for reuse, and FateText turns a Fate into a phrase.
 */
#include "lists/check/run_fate.h"

#include <iterator>

#include "lists/check/finding_words.h"
#include "text/translate.h"
#include "textcal/helpers.h"

namespace lists {

namespace {

reminder::LineView ViewOf(std::string_view kept) {
  return {reinterpret_cast<const uint8_t*>(kept.data()), kept.size()};
}

}  // namespace

reminder::DateGroup ReadFields(std::string_view kept, reminder::Group group) {
  return reminder::ReadGroup(ViewOf(kept), group);
}

uint16_t ReadBirthYearOf(std::string_view kept, reminder::Group group) {
  return reminder::ReadBirthYear(ViewOf(kept), group);
}

Fate RunFate(reminder::DateGroup entry, uint8_t window_days) {
  Fate fate;
  for (uint16_t year = 2027; year <= 2028; ++year) {
    for (uint16_t month = 1; month <= 12; ++month) {
      const uint8_t length = textcal::MonthLength(month, year);
      for (uint16_t day = 1; day <= length; ++day) {
        const std::optional<reminder::Hit> hit =
            reminder::InWindow(entry, reminder::Today{year, month, day}, window_days);
        if (!hit) continue;
        fate.shown = true;
        fate.on_the_day = fate.on_the_day || hit->DayOffset == 0;
        int target_day = day + hit->DayOffset;
        int target_month = month;
        // One month end is crossed at most, so the offset must not reach past the following month.
        // For 7.13 with a window of 7, the offset 7 on 31 December gives day 38, less 31 is 7, and
        // month 12 turns to 1: 7 January.
        if (target_day > length) {
          target_day -= length;
          target_month = month == 12 ? 1 : month + 1;
        }
        fate.targets.insert({target_month, target_day});
      }
    }
  }
  return fate;
}

const Fate& RunFates::Of(reminder::DateGroup entry, uint8_t window_days) {
  const auto key = std::make_tuple(int{entry.EntryDay}, int{entry.EntryMonth}, int{window_days});
  auto known = known_.find(key);
  // Adding entries to a std::map moves none of the others, so a reference returned earlier still
  // holds after later calls.
  if (known == known_.end()) known = known_.emplace(key, RunFate(entry, window_days)).first;
  return known->second;
}

std::string FateText(const Fate& fate, std::optional<std::pair<int, int>> meant) {
  if (!fate.shown) return text::Tr("never shown");
  // The pairs are (month, day), while DayAndMonth takes the day first.
  if (meant && fate.on_the_day && fate.targets.size() == 1 && *fate.targets.begin() == *meant) {
    return text::Fill(text::Tr("read as {1}"), {DayAndMonth(meant->second, meant->first)});
  }
  // "28 or 29 February", "31 January or 1 March".
  std::string dates;
  // The set is sorted by month and then day, so days of one month stand together and the month's
  // name follows the last of them: {2,28} gives "28", then {2,29} makes it "28 or 29 February".
  for (auto it = fate.targets.begin(); it != fate.targets.end(); ++it) {
    const bool last_of_month =
        std::next(it) == fate.targets.end() || std::next(it)->first != it->first;
    // A day alone is written in some languages as it is before its month's name ("28.").
    const std::string date =
        last_of_month ? DayAndMonth(it->second, it->first)
                      // TRANSLATORS: a day of the month alone, before "or" and a day of its month.
                      : text::Fill(text::Tr("{1}"), {std::to_string(it->second)});
    dates = dates.empty() ? date : text::Fill(text::Tr("{1} or {2}"), {dates, date});
  }
  return text::Fill(fate.on_the_day ? text::Tr("shown as {1}")
                                    : text::Tr("shown as {1}, never on the day itself"),
                    {dates});
}

}  // namespace lists
