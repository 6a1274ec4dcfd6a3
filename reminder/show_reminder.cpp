#include "reminder/show_reminder.h"

#include "platform/console.h"
#include "platform/runtime.h"
#include "reminder/list_format.h"
#include "textcal/helpers.h"

namespace reminder {

namespace {

// The phrases are Kamenický bytes: á is 0xA0, í 0xA1, ř 0xA9.
textcal::ShortText Phrase(int8_t offset) {
  using textcal::JoinText;
  using textcal::ShortText;
  switch (offset) {
    case 0:
      return ShortText("m\xA0 dnes");
    case 1:
      return ShortText("m\xA0 z\xA1tra");
    case 2:
      return ShortText("m\xA0 poz\xA1t\xA9\xA1");
    default:
      // Czech takes "dny" for 2 to 4 and "dní" from 5 on.
      return JoinText(JoinText(ShortText("m\xA0 za "), textcal::NumberText(offset)),
                      ShortText(offset <= 4 ? " dny" : " dn\xA1"));
  }
}

void Write(textcal::ShortText text) {
  platform::ConsoleWrite(text);
  platform::CheckIo(platform::kScreen, platform::kScreenWrite);
}

}  // namespace

void ShowReminder(LineView line, int8_t day_offset, textcal::ShortText subject) {
  const size_t name_length = line.length < kNameLength ? line.length : kNameLength;
  Write(textcal::TrimTrailingBlanks(
      textcal::ShortText(reinterpret_cast<const char*>(line.bytes), name_length)));
  platform::ConsoleMoveTo(kPhraseColumn, platform::ConsoleRow());
  Write(Phrase(day_offset));
  platform::ConsoleMoveTo(kSubjectColumn, platform::ConsoleRow());
  Write(subject);
  platform::ConsoleEndLine();
  platform::CheckIo(platform::kScreen, platform::kScreenWrite);
}

}  // namespace reminder
