#include "reminder/run.h"

#include "platform/date.h"
#include "platform/text_file.h"
#include "reminder/check_entry.h"
#include "reminder/line_reader.h"
#include "reminder/list_format.h"
#include "reminder/usage.h"
#include "runtime/console.h"
#include "runtime/report.h"

namespace reminder {

namespace {

// The list being read: the run opens and closes it, the reader asks for its bytes.
platform::FileHandle ListFile = platform::kNoFile;
// Set by each read of the list: only a read can leave a failure for the checks after the reader's
// calls (a row is checked as it is written), so where none happened there is nothing to check.
bool ListRead = false;
// Today's month gate, set up once for both lists.
MonthGate Gate;
// One reader for both lists, one after the other; too large for the stack of a small system.
LineReader Reader;

// How the run-time error report names a list.
uint16_t ReportFile(const ListKind& list) {
  return list.number == 1 ? runtime::kAnniversaryList : runtime::kNameDayList;
}

// Rows waiting for the screen go out before the list is touched again: a failing screen is
// reported as such, before any further file operation.
void ShowPendingRows() {
  runtime::ConsoleFlush();
  runtime::CheckIo(runtime::kScreen, runtime::kScreenWrite);
}

size_t ReadListFile(void* /*context*/, uint8_t* to, size_t capacity) {
  ShowPendingRows();
  ListRead = true;
  return platform::FileRead(ListFile, to, capacity);
}

void EndScreenLine() {
  runtime::ConsoleEndLine();
  runtime::CheckIo(runtime::kScreen, runtime::kScreenWrite);
}

template <const ListKind& list>
[[gnu::always_inline]] inline void CheckLine(const ListLine& line) {
  // Most lines have no group that may hit: one test for all of them.
  unsigned marks = GateMarks(Gate, line.text, list.groups[0]);
  if constexpr (list.group_count > 1) marks |= GateMarks(Gate, line.text, list.groups[1]);
  if (marks == 0) return;
  CheckEntry(line.text, list.groups[0], Gate);
  if constexpr (list.group_count > 1) CheckEntry(line.text, list.groups[1], Gate);
}

// A list's groups are known when the run is built: each list has its own loop, in which every
// group's columns are constants.
template <const ListKind& list>
void ReadList() {
  const uint16_t file = ReportFile(list);
  ReaderStart(Reader, ReadListFile, nullptr);
  for (;;) {
    const bool at_end = ReaderAtEnd(Reader);
    if (ListRead) {
      ListRead = false;
      runtime::CheckIo(file, runtime::kEndTest);
    }
    if (at_end) return;
    const ListLine line = ReadLine(Reader);
    if (ListRead) {
      ListRead = false;
      runtime::CheckIo(file, runtime::kLineRead);
    }
    CheckLine<list>(line);
    // The lines after it that lie whole in the bufferful need no read and so no checks; handed
    // over in a lambda, which the loop takes in, where a routine's address would be called.
    ReadLinesInPlace(Reader, [](const ListLine& in_place) { CheckLine<list>(in_place); });
  }
}

}  // namespace

int Run(int argc, char** argv) {
  if (argc > 1 && AsksAbout(argv[1])) {
    ShowAbout(argv[1]);
    return 0;
  }
  runtime::ConsoleStart();
  // The screen is not cleared: one empty line sets the reminders off from what stood above.
  EndScreenLine();
  const char* const data_dir = argc > 1 ? argv[1] : "";
  bool first = true;
  for (const ListKind& list : kLists) {
    ShowPendingRows();
    ListFile = platform::FileOpen(data_dir, list.file_name);
    runtime::CheckIo(ReportFile(list), runtime::kOpen);
    if (first) {
      // Read once, so a run past midnight sees one today for both lists.
      const platform::Date date = platform::ReadDate();
      GateStart(Gate, {date.year, date.month, date.day});
    }
    if (list.number == kAnniversaryList.number) {
      ReadList<kAnniversaryList>();
    } else {
      ReadList<kNameDayList>();
    }
    ShowPendingRows();
    platform::FileClose(ListFile);
    ListFile = platform::kNoFile;
    runtime::CheckIo(ReportFile(list), runtime::kClose);
    // An empty line between the lists; none after the last.
    if (first) EndScreenLine();
    first = false;
  }
  runtime::ConsoleFlush();
  runtime::CheckIo(runtime::kScreen, runtime::kScreenWrite);
  return 0;
}

}  // namespace reminder
