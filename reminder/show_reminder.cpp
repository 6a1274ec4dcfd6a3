#include "reminder/show_reminder.h"

#include "reminder/list_format.h"
#include "reminder/reminder_words.h"
#include "runtime/console.h"
#include "runtime/report.h"
#include "textcal/helpers.h"

namespace reminder {

namespace {

// A phrase as the screen takes it, in Kamenický bytes: at most "má za -128 dny".
using PhraseText = WordText<16>;

constexpr PhraseText MakePhrase(int offset) {
  WordText<24> phrase;
  phrase.Append(kHasWord);
  phrase.Append(" ");
  phrase.Append(WhenWords(offset).bytes);
  return KamenickyOf<16>(phrase.bytes);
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

}  // namespace

void ShowReminder(LineView line, int8_t day_offset, const textcal::ShortText& subject) {
  // A hit's offset is never negative; a caller's may be.
  const PhraseText phrase =
      day_offset >= 0 ? kPhrases.by_offset[day_offset] : MakePhrase(day_offset);
  // The name area less its trailing blanks; any other byte, a tab too, ends the trimming.
  const runtime::RowPart parts[] = {
      {0, line.bytes, LineName(Text(line)).size()},
      {kPhraseColumn, reinterpret_cast<const uint8_t*>(phrase.bytes), phrase.length},
      {kSubjectColumn, subject.chars, subject.length}};
  runtime::ConsoleWriteRow(parts, sizeof parts / sizeof parts[0]);
  runtime::CheckIo(runtime::kScreen, runtime::kScreenWrite);
}

}  // namespace reminder
