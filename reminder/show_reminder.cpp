#include "reminder/show_reminder.h"

#include "reminder/list_format.h"
#include "runtime/console.h"
#include "runtime/report.h"
#include "textcal/helpers.h"

namespace reminder {

namespace {

// A phrase as the screen takes it: at most "má za -128 dny".
struct PhraseText {
  uint8_t length;
  char bytes[15];
};

constexpr void Append(PhraseText& phrase, const char* text) {
  while (*text != '\0') phrase.bytes[phrase.length++] = *text++;
}

// The phrases are Kamenický bytes: á is 0xA0, í 0xA1, ř 0xA9.
constexpr PhraseText MakePhrase(int offset) {
  PhraseText phrase{};
  switch (offset) {
    case 0:
      Append(phrase, "m\xA0 dnes");
      break;
    case 1:
      Append(phrase, "m\xA0 z\xA1tra");
      break;
    case 2:
      Append(phrase, "m\xA0 poz\xA1t\xA9\xA1");
      break;
    default: {
      Append(phrase, "m\xA0 za ");
      if (offset < 0) Append(phrase, "-");
      const int size = offset < 0 ? -offset : offset;  // at most 128
      const char digits[] = {static_cast<char>('0' + size / 100),
                             static_cast<char>('0' + size / 10 % 10),
                             static_cast<char>('0' + size % 10), '\0'};
      Append(phrase, digits + (size >= 100 ? 0 : size >= 10 ? 1 : 2));
      // Czech takes "dny" for 2 to 4 and "dní" from 5 on.
      Append(phrase, offset <= 4 ? " dny" : " dn\xA1");
    }
  }
  return phrase;
}

// Every day a window reaches, 0 to 127, made when the program is built.
struct Phrases {
  PhraseText by_offset[128];
};

constexpr Phrases MakePhrases() {
  Phrases phrases{};
  for (int offset = 0; offset < 128; ++offset) phrases.by_offset[offset] = MakePhrase(offset);
  return phrases;
}

constexpr Phrases kPhrases = MakePhrases();

void Write(const uint8_t* bytes, size_t count) {
  runtime::ConsoleWrite(bytes, count);
  runtime::CheckIo(runtime::kScreen, runtime::kScreenWrite);
}

}  // namespace

void ShowReminder(LineView line, int8_t day_offset, const textcal::ShortText& subject) {
  // The name area less its trailing blanks; any other byte, a tab too, ends the trimming.
  Write(line.bytes, LineName(Text(line)).size());
  runtime::ConsoleMoveTo(kPhraseColumn, runtime::ConsoleRow());
  // A hit's offset is never negative; a caller's may be.
  const PhraseText phrase =
      day_offset >= 0 ? kPhrases.by_offset[day_offset] : MakePhrase(day_offset);
  Write(reinterpret_cast<const uint8_t*>(phrase.bytes), phrase.length);
  runtime::ConsoleMoveTo(kSubjectColumn, runtime::ConsoleRow());
  Write(subject.chars, subject.length);
  runtime::ConsoleEndLine();
  runtime::CheckIo(runtime::kScreen, runtime::kScreenWrite);
}

}  // namespace reminder
