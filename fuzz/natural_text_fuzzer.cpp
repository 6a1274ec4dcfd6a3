// Lines written the natural way on arbitrary bytes. Whatever import takes from such a line must
// be a line that pripomen reads as meant and shows whole: check finds nothing in it; every
// message is fit for a terminal; and a line with no date outside the columns is never taken.
//
// Input: text; each of its lines is tried.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/memory_file.h"
#include "lists/check/check.h"
#include "lists/read/name_calendar.h"
#include "lists/read/natural_text.h"
#include "lists/read/person_line.h"
#include "lists/read/text_import.h"
#include "runtime/console.h"
#include "text/unicode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static char screen[4096];
  runtime::ConsoleToMemory(screen, sizeof screen, 80, "UTF-8");
  static const lists::NameCalendar calendar(lists::BuiltInCalendar());
  constexpr int kThisYear = 2026;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const std::string_view bytes : lists::SplitLines(text)) {
    const std::optional<std::u32string> decoded = text::DecodeUtf8(bytes);
    if (!decoded) continue;
    const std::u32string line = text::ComposeAccents(*decoded);
    const lists::NaturalLine read = lists::ReadNaturalLine(line, kThisYear);
    if (!fuzz::IsPrintable(read.refusal)) fuzz::Fail("a refusal unfit for a terminal", read.refusal);
    if (read.person && read.refused_column != 0) fuzz::Fail("read and refused at once");
    if (!read.person && (read.refused_column == 0 || read.refused_column > line.size() + 1)) {
      fuzz::Fail("a refusal without its column", read.refusal);
    }
    for (const std::string& note : read.notes) {
      if (!fuzz::IsPrintable(note)) fuzz::Fail("a note unfit for a terminal", note);
    }
    if (!read.person) continue;
    lists::MadeLines made;
    lists::Person person = *read.person;
    person.place = "in:1: ";
    lists::AddPerson(person, calendar, made);
    for (const std::string& note : made.notes) {
      if (!fuzz::IsPrintable(note)) fuzz::Fail("a note unfit for a terminal", note);
    }
    if (made.taken + made.skipped != 1) fuzz::Fail("a person neither taken nor left out");
    if (made.taken == 0) continue;
    for (const lists::Finding& finding : lists::CheckList(
             fuzz::MemoryFile(made.list), reminder::kAnniversaryList, "in", kThisYear)) {
      if (finding.note) continue;  // a name day the calendar has for a nickname of two names
      fuzz::Fail("check finds fault with a line read as natural text: " + finding.message,
                 made.list);
    }
  }
  return 0;
}
