// The readers on inputs far larger than a fuzzer's own, grown from small seeds: a line, a card's
// property, a cell or a list's line of up to 1 MB, and many of them. Nothing of such an input is
// ever held whole: it is never made in memory at all, but handed over a piece at a time as it is
// made, and scripts/fuzz runs the target with -malloc_limit_mb=2, so that a reader that keeps a
// field past its bound fails. Every message is fit for a terminal, and says the place it is of.
//
// Input: a byte that chooses the reader (vCard, spreadsheet, text, check of a list), two that
// give how often the unit comes, then the prefix, a 0xFF, the unit, a 0xFF and the suffix.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/memory_file.h"
#include "lists/check/check.h"
#include "lists/read/importer.h"
#include "lists/read/name_calendar.h"
#include "runtime/console.h"

namespace {

constexpr size_t kMostBytes = size_t{1} << 20;

struct Shape {
  std::string_view prefix, unit, suffix;
  size_t count = 0;

  // The input, a piece at a time, as a file is read; stops where take says.
  void Read(const lists::PieceTaker& take) const {
    if (!prefix.empty() && !take(prefix)) return;
    std::string piece;
    for (size_t made = 0; made < count;) {
      piece.clear();
      for (; made < count && piece.size() + unit.size() <= 64 * 1024; ++made) piece += unit;
      if (piece.empty()) {  // a unit larger than a piece
        ++made;
        piece = unit;
      }
      if (!take(piece)) return;
    }
    if (!suffix.empty()) take(suffix);
  }
};

void Said(const std::string& message) {
  if (!fuzz::IsPrintable(message))
    fuzz::Fail("a message unfit for a terminal", message.substr(0, 200));
  if (message.size() > 4096) fuzz::Fail("a message that holds the input", message.substr(0, 200));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static char screen[4096];
  runtime::ConsoleToMemory(screen, sizeof screen, 80, "UTF-8");
  static const lists::NameCalendar calendar(lists::BuiltInCalendar());
  if (size < 3) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 3, size - 3);
  Shape shape;
  const size_t first = bytes.find('\xFF');
  const size_t second = first == std::string_view::npos ? first : bytes.find('\xFF', first + 1);
  shape.prefix = bytes.substr(0, first);
  if (first != std::string_view::npos) {
    shape.unit =
        bytes.substr(first + 1, second == std::string_view::npos ? second : second - first - 1);
    if (second != std::string_view::npos) shape.suffix = bytes.substr(second + 1);
  }
  if (shape.unit.empty()) shape.unit = "x";
  shape.count = 1 + (size_t{data[1]} | size_t{data[2]} << 8) * 128;
  if (shape.count * shape.unit.size() > kMostBytes) shape.count = kMostBytes / shape.unit.size();

  if (data[0] % 4 == 3) {
    // A list: written out a piece at a time to the scratch folder scripts/fuzz gives, and checked.
    const char* folder = std::getenv("TMPDIR");
    const std::string path = std::string(folder != nullptr ? folder : "/tmp") + "/large_vyroci.txt";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) fuzz::Fail("no scratch file", path);
    shape.Read([&](std::string_view piece) {
      return std::fwrite(piece.data(), 1, piece.size(), file) == piece.size();
    });
    std::fclose(file);
    lists::CheckList(
        path, reminder::kAnniversaryList, "in",
        [](const lists::Finding& finding) { Said(finding.message); }, 2026);
    std::remove(path.c_str());
    return 0;
  }
  lists::Importer importer(calendar, 2026, [](std::string_view) {});
  const lists::ImportSource source{"in", [&](const lists::PieceTaker& take) { shape.Read(take); }};
  // The reader the first byte names, whatever the input's start would choose.
  if (data[0] % 4 == 2) {
    importer.AddText(source);
  } else {
    importer.Add(source);
  }
  importer.Finish();
  for (const std::string& refusal : importer.refusals()) Said(refusal);
  importer.ReadNotes([](const std::string& note) { Said(note); });
  return 0;
}
