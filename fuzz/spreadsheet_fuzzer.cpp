// The spreadsheet reader on arbitrary bytes: it never breaks, every message is fit for a
// terminal, the counts add up, and every line it makes is one pripomen reads as meant and shows
// whole: check finds nothing in it.
//
// Input: the bytes of a CSV or TSV file; one without a header row is given one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/memory_file.h"
#include "lists/check/check.h"
#include "lists/read/name_calendar.h"
#include "lists/read/office_file.h"
#include "lists/read/spreadsheet.h"
#include "runtime/console.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static char screen[4096];
  runtime::ConsoleToMemory(screen, sizeof screen, 80, "UTF-8");
  static const lists::NameCalendar calendar(lists::BuiltInCalendar());
  constexpr int kThisYear = 2026;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  // Whatever the bytes, telling a workbook by them reads none past their end.
  const lists::OfficeFile office = lists::OfficeFileOf(bytes);
  if (office != lists::OfficeFile::kNone &&
      !fuzz::IsPrintable(lists::OfficeFileRefusal(office, "in.xlsx"))) {
    fuzz::Fail("a workbook's line unfit for a terminal",
               lists::OfficeFileRefusal(office, "in.xlsx"));
  }
  // Most inputs would have no header: the rows of many come after one that names every column.
  if (!lists::ReadsAsSpreadsheet(bytes)) bytes = "Jméno;Příjmení;Narozeniny;Svátek\n" + bytes;
  const lists::MadeLines made = lists::ImportSpreadsheet(bytes, calendar, kThisYear, "in.csv");
  for (const std::string& message : made.refusals) {
    if (!fuzz::IsPrintable(message)) fuzz::Fail("a refusal unfit for a terminal", message);
  }
  for (const std::string& message : made.notes) {
    if (!fuzz::IsPrintable(message)) fuzz::Fail("a note unfit for a terminal", message);
  }
  if (made.without_birthday + made.without_letters > made.skipped ||
      made.without_name_day + made.calendar_name_days > made.taken) {
    fuzz::Fail("the counts do not add up");
  }
  size_t lines = 0;
  for (size_t at = made.list.find("\r\n"); at != std::string::npos;
       at = made.list.find("\r\n", at + 2)) {
    ++lines;
  }
  if (lines != made.taken) fuzz::Fail("lines and rows taken differ", made.list);
  if (made.list.empty()) return 0;
  for (const lists::Finding& finding :
       lists::CheckList(fuzz::MemoryFile(made.list), reminder::kAnniversaryList, "in", kThisYear)) {
    if (finding.note) continue;  // a name day the calendar has for a nickname of two names
    fuzz::Fail("check finds fault with a row's line: " + finding.message, made.list);
  }
  return 0;
}
