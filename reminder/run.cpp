#include "reminder/run.h"

#include "platform/console.h"
#include "platform/date.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "reminder/check_entry.h"
#include "reminder/line_reader.h"
#include "reminder/list_format.h"
#include "reminder/usage.h"

namespace reminder {

namespace {

// The list being read: the run opens and closes it, the reader asks for its bytes.
platform::FileHandle ListFile = platform::kNoFile;
// One reader for both lists, one after the other; too large for the stack of a small system.
LineReader Reader;

// How the run-time error report names a list.
uint16_t ReportFile(const ListKind& list) {
  return list.number == 1 ? platform::kAnniversaryList : platform::kNameDayList;
}

// Rows waiting for the screen go out before the list is touched again: a failing screen is
// reported as such, before any further file operation.
void ShowPendingRows() {
  platform::ConsoleFlush();
  platform::CheckIo(platform::kScreen, platform::kScreenWrite);
}

size_t ReadListFile(void* /*context*/, uint8_t* to, size_t capacity) {
  ShowPendingRows();
  return platform::FileRead(ListFile, to, capacity);
}

void EndScreenLine() {
  platform::ConsoleEndLine();
  platform::CheckIo(platform::kScreen, platform::kScreenWrite);
}

void ReadList(const ListKind& list, Today today) {
  const uint16_t file = ReportFile(list);
  ReaderStart(Reader, ReadListFile, nullptr);
  for (;;) {
    const bool at_end = ReaderAtEnd(Reader);
    platform::CheckIo(file, platform::kEndTest);
    if (at_end) return;
    const ListLine line = ReadLine(Reader);
    platform::CheckIo(file, platform::kLineRead);
    for (uint8_t i = 0; i < list.group_count; ++i) CheckEntry(line.text, list.groups[i], today);
  }
}

}  // namespace

int Run(int argc, char** argv) {
  if (argc > 1 && AsksAbout(argv[1])) {
    ShowAbout(argv[1]);
    return 0;
  }
  platform::ConsoleStart();
  // The screen is not cleared: one empty line sets the reminders off from what stood above.
  EndScreenLine();
  const char* const data_dir = argc > 1 ? argv[1] : "";
  Today today{};
  bool first = true;
  for (const ListKind& list : kLists) {
    ShowPendingRows();
    ListFile = platform::FileOpen(data_dir, list.file_name);
    platform::CheckIo(ReportFile(list), platform::kOpen);
    if (first) {
      // Read once, so a run past midnight sees one today for both lists.
      const platform::Date date = platform::ReadDate();
      today = {date.year, date.month, date.day};
    }
    ReadList(list, today);
    ShowPendingRows();
    platform::FileClose(ListFile);
    ListFile = platform::kNoFile;
    platform::CheckIo(ReportFile(list), platform::kClose);
    // An empty line between the lists; none after the last.
    if (first) EndScreenLine();
    first = false;
  }
  platform::ConsoleFlush();
  platform::CheckIo(platform::kScreen, platform::kScreenWrite);
  return 0;
}

}  // namespace reminder
