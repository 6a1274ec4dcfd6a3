// The reminder line: who, when and what, in three screen columns.
#pragma once

#include "textcal/short_text.h"

namespace reminder {

constexpr uint8_t kPhraseColumn = 20;
constexpr uint8_t kSubjectColumn = 35;

// Writes the name area of CurrentLine less its trailing blanks at the cursor, the phrase for
// DayOffset at column 20 and subject at column 35, and ends the line. A move writes nothing, so
// the phrase covers the 20th and later characters of a long name.
void ShowReminder(textcal::ShortText subject);

}  // namespace reminder
