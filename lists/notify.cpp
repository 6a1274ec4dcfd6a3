#include "lists/notify.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "lists/commands.h"
#include "lists/default_folder.h"
#include "lists/read/list_text.h"
#include "lists/write/output.h"
#include "platform/date.h"
#include "platform/notification.h"
#include "platform/user_paths.h"
#include "reminder/date_window.h"
#include "reminder/list_format.h"
#include "text/translate.h"
#include "text/trouble.h"
#include "text/unicode.h"

namespace lists {

namespace {

// What the run says of a hit so many days ahead, as its screen shows it.
std::string Phrase(int8_t offset) {
  switch (offset) {
    case 0:
      return "má dnes";
    case 1:
      return "má zítra";
    case 2:
      return "má pozítří";
    default:
      // Czech takes "dny" for 2 to 4 and "dní" from 5 on.
      return "má za " + std::to_string(offset) + (offset <= 4 ? " dny" : " dní");
  }
}

// The row the run writes for a hit of group in kept, UTF-8, ended by an LF; "" for a group
// without a subject, which writes nothing. Laid out as on its screen: the name area less its
// trailing blanks, then the phrase from its column on over whatever of a long name reaches it,
// then the subject from its column on. The tool keeps clear of the run's own screen and its
// fatal I/O check, so the row is laid out here, glyph by glyph.
std::string RowOf(reminder::LineView kept, reminder::Group group, reminder::Today today,
                  reminder::Hit hit) {
  std::string subject;
  switch (group.subject) {
    case reminder::Subject::kBirthday: {
      // The age comes from the birth date's year, whichever group hit.
      const uint16_t age =
          reminder::AgeOnHit(reminder::ReadBirthYear(kept, reminder::kBirthDate), today, hit);
      subject = age == 0 ? "narozeniny" : std::to_string(age) + ". narozeniny";
      break;
    }
    case reminder::Subject::kNameDay:
      subject = "svátek";
      break;
    case reminder::Subject::kNone:
      return "";
  }
  const size_t length = reminder::LineName(reminder::Text(kept)).size();
  std::string row;
  size_t column = 1;
  for (size_t i = 0; i < length && column < reminder::kPhraseColumn; ++i, ++column) {
    row += text::ScreenText(std::string_view(reinterpret_cast<const char*>(kept.bytes) + i, 1));
  }
  row.append(reminder::kPhraseColumn - column, ' ');
  const std::string phrase = Phrase(hit.DayOffset);
  row += phrase;
  // The phrases are short: each ends before the subject's column.
  row.append(reminder::kSubjectColumn - reminder::kPhraseColumn - text::Characters(phrase), ' ');
  return row + subject + "\n";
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
  const reminder::Today today{date.year, date.month, date.day};
  for (const reminder::ListKind& kind : reminder::kLists) {
    const std::string path = JoinPath(dir, kind.file_name);
    std::error_code error;
    if (std::filesystem::symlink_status(std::filesystem::u8path(path), error).type() ==
        std::filesystem::file_type::not_found) {
      reminders.troubles.push_back(
          text::Fill(text::Tr("{1} is missing in {2}"), {kind.file_name, shown_dir}));
      continue;
    }
    try {
      ReadListText(path, [&](size_t, const ListLine& line) {
        const reminder::LineView kept = KeptBytes(line);
        for (uint8_t i = 0; i < kind.group_count; ++i) {
          const reminder::Group& group = kind.groups[i];
          const std::optional<reminder::Hit> hit =
              reminder::InWindow(reminder::ReadGroup(kept, group), today, group.window_days);
          if (!hit) continue;
          const std::string row = RowOf(kept, group, today, *hit);
          if (row.empty()) continue;
          reminders.rows += row;
          ++reminders.count;
        }
      });
    } catch (const text::Trouble& failure) {
      reminders.troubles.push_back(failure.what());
    }
  }
  return reminders;
}

int NotifyCommand(const std::string& dir_argument) {
  platform::HideOwnConsole();
  const std::string dir = dir_argument.empty() ? DefaultFolder() : dir_argument;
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
  if (!trouble) {
    SayError(text::Fill(text::Tr("{1}; the reminders are on standard output"), {outcome.why}));
  }
  platform::KeepOwnConsoleInSight();
  return trouble ? kTrouble : kNoNotificationService;
}

}  // namespace lists
