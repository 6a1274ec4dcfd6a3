#include "lists/read/column_hint.h"

#include <vector>

#include "lists/read/text_import.h"
#include "reminder/list_format.h"
#include "text/translate.h"

namespace lists {

namespace {

// A line of the anniversary list written as the hint shows it, from the format's own columns.
std::string ExampleLine() {
  std::string line = "Jan Novák";
  line.resize(line.size() + reminder::kNameLength - 9, ' ');  // "Jan Novák" is 9 characters
  std::string birth = "25.12.1987";
  birth.resize(reminder::DayColumn(reminder::kNameDay) - reminder::DayColumn(reminder::kBirthDate),
               ' ');
  return line + birth + "24.06.";
}

// The block's words are one message, broken into lines of at most 78 characters by its
// translator too, so that with its "# " each fits a terminal of 80 columns.
std::string HintIn(text::Language language) {
  const std::string name_end = std::to_string(reminder::kNameLength);
  const std::string birth = std::to_string(reminder::DayColumn(reminder::kBirthDate));
  const std::string name_day = std::to_string(reminder::DayColumn(reminder::kNameDay));
  const std::string words =
      text::Fill(text::TrIn(language,
                            "One person a line: the name in columns 1-{1}, the date of birth from\n"
                            "column {2} (DD.MM.YYYY), the name day from column {3} (DD.MM.). This "
                            "block\nis left out when the list is saved. A line written so, without "
                            "the \"# \":"),
                 {name_end, birth, name_day});
  std::string hint;
  for (const std::string_view line : SplitLines(words)) hint += "# " + std::string(line) + "\n";
  return hint + "# " + ExampleLine() + "\n";
}

}  // namespace

std::string ColumnHint() { return HintIn(text::CurrentLanguage()); }

size_t ColumnHintLines(const std::string_view* lines, size_t count) {
  for (size_t row = 0; row < text::kLanguageCount; ++row) {
    const text::Language language(row);
    const std::string hint = HintIn(language);
    const std::vector<std::string_view> hint_lines = SplitLines(hint);
    if (count < hint_lines.size()) continue;
    bool same = true;
    for (size_t i = 0; i < hint_lines.size() && same; ++i) same = lines[i] == hint_lines[i];
    if (same) return hint_lines.size();
  }
  return 0;
}

}  // namespace lists
