#include "reminder/run.h"

#include "platform/console.h"
#include "platform/date.h"
#include "platform/runtime.h"
#include "reminder/check_entry.h"
#include "reminder/list_file.h"
#include "reminder/run_state.h"
#include "reminder/usage.h"

namespace reminder {

namespace {

struct DateCheck {
  uint8_t month_column;
  uint8_t window_days;
};

// The lists in the order they are read, with the date groups tested on each line.
struct ListKind {
  const char* file_name;
  uint16_t report_file;  // how the run-time error report names the list
  uint8_t check_count;
  DateCheck checks[2];
};

const ListKind kLists[] = {
    {"vyroci.txt", platform::kAnniversaryList, 2,
     {{kBirthDate, kAnniversaryWindow}, {kNameDay, kAnniversaryWindow}}},
    {"svatky.txt", platform::kNameDayList, 1, {{kCalendarNameDay, kNameDayWindow}, {0, 0}}},
};

void EndScreenLine() {
  platform::ConsoleEndLine();
  platform::CheckIo(platform::kScreen, platform::kScreenWrite);
}

void ReadList(const ListKind& list) {
  for (;;) {
    const bool at_end = ListAtEnd();
    platform::CheckIo(list.report_file, platform::kEndTest);
    if (at_end) return;
    ReadLine();
    platform::CheckIo(list.report_file, platform::kLineRead);
    for (uint8_t i = 0; i < list.check_count; ++i) {
      CheckEntry(list.checks[i].month_column, list.checks[i].window_days);
    }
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
  DataDir = argc > 1 ? argv[1] : "";
  bool first = true;
  for (const ListKind& list : kLists) {
    ListOpen(list.file_name);
    platform::CheckIo(list.report_file, platform::kOpen);
    if (first) {
      // Read once, so a run past midnight sees one today for both lists.
      const platform::Date today = platform::ReadDate();
      TodayYear = today.year;
      TodayMonth = today.month;
      TodayDay = today.day;
    }
    ReadList(list);
    ListClose();
    platform::CheckIo(list.report_file, platform::kClose);
    // An empty line between the lists; none after the last.
    if (first) EndScreenLine();
    first = false;
  }
  platform::ConsoleFlush();
  platform::CheckIo(platform::kScreen, platform::kScreenWrite);
  return 0;
}

}  // namespace reminder
