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

// The next line's kept bytes. Apart from the run's loop, so that the line the reader hands back
// from its calls lies apart from the lines of the loop, which then stay in registers.
[[gnu::noinline]] LineView ReadLineText() { return ReadLine(Reader).text; }

// The gate's facts and the GateAway bits of a list's groups, worked out once for the list.
struct ListGate {
  GateFacts facts;
  unsigned first, second;
};

// The line from..from + span (as ReadLinesInPlace gives it: not cut to its kept bytes, which
// only the few lines that may hit need).
template <const ListKind& list>
[[gnu::always_inline]] inline void CheckLine(const uint8_t* from, size_t span, ListGate gate) {
  constexpr Group kFirst = list.groups[0];
  constexpr Group kSecond = list.groups[1];
  constexpr bool kTwo = list.group_count > 1;
  constexpr size_t kLastColumn = kTwo && kSecond.month_column > kFirst.month_column
                                     ? kSecond.month_column
                                     : kFirst.month_column;
  static_assert(kLastColumn < kMaxLineLength, "a month field lies in a line's kept bytes");
  if (span > kLastColumn) {
    // Most lines have no group that may hit: one look at each month field for all of them.
    const unsigned first = gate.facts.by_pair[FieldPair(from, kFirst.month_column)];
    if constexpr (kTwo) {
      const unsigned second = gate.facts.by_pair[FieldPair(from, kSecond.month_column)];
      if constexpr (kFirst.window_days == kSecond.window_days) {
        if ((first & second & gate.first) != 0) return;
      } else {
        if ((first & gate.first) != 0 && (second & gate.second) != 0) return;
      }
      const LineView text = Kept(from, span);
      CheckGated(text, kFirst, gate.facts, first, gate.first);
      CheckGated(text, kSecond, gate.facts, second, gate.second);
    } else {
      CheckGated(Kept(from, span), kFirst, gate.facts, first, gate.first);
    }
  } else {
    const LineView text{from, span};
    CheckGroup(text, kFirst, Gate, gate.facts, gate.first);
    if constexpr (kTwo) CheckGroup(text, kSecond, Gate, gate.facts, gate.second);
  }
}

// A list's groups are known when the run is built: each list has its own loop, in which every
// group's columns are constants, and so is the first group's GateAway bit (kFirstAway), one of
// two, which then takes no register in the loop.
template <const ListKind& list, unsigned kFirstAway>
void ReadList() {
  const uint16_t file = ReportFile(list);
  const ListGate gate{FactsOf(Gate), kFirstAway,
                      list.group_count > 1 ? GateAway(Gate, list.groups[1]) : 0u};
  ReaderStart(Reader, ReadListFile, nullptr);
  for (;;) {
    const bool at_end = ReaderAtEnd(Reader);
    if (ListRead) {
      ListRead = false;
      runtime::CheckIo(file, runtime::kEndTest);
    }
    if (at_end) return;
    const LineView line = ReadLineText();
    if (ListRead) {
      ListRead = false;
      runtime::CheckIo(file, runtime::kLineRead);
    }
    CheckLine<list>(line.bytes, line.length, gate);
    // The lines after it that lie whole in the bufferful need no read and so no checks; handed
    // over in a lambda, which the loop takes in, where a routine's address would be called.
    ReadLinesInPlace(
        Reader, [gate](const uint8_t* from, size_t span) { CheckLine<list>(from, span, gate); });
  }
}

// The list's loop for today's gate bit of its first group.
template <const ListKind& list>
void ReadListOf() {
  if (GateAway(Gate, list.groups[0]) == kAwayLong) {
    ReadList<list, kAwayLong>();
  } else {
    ReadList<list, kAwayShort>();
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
      ReadListOf<kAnniversaryList>();
    } else {
      ReadListOf<kNameDayList>();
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
