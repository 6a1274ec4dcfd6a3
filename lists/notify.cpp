#include "lists/notify.h"

#include <filesystem>
#include <system_error>

#include "lists/commands.h"
#include "lists/list_text.h"
#include "lists/output.h"
#include "lists/trouble.h"
#include "platform/console.h"
#include "platform/date.h"
#include "platform/notification.h"
#include "platform/runtime.h"
#include "platform/user_paths.h"
#include "reminder/check_entry.h"
#include "reminder/date_window.h"
#include "reminder/list_format.h"

namespace lists {

namespace {

// The run's screen, in memory: a line of a list writes at most a row for each of its groups.
char Screen[64 * 1024];

void StartScreen() { platform::ConsoleToMemory(Screen, sizeof Screen, 80, "UTF-8"); }

// The rows shown so far, taken off the screen.
void TakeRows(Reminders& reminders) {
  platform::ConsoleFlush();
  platform::IoResult();
  const std::string rows(Screen, platform::ConsoleMemoryUsed());
  for (const char c : rows) {
    if (c == '\n') ++reminders.count;
  }
  reminders.rows += rows;
  StartScreen();
}

// The folder as the user knows it: the home as "~".
std::string Shown(const std::string& dir) {
  const std::string home = platform::UserHome();
  if (!home.empty() && home != "/" && dir.compare(0, home.size(), home) == 0 &&
      (dir.size() == home.size() || dir[home.size()] == '/' || dir[home.size()] == '\\')) {
    return "~" + dir.substr(home.size());
  }
  return dir.empty() ? "." : dir;
}

}  // namespace

Reminders RemindersOf(const std::string& dir, const std::string& shown_dir) {
  Reminders reminders;
  // Read once, so a run past midnight sees one today for both lists, as pripomen's does.
  const platform::Date date = platform::ReadDate();
  static reminder::MonthGate gate;
  reminder::GateStart(gate, reminder::Today{date.year, date.month, date.day});
  StartScreen();
  for (const reminder::ListKind& kind : reminder::kLists) {
    const std::string path = JoinPath(dir, kind.file_name);
    std::error_code error;
    if (std::filesystem::symlink_status(std::filesystem::u8path(path), error).type() ==
        std::filesystem::file_type::not_found) {
      reminders.troubles.push_back(std::string(kind.file_name) + " is missing in " + shown_dir);
      continue;
    }
    try {
      ReadListText(path, [&](size_t, const ListLine& line) {
        const reminder::LineView kept = KeptBytes(line);
        bool found = false;
        for (uint8_t i = 0; i < kind.group_count; ++i) {
          if (reminder::CheckEntry(kept, kind.groups[i], gate)) found = true;
        }
        if (found) TakeRows(reminders);
      });
    } catch (const Trouble& failure) {
      reminders.troubles.push_back(failure.what());
    }
  }
  return reminders;
}

int NotifyCommand(const std::string& dir_argument) {
  platform::HideOwnConsole();
  const std::string dir = dir_argument.empty() ? platform::DefaultListFolder() : dir_argument;
  const Reminders reminders = RemindersOf(dir, Shown(dir));
  const bool trouble = !reminders.troubles.empty();
  if (reminders.count == 0 && !trouble) return kClean;
  std::string summary;
  std::string body;
  if (trouble) {
    summary = "pripomen: " + reminders.troubles.front();
    for (size_t i = 1; i < reminders.troubles.size(); ++i) body += reminders.troubles[i] + "\n";
  } else {
    summary = "Připomínky: " + std::to_string(reminders.count);
  }
  body += reminders.rows;
  if (!body.empty() && body.back() == '\n') body.pop_back();
  const platform::NotificationOutcome outcome = platform::ShowNotification(summary, body);
  if (outcome.shown) return trouble ? kTrouble : kClean;
  // Where nothing can be shown on the desktop, the reminders still reach the user who looks.
  for (const std::string& message : reminders.troubles) SayError(message);
  WriteText(reminders.rows);
  FinishOut();
  if (!trouble) SayError("no notification shown (" + outcome.why + "); the reminders are above");
  platform::KeepOwnConsoleInSight();
  return trouble ? kTrouble : kNoNotificationService;
}

}  // namespace lists
