#include "reminder/check_entry.h"

#include <cstring>

#include "reminder/reminder_words.h"
#include "reminder/show_reminder.h"
#include "textcal/helpers.h"

namespace reminder {

namespace {

// ". narozeniny": what follows the age.
constexpr WordText<16> kBirthdayBytes = [] {
  WordText<16> text;
  text.Append(kAgeMark);
  text.Append(kBirthdayWord);
  return text;
}();
constexpr WordText<16> kNameDayBytes = KamenickyOf<16>(kNameDayWord);

// The age reached and ". narozeniny"; "narozeniny" alone where there is no age to show.
textcal::ShortText BirthdaySubject(LineView line, Today today, Hit hit) {
  constexpr WordText<16> kBirthday = KamenickyOf<16>(kBirthdayBytes.bytes);
  constexpr size_t kBirthdayLength = kBirthday.length;
  constexpr size_t kMarkLength = sizeof kAgeMark - 1;
  textcal::ShortText subject;
  uint16_t age = AgeOnHit(ReadBirthYear(line, kBirthDate), today, hit);
  if (age == 0) {
    std::memcpy(subject.chars, kBirthday.bytes + kMarkLength, kBirthdayLength - kMarkLength);
    subject.length = kBirthdayLength - kMarkLength;
    return subject;
  }
  // The age's decimal digits, as NumberText gives them.
  char digits[5];
  size_t first = sizeof digits;
  do {
    digits[--first] = static_cast<char>('0' + age % 10);
    age = static_cast<uint16_t>(age / 10);
  } while (age != 0);
  const size_t digit_count = sizeof digits - first;
  std::memcpy(subject.chars, digits + first, digit_count);
  std::memcpy(subject.chars + digit_count, kBirthday.bytes, kBirthdayLength);
  subject.length = static_cast<uint8_t>(digit_count + kBirthdayLength);
  return subject;
}

}  // namespace

// Kept out of CheckEntry, so that the tests every group takes cost no more than they must: the
// texts built here need a large frame.
[[gnu::noinline]] void ShowHit(LineView line, Group group, Today today, Hit hit) {
  switch (group.subject) {
    case Subject::kBirthday:
      ShowReminder(line, hit.DayOffset, BirthdaySubject(line, today, hit));
      break;
    case Subject::kNameDay:
      ShowReminder(line, hit.DayOffset, textcal::ShortText(kNameDayBytes.bytes, kNameDayBytes.length));
      break;
    case Subject::kNone:
      break;  // a group without a subject writes nothing
  }
}

}  // namespace reminder
