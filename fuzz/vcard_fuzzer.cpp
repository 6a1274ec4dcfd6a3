// The vCard reader and the making of list lines on arbitrary bytes. Whatever it takes from a
// card must be a line that pripomen reads as meant and shows whole: check finds nothing in it.
//
// Input: the bytes of an address book.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/memory_file.h"
#include "lists/check.h"
#include "lists/contacts.h"
#include "lists/name_calendar.h"
#include "lists/vcard.h"

namespace {

void CheckLines(const lists::ContactLines& made) {
  size_t lines = 0;
  for (size_t start = 0; start < made.list.size();) {
    const size_t end = made.list.find("\r\n", start);
    if (end == std::string::npos) fuzz::Fail("a line without CR LF", made.list);
    const std::string line = made.list.substr(start, end - start);
    start = end + 2;
    ++lines;
    if (line.size() < 29) fuzz::Fail("a line without its date", line);
    for (size_t i = 0; i < 23; ++i) {
      const auto byte = static_cast<uint8_t>(line[i]);
      if (byte < 0x20 || byte == 0x7F) fuzz::Fail("a control byte in a name", line);
    }
    if (line.find('\r') != std::string::npos || line.find('\x1A') != std::string::npos) {
      fuzz::Fail("a CR or Ctrl-Z inside a line", line);
    }
  }
  if (lines != made.taken) fuzz::Fail("lines and contacts taken differ", made.list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const lists::NameCalendar calendar(lists::BuiltInCalendar());
  const std::string text(reinterpret_cast<const char*>(data), size);
  const lists::ContactLines made =
      lists::MakeContactLines(lists::ReadVcards(text), calendar, 2026, "in.vcf");
  for (const std::string& message : made.refusals) {
    if (!fuzz::IsPrintable(message)) fuzz::Fail("a refusal unfit for a terminal", message);
  }
  for (const std::string& message : made.notes) {
    if (!fuzz::IsPrintable(message)) fuzz::Fail("a note unfit for a terminal", message);
  }
  if (!made.refusals.empty()) return 0;
  CheckLines(made);
  if (made.without_birthday > made.skipped || made.without_name_day > made.taken) {
    fuzz::Fail("the counts do not add up");
  }
  for (const lists::Finding& finding :
       lists::CheckList(fuzz::MemoryFile(made.list), lists::ListKind::kAnniversaries, "in", 2026)) {
    fuzz::Fail("check finds fault with an imported line: " + finding.message, made.list);
  }
  return 0;
}
