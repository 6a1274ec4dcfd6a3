#include "lists/notify.h"

#include <cstdint>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>

#include "lists/commands.h"
#include "lists/default_folder.h"
#include "lists/read/list_text.h"
#include "lists/reminder_lines.h"
#include "lists/reporter.h"
#include "lists/write/output.h"
#include "platform/date.h"
#include "platform/notification.h"
#include "platform/system_texts.h"
#include "platform/user_paths.h"
#include "reminder/date_window.h"
#include "reminder/list_format.h"
#include "reminder/reminder_words.h"
#include "text/shell_words.h"
#include "text/translate.h"
#include "text/trouble.h"
#include "text/unicode.h"

namespace lists {

namespace {

// The row the run writes for a hit told of kept, UTF-8, ended by an LF. Laid out as on its screen: the name area less its
// trailing blanks, then the phrase from its column on over whatever of a long name reaches it,
// then the subject from its column on. The tool keeps clear of the run's own screen and its
// fatal I/O check, so the row is laid out here, glyph by glyph.
std::string RowOf(reminder::LineView kept, const Told& told) {
  std::string subject;
  if (told.subject == reminder::Subject::kBirthday) {
    subject = told.age == 0 ? std::string(reminder::kBirthdayWord)
                            : std::to_string(told.age) + reminder::kAgeMark + reminder::kBirthdayWord;
  } else {
    subject = reminder::kNameDayWord;
  }
  const size_t length = reminder::LineName(reminder::Text(kept)).size();
  std::string row;
  size_t column = 1;
  for (size_t i = 0; i < length && column < reminder::kPhraseColumn; ++i, ++column) {
    row += text::ScreenText(std::string_view(reinterpret_cast<const char*>(kept.bytes) + i, 1));
  }
  row.append(reminder::kPhraseColumn - column, ' ');
  const std::string phrase =
      std::string(reminder::kHasWord) + " " + reminder::WhenWords(told.offset).bytes;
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

// The folder as a word of the command that lists all: "~/.pripomen" where a shell takes it so.
std::string FolderWord(const std::string& dir) {
  const std::string shown = Shown(dir);
  if (shown.compare(0, 2, "~/") == 0 && text::ShWord(shown.substr(2)) == shown.substr(2)) {
    return shown;
  }
  return platform::PathWord(dir);
}

}  // namespace

void RemindersOf(const std::string& dir, const std::string& shown_dir, Reminders& reminders) {
  // Read once, so a run past midnight sees one today for both lists, as pripomen's does.
  const platform::Date date = platform::ReadDate();
  const reminder::Today today{date.year, date.month, date.day};
  std::string troubles[std::size(reminder::kLists)];
  // The calendar first: its few names are held, and each person's name day is looked up among
  // them as the person comes.
  for (size_t k = std::size(reminder::kLists); k-- > 0;) {
    const reminder::ListKind& kind = reminder::kLists[k];
    const std::string path = JoinPath(dir, kind.file_name);
    std::error_code error;
    if (std::filesystem::symlink_status(std::filesystem::u8path(path), error).type() ==
        std::filesystem::file_type::not_found) {
      troubles[k] = text::Fill(text::Tr("{1} is missing in {2}"), {kind.file_name, shown_dir});
      continue;
    }
    try {
      ReadListText(
          path,
          [&](size_t, const ListLine& line) {
            const reminder::LineView kept = KeptBytes(line);
            for (uint8_t i = 0; i < kind.group_count; ++i) {
              const reminder::Group& group = kind.groups[i];
              const std::optional<reminder::Hit> hit =
                  reminder::InWindow(reminder::ReadGroup(kept, group), today, group.window_days);
              if (!hit) continue;
              if (group.subject == reminder::Subject::kNone) continue;  // it writes nothing
              Told told;
              told.name = text::ScreenText(reminder::LineName(reminder::Text(kept)));
              told.offset = hit->DayOffset;
              told.subject = group.subject;
              // The age comes from the birth date's year, whichever group hit.
              if (group.subject == reminder::Subject::kBirthday) {
                told.age = reminder::AgeOnHit(
                    reminder::ReadBirthYear(kept, reminder::kBirthDate), today, *hit);
              }
              told.calendar = kind.number == reminder::kNameDayList.number;
              reminders.rows[k].Write(RowOf(kept, told));
              if (told.calendar) {
                reminders.shown.AddCalendarName(told);
              } else {
                reminders.shown.AddPerson(told);
              }
              ++reminders.count;
            }
          },
          false);
    } catch (const text::Trouble& failure) {
      troubles[k] = failure.what();
    }
  }
  for (const std::string& trouble : troubles) {
    if (!trouble.empty()) reminders.troubles.push_back(trouble);
  }
}

int NotifyCommand(const std::string& dir_argument, Reporter& reporter) {
  platform::HideOwnConsole();
  const std::string dir = dir_argument.empty() ? DefaultFolder() : dir_argument;
  // Where a click opens every line, the people are held as far as a window of them goes.
  const platform::NotificationRoomHere here = platform::RoomOfNotification();
  Reminders reminders;
  if (here.opens_all) reminders.shown = NotificationReminders(NotificationReminders::kHeldNames);
  RemindersOf(dir, Shown(dir), reminders);
  const bool trouble = !reminders.troubles.empty();
  if (reminders.count == 0 && !trouble) return kClean;
  const std::string ahead = "pripomen-list ahead " + FolderWord(dir) + " --days 7";
  NotificationText shown =
      NotificationOf(reminders.shown, ahead, {kNotificationLines, here.characters, here.opens_all});
  // Every line held, for a notification that opens them all when clicked.
  std::string every_line =
      here.opens_all ? NotificationOf(reminders.shown, ahead, {SIZE_MAX, 0, false}).body : "";
  if (trouble) {
    std::string troubles;
    for (size_t i = 1; i < reminders.troubles.size(); ++i) troubles += reminders.troubles[i] + "\n";
    shown.summary = "pripomen: " + reminders.troubles.front();
    shown.body = troubles + shown.body;
    shown.markup = Escaped(troubles) + shown.markup;
    if (here.opens_all) every_line = shown.summary + "\n" + troubles + every_line;
    for (std::string* text : {&shown.body, &shown.markup, &every_line}) {
      while (!text->empty() && text->back() == '\n') text->pop_back();
    }
  }
  const platform::NotificationOutcome outcome =
      platform::ShowNotification(shown.summary, shown.body, shown.markup, every_line);
  if (outcome.shown) return trouble ? kTrouble : kClean;
  // Where nothing can be shown on the desktop, the reminders still reach the user who looks.
  reporter.Notes(reminders.troubles);
  for (const Spool& rows : reminders.rows) {
    // Whole rows at a time: a console takes no character in two writes.
    std::string pending;
    rows.Read([&](std::string_view piece) {
      pending.append(piece);
      const size_t end = pending.rfind('\n') + 1;
      WriteText(std::string_view(pending).substr(0, end));
      pending.erase(0, end);
      return true;
    });
    WriteText(pending);
  }
  FinishOut();
  if (!trouble) {
    reporter.Note(text::Fill(text::Tr("{1}; the reminders are on standard output"), {outcome.why}));
  }
  platform::KeepOwnConsoleInSight();
  return trouble ? kTrouble : kNoNotificationService;
}

}  // namespace lists
