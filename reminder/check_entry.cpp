#include "reminder/check_entry.h"

#include "reminder/show_reminder.h"
#include "textcal/helpers.h"

namespace reminder {

namespace {

textcal::ShortText BirthdaySubject(LineView line, Today today, Hit hit) {
  const textcal::ShortText kBirthday(". narozeniny");
  const uint16_t age = AgeOnHit(ReadBirthYear(line, kBirthDate), today, hit);
  if (age == 0) return textcal::SubText(kBirthday, 3, 10);
  return textcal::JoinText(textcal::NumberText(age), kBirthday);
}

// Kept out of CheckEntry, so that the test that nearly every group fails costs no more than it
// must: the texts built here need a large frame.
[[gnu::noinline]] void ShowHit(LineView line, Group group, Today today, Hit hit) {
  switch (group.subject) {
    case Subject::kBirthday:
      ShowReminder(line, hit.DayOffset, BirthdaySubject(line, today, hit));
      break;
    case Subject::kNameDay:
      ShowReminder(line, hit.DayOffset, textcal::ShortText("sv\xA0tek"));
      break;
    case Subject::kNone:
      break;  // a group without a subject writes nothing
  }
}

}  // namespace

std::optional<Hit> CheckEntry(LineView line, Group group, Today today) {
  // Nearly every group lies in another month: its day and year are not read.
  if (!MonthInReach(ReadMonth(line, group), today)) return std::nullopt;
  const std::optional<Hit> hit = InWindow(ReadGroup(line, group), today, group.window_days);
  if (hit) ShowHit(line, group, today, *hit);
  return hit;
}

}  // namespace reminder
