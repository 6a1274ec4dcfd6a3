// The reminder line: who, when and what, in three screen columns.
#pragma once

#include <cstdint>

#include "reminder/line_reader.h"
#include "textcal/short_text.h"

namespace reminder {

// Writes the name area of line less its trailing blanks at the cursor, the phrase for
// day_offset at column kPhraseColumn and subject at column kSubjectColumn, and ends the line. A
// move writes nothing, so the phrase covers the 20th and later characters of a long name.
void ShowReminder(LineView line, int8_t day_offset, const textcal::ShortText& subject);

}  // namespace reminder
