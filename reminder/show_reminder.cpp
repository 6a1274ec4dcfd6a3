#include "reminder/show_reminder.h"

#include "platform/console.h"
#include "platform/runtime.h"
#include "reminder/run_state.h"
#include "textcal/helpers.h"

namespace reminder {

namespace {

constexpr int kNameLength = 23;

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

void ShowReminder(textcal::ShortText subject) {
  Write(textcal::TrimTrailingBlanks(textcal::SubText(CurrentLine, 1, kNameLength)));
  platform::ConsoleMoveTo(kPhraseColumn, platform::ConsoleRow());
  Write(Phrase(DayOffset));
  platform::ConsoleMoveTo(kSubjectColumn, platform::ConsoleRow());
  Write(subject);
  platform::ConsoleEndLine();
  platform::CheckIo(platform::kScreen, platform::kScreenWrite);
}

}  // namespace reminder
