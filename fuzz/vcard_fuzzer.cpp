// The vCard reader and the making of list lines on arbitrary bytes. Whatever it takes from a
// card must be a line that pripomen reads as meant and shows whole: check finds nothing in it.
// Read a piece at a time, cut where the fuzzer chose, the text gives the same cards and the same
// answer to whether it is cards as read whole.
//
// Input: the bytes of an address book; its last two bytes, read as a number, also choose where
// it is cut, so that every seed stays a whole address book.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/memory_file.h"
#include "lists/check/check.h"
#include "lists/read/contacts.h"
#include "lists/read/name_calendar.h"
#include "lists/read/text_import.h"
#include "lists/read/vcard.h"

namespace {

bool SameText(const std::optional<lists::VcardText>& a, const std::optional<lists::VcardText>& b) {
  if (!a || !b) return !a && !b;
  return a->line == b->line && a->parts == b->parts && a->problem == b->problem;
}

bool SameCard(const lists::VcardContact& a, const lists::VcardContact& b) {
  const bool same_date = a.birthday.has_value() == b.birthday.has_value() &&
                         (!a.birthday || (a.birthday->year == b.birthday->year &&
                                          a.birthday->month == b.birthday->month &&
                                          a.birthday->day == b.birthday->day));
  return a.line == b.line && a.ended == b.ended && SameText(a.formatted_name, b.formatted_name) &&
         SameText(a.name, b.name) && a.birthday_line == b.birthday_line &&
         a.birthday_value == b.birthday_value && same_date;
}

// The text in two pieces, split where they meet as a file read a bufferful at a time is split:
// the streaming readers must give what the whole text gives.
void CheckPieces(std::string_view text, size_t cut, const std::vector<lists::VcardContact>& whole) {
  const std::string_view pieces[] = {text.substr(0, cut), text.substr(cut)};
  std::vector<lists::VcardContact> cards;
  lists::VcardReader reader([&](lists::VcardContact&& card) { cards.push_back(std::move(card)); });
  lists::LineSplitter splitter;
  const auto line = [&](std::string_view bytes) { reader.Line(bytes); };
  lists::VcardShape shape;
  for (const std::string_view piece : pieces) {
    splitter.Add(piece, line);
    shape.Add(piece);
  }
  splitter.Finish(line);
  reader.Finish();
  if (cards.size() != whole.size()) fuzz::Fail("read in pieces, another number of cards", text);
  for (size_t i = 0; i < cards.size(); ++i) {
    if (!SameCard(cards[i], whole[i])) fuzz::Fail("read in pieces, another card", text);
  }
  if (shape.Finish() != lists::ReadsAsVcards(text)) {
    fuzz::Fail("read in pieces, another answer to whether it is cards", text);
  }
}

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
  const std::vector<lists::VcardContact> cards = lists::ReadVcards(text);
  const size_t choice = size < 2 ? 0 : (size_t{data[size - 2]} << 8) | data[size - 1];
  CheckPieces(text, choice % (size + 1), cards);
  const lists::ContactLines made = lists::MakeContactLines(cards, calendar, 2026, "in.vcf");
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
       lists::CheckList(fuzz::MemoryFile(made.list), reminder::kAnniversaryList, "in", 2026)) {
    fuzz::Fail("check finds fault with an imported line: " + finding.message, made.list);
  }
  return 0;
}
