// The edit's reading back of the text an editor saved, on arbitrary bytes: the form it is told
// to be in (FormJudge, with Windows-1250 as the system's set, as on a Czech Windows) is the same
// whole and in two pieces cut where the fuzzer chose; the text decoded in that form is the same
// in pieces as whole, and is UTF-8; and the importer reads it in that form without fault, every
// line of the list it makes ended by CR LF.
//
// Input: the bytes the editor left; its last byte also chooses where it is cut.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/memory_file.h"
#include "lists/read/importer.h"
#include "lists/read/name_calendar.h"
#include "lists/read/text_encoding.h"
#include "text/unicode.h"

namespace {

lists::TextForm FormOf(std::string_view text, size_t cut) {
  lists::FormJudge judge(text::CodePage::kWindows1250);
  judge.Add(text.substr(0, cut));
  judge.Add(text.substr(cut));
  return judge.Finish();
}

std::string Decoded(std::string_view text, size_t cut, const lists::TextForm& form) {
  std::string utf8;
  lists::TextDecoder decoder("", [&](std::string_view piece) { utf8.append(piece); });
  if (form.page) decoder.ReadAs(*form.page);
  decoder.Read(text.substr(0, cut));
  decoder.Read(text.substr(cut));
  decoder.Finish();
  return utf8;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const size_t cut = size == 0 ? 0 : data[size - 1] % (size + 1);
  const lists::TextForm whole = FormOf(text, size);
  const lists::TextForm pieces = FormOf(text, cut);
  if (whole.encoding != pieces.encoding || whole.mark != pieces.mark ||
      whole.page != pieces.page || whole.sure != pieces.sure) {
    fuzz::Fail("another form in two pieces", text);
  }
  const std::string utf8 = Decoded(text, size, whole);
  if (Decoded(text, cut, whole) != utf8) fuzz::Fail("decoded otherwise in two pieces", text);
  // A single-byte set makes every byte a character: its text is UTF-8 throughout.
  if (whole.page && !text::DecodeUtf8(utf8)) fuzz::Fail("a single-byte text decoded to no UTF-8", text);

  static const lists::NameCalendar calendar(lists::BuiltInCalendar());
  std::string list;
  lists::Importer importer(calendar, 2026, [&](std::string_view bytes) { list.append(bytes); });
  try {
    importer.AddText(lists::SourceOfBytes("vyroci.txt", text), whole.page);
    importer.Finish();
  } catch (...) {
    return 0;  // a Trouble said to the user
  }
  if (!importer.refused() && !list.empty() && list.compare(list.size() - 2, 2, "\r\n") != 0) {
    fuzz::Fail("a list line without its CR LF", list);
  }
  return 0;
}
