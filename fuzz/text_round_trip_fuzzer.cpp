// export and import on arbitrary bytes: import never breaks, what it accepts comes back through
// export unchanged, and export then import gives back any list whose lines end in CR LF. The
// way back goes through import's own choice between text and vCard; a list is taken for cards
// only when every line of its text is a card's.
//
// Input: the bytes, taken once as text to import and once, made into a CR LF list, as a list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/memory_file.h"
#include "lists/export.h"
#include "lists/import.h"
#include "lists/read/list_text.h"
#include "lists/read/name_calendar.h"
#include "lists/read/text_import.h"

namespace {

// The bytes as a list whose every line ends in CR LF: no Ctrl-Z, every CR followed by its LF,
// and a last line ended too.
std::string CrLfList(const std::string& bytes) {
  std::string list;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == 0x1A) continue;
    if (c == '\r') {
      list += "\r\n";
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      continue;
    }
    list += c;
  }
  if (!list.empty() && (list.size() < 2 || list.compare(list.size() - 2, 2, "\r\n") != 0)) {
    list += "\r\n";
  }
  return list;
}

std::string RoundTrip(const std::string& list) {
  const lists::ListText text = lists::ReadListText(fuzz::MemoryFile(list));
  if (lists::ListBytes(text) != list) fuzz::Fail("the lines read are not the list's bytes", list);
  const std::string exported = lists::ExportText(text);
  // LFs end the lines; nothing else in it may steer a terminal.
  std::string without_line_ends = exported;
  for (char& c : without_line_ends) {
    if (c == '\n') c = ' ';
  }
  if (!fuzz::IsPrintable(without_line_ends)) fuzz::Fail("export writes a control", exported);
  static const lists::NameCalendar calendar(lists::BuiltInCalendar());
  const lists::ImportResult back = lists::ImportInputs({{"exported", exported}}, calendar, 2026);
  // Cards in full and nothing else, each with its version, a spreadsheet's header row, and lines
  // with a date outside the columns and none in them: the lists that cannot come back, as they
  // are an address book, a spreadsheet or natural text too.
  if (back.had_contacts || back.had_rows || back.natural_lines > 0) return list;
  if (!back.refusals.empty()) fuzz::Fail("import refuses what export wrote: " + back.refusals[0], list);
  return back.list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const lists::TextImport imported = lists::ImportText(bytes, "in");
  for (const std::string& refusal : imported.refusals) {
    if (!fuzz::IsPrintable(refusal)) fuzz::Fail("a refusal unfit for a terminal", refusal);
  }
  if (imported.refusals.empty() && RoundTrip(imported.list) != imported.list) {
    fuzz::Fail("an imported list does not come back", imported.list);
  }

  const std::string list = CrLfList(bytes);
  if (RoundTrip(list) != list) fuzz::Fail("a CR LF list does not come back", list);
  return 0;
}
