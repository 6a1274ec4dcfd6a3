// The vCard reader and the making of list lines on arbitrary bytes. Whatever it takes from a
// card must be a line that pripomen reads as meant and shows whole: check finds nothing in it.
// Read a piece at a time, cut where the fuzzer chose, the text gives the same cards and the same
// answer to whether it is cards as read whole.
//
// The bytes go through the encoding detector first, as import reads a file: each part in its own
// encoding, the same in two pieces as whole. No property of a card lies outside it.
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
#include "lists/read/text_encoding.h"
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
  return a.line == b.line && a.ended == b.ended && a.ended_by_next == b.ended_by_next &&
         SameText(a.formatted_name, b.formatted_name) &&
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

// The bytes as UTF-8 by the detector, read in the pieces given; each part told as "[N]".
std::string Decoded(const std::string_view* pieces, size_t count) {
  std::string text;
  lists::TextDecoder decoder("BEGIN:VCARD", [&](std::string_view utf8) { text.append(utf8); },
                             [&](lists::TextEncoding, lists::TextEncoding now) {
                               text += "[" + std::to_string(static_cast<int>(now)) + "]";
                             });
  for (size_t i = 0; i < count; ++i) decoder.Read(pieces[i]);
  decoder.Finish();
  return text;
}

// Every property read of a card lies between its BEGIN:VCARD and the next card's.
void CheckBounds(const std::vector<lists::VcardContact>& cards, std::string_view text) {
  for (size_t i = 0; i < cards.size(); ++i) {
    const size_t first = cards[i].line;
    const size_t next = i + 1 < cards.size() ? cards[i + 1].line : SIZE_MAX;
    const auto inside = [&](size_t line) { return line == 0 || (line > first && line < next); };
    if (!inside(cards[i].formatted_name ? cards[i].formatted_name->line : 0) ||
        !inside(cards[i].name ? cards[i].name->line : 0) || !inside(cards[i].birthday_line) ||
        (cards[i].ended_by_next != 0 && cards[i].ended_by_next != next)) {
      fuzz::Fail("a property taken from outside its card", text);
    }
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
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const size_t choice = size < 2 ? 0 : (size_t{data[size - 2]} << 8) | data[size - 1];
  const std::string_view whole_bytes(bytes);
  const size_t split = choice % (size + 1);
  const std::string_view two[] = {whole_bytes.substr(0, split), whole_bytes.substr(split)};
  const std::string text = lists::TextAsUtf8(bytes);
  if (Decoded(&whole_bytes, 1) != Decoded(two, 2)) {
    fuzz::Fail("decoded in pieces, another text", bytes);
  }
  const std::vector<lists::VcardContact> cards = lists::ReadVcards(text);
  CheckBounds(cards, text);
  CheckPieces(text, choice % (text.size() + 1), cards);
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
    if (finding.note) continue;  // a name day the calendar has for a nickname of two names
    fuzz::Fail("check finds fault with an imported line: " + finding.message, made.list);
  }
  return 0;
}
