#include "lists/commands.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "generated/version.h"
#include "lists/ahead.h"
#include "lists/check/advice_commands.h"
#include "lists/check/check.h"
#include "lists/edit.h"
#include "lists/export.h"
#include "lists/ics.h"
#include "lists/import.h"
#include "lists/notify.h"
#include "lists/options.h"
#include "lists/read/list_text.h"
#include "lists/setup.h"
#include "lists/write/kept_texts.h"
#include "lists/write/leftovers.h"
#include "lists/write/output.h"
#include "lists/write/safe_write.h"
#include "platform/date.h"
#include "platform/file_replace.h"
#include "platform/ui_language.h"
#include "reminder/list_format.h"
#include "text/translate.h"
#include "text/trouble.h"

namespace lists {

namespace {

using reminder::kAnniversaryFileName;
using reminder::kNameDayFileName;

// The usage, its paths and its editor as the system names them.
std::string UsageText() {
  const std::string usage = text::Tr(
      "Usage: pripomen-list COMMAND [ARGUMENT...]\n"
      "Checks, converts and edits the lists of pripomen: {1} (birthdays and name\n"
      "days) and {2} (the name-day calendar). Without DIR, the current directory.\n"
      "\n"
      "  check [DIR|LIST]           what pripomen would miss or misread in DIR's lists (or in\n"
      "                             LIST alone), one finding a line: FILE:LINE: message\n"
      "  export LIST                LIST as UTF-8 text with LF line ends, on standard output\n"
      "  export --ics LIST          LIST as an iCalendar file for a calendar: a yearly event for\n"
      "                             each birthday and name day, on standard output\n"
      "  ahead [DIR] [--days N] [--from DD.MM.YYYY]\n"
      "                             the birthdays and name days of the next N days (30; at most\n"
      "                             366) from today, or from the day given, by date\n"
      "  setup [DIR] [--at-login] [--shell] [--remove]\n"
      "                             makes DIR (~/.pripomen; on Windows pripomen in your\n"
      "                             profile) with the name-day calendar and an empty list;\n"
      "                             --at-login runs notify on it when you log in to the\n"
      "                             desktop, --shell runs pripomen at a terminal log-in;\n"
      "                             --remove takes those hooks away\n"
      "  notify [DIR]               the reminders pripomen would show, as a notification on the\n"
      "                             desktop (status 3: none could be shown; they are on\n"
      "                             standard output)\n"
      "  import [-o LIST [--replace]] [--calendar FILE] [--name-day NAME=DD.MM] [FILE...]\n"
      "                             UTF-8 text in the list's columns or written the natural\n"
      "                             way (\"Jan Novák 25.12.1987 24.06.\"), a spreadsheet saved\n"
      "                             as CSV or TSV with a header row, or vCard (an address\n"
      "                             book's contacts with a birthday), made into a list; on\n"
      "                             standard output, or written safely to LIST. Without FILE,\n"
      "                             standard input. Names are written in Kamenický's nearest\n"
      "                             letters and cut to what pripomen shows, and told.\n"
      "      -o LIST                add the people to LIST (a directory: its vyroci.txt),\n"
      "                             after every line it has, those already in it left out;\n"
      "                             the old list is kept as LIST~\n"
      "      --replace              with -o: make LIST of the inputs alone\n"
      "      --calendar FILE        name days from FILE (svatky.txt's format) instead of the\n"
      "                             Czech calendar built in\n"
      "      --name-day NAME=DD.MM  for a name the calendar gives two days, that one\n"
      "{3}"
      "  --help                     this text\n"
      "  --version                  the version\n"
      "\n"
      "Exit status: 0 done and nothing to report, 1 findings (check) or input refused\n"
      "(import, edit: nothing written), 2 trouble (a file that cannot be read or written),\n"
      "3 no notification service to show notify's reminders (they are on standard output).\n");
  return text::Fill(usage, {JoinPath(text::Tr("DIR"), kAnniversaryFileName),
                            JoinPath(text::Tr("DIR"), kNameDayFileName), EditUsage()});
}

bool IsDirectory(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(std::filesystem::u8path(path), error);
}

// The list a DIR|LIST argument names: a directory stands for its vyroci.txt.
std::string ListPath(const std::string& argument) {
  return IsDirectory(argument) ? JoinPath(argument, kAnniversaryFileName) : argument;
}

// The list a DIR|LIST argument names for writing: as ListPath, but a path that is not there is a
// new list only when its name says it is a text file (LIST.txt); anything else is a folder the
// user meant to have, and a mistyped one must not become a file.
std::string ListToWrite(const std::string& argument) {
  const std::string path = ListPath(argument);
  if (path != argument || platform::LookAt(path).kind != platform::FileKind::kMissing) return path;
  const std::string name = std::filesystem::u8path(path).filename().u8string();
  const bool text_file =
      name.size() > 4 && (name.compare(name.size() - 4, 4, ".txt") == 0 ||
                          name.compare(name.size() - 4, 4, ".TXT") == 0);
  const std::filesystem::path parent = std::filesystem::u8path(path).parent_path();
  std::error_code error;
  if (!text_file && (parent.empty() || std::filesystem::is_directory(parent, error))) {
    throw text::Trouble(text::Fill(text::Tr("{1}: no such folder; {2} makes one"),
                                   {path, "pripomen-list setup " + PathWord(path)}));
  }
  return path;
}

// What writers of the list left: texts edits could not save, and files of writers killed
// while writing it; on standard error, as they are no findings about the list itself.
void SayLeftBehind(const std::string& path) {
  for (const std::string& note : KeptTextNotes(path)) SayError(note);
  std::string target;
  try {
    target = FollowLinks(path);
  } catch (const text::Trouble&) {
    return;  // CheckList tells of the link
  }
  for (const LeftoverFile& leftover : LeftoversOf(target)) {
    SayError(text::Fill(
        text::Tr("{1} is left from a pripomen-list that was ended while writing {2} (process "
                 "{3}); the next write of the list removes it"),
        {leftover.path, path, std::to_string(leftover.maker)}));
  }
}

int Check(const std::vector<std::string>& words) {
  const std::vector<std::string> args = ReadWords({{}, ""}, words).operands;
  if (args.size() > 1) Misused(text::Tr("check takes one directory or list"));
  std::vector<std::string> paths;
  if (args.empty()) {
    paths = {kAnniversaryFileName, kNameDayFileName};
  } else if (IsDirectory(args[0])) {
    paths = {JoinPath(args[0], kAnniversaryFileName), JoinPath(args[0], kNameDayFileName)};
  } else {
    paths = {args[0]};
  }
  bool trouble = false;
  bool findings = false;
  for (const std::string& path : paths) {
    // A list that cannot be read is told and the next one checked; a failing standard output
    // ends the command (Main tells it once): nothing more would arrive anyway.
    try {
      SayLeftBehind(path);
      CheckList(path, KindOfList(path), path, [&](const Finding& finding) {
        WriteText(FormatFinding(path, finding) + "\n");
        findings = true;
      });
    } catch (const text::Trouble& failure) {
      if (failure.kind() != text::Trouble::Kind::kFile) throw;
      FlushOut();
      SayError(failure.what());
      trouble = true;
    }
  }
  FinishOut();
  return trouble ? kTrouble : findings ? kFindings : kClean;
}

// The moment the calendar is made, in UTC, as iCalendar writes it.
std::string IcsStamp() {
  const platform::UtcTime now = platform::ReadUtcTime();
  char text[48];  // room for any uint16_t fields
  std::snprintf(text, sizeof text, "%04u%02u%02uT%02u%02u%02uZ", unsigned{now.date.year},
                unsigned{now.date.month}, unsigned{now.date.day}, unsigned{now.hour},
                unsigned{now.minute}, unsigned{now.second});
  return text;
}

int ExportIcs(const std::string& path) {
  const IcsResult result = IcsOfList(path, KindOfList(path), IcsStamp());
  WriteOut(result.calendar);
  FinishOut();
  for (const std::string& why : result.left_out) SayError(path + ":" + why);
  return kClean;
}

int Export(const std::vector<std::string>& words) {
  const Words read = ReadWords({{{"--ics", nullptr, false}}, ""}, words);
  const std::vector<std::string>& args = read.operands;
  if (read.Has("--ics")) {
    if (args.size() != 1) Misused(text::Tr("export --ics takes one list"));
    return ExportIcs(ListPath(args[0]));
  }
  if (args.size() != 1) Misused(text::Tr("export takes one list"));
  const std::string path = ListPath(args[0]);
  // Streamed: a line at a time, whatever the list's length; what follows a Ctrl-Z is only
  // counted.
  std::string pending;
  size_t from_ctrl_z = 0;
  bool left_out = false;
  const ListText text = ReadListText(
      path,
      [&](size_t number, const ListLine& line) {
        // Only its start is held: the line is said and left out, never written cut.
        if (line.cut_length != 0) {
          SayError(LineTooLong(path, number, line.cut_length) + "; " +
                   text::Tr("it is left out"));
          left_out = true;
          return;
        }
        pending += ExportLine(line);
        if (pending.size() >= 64 * 1024) {
          WriteOut(pending);
          pending.clear();
        }
      },
      false, [&](std::string_view bytes) { from_ctrl_z += bytes.size(); });
  WriteOut(pending);
  FinishOut();
  const size_t after_ctrl_z = text.ctrl_z ? from_ctrl_z - 1 : 0;  // the Ctrl-Z's own byte out
  if (after_ctrl_z > 0) {
    SayError(
        text::Fill(text::TrN("{1}:{2}: a Ctrl-Z ends the list here; the {3} byte after it, which "
                             "pripomen never reads, is left out",
                             "{1}:{2}: a Ctrl-Z ends the list here; the {3} bytes after it, which "
                             "pripomen never reads, are left out",
                             after_ctrl_z),
                   {path, std::to_string(text.ctrl_z_line), std::to_string(after_ctrl_z)}));
  }
  return left_out ? kFindings : kClean;
}

int Import(const std::vector<std::string>& words) {
  const Words read = ReadWords({{{"--output", "-o", true},
                                 // Names are always cut to what shows now; the option stays for
                                 // the commands people keep.
                                 {"--cut", nullptr, false},
                                 {"--replace", nullptr, false},
                                 {"--name-day", nullptr, true},
                                 {"--calendar", nullptr, true}},
                                text::Tr("import has no option {1}")},
                               words);
  ImportOptions options;
  options.files = read.operands;
  for (const std::string& output : read.Values("--output")) options.output = ListToWrite(output);
  options.replace = read.Has("--replace");
  for (const std::string& calendar : read.Values("--calendar")) options.calendar = calendar;
  options.name_days = read.Values("--name-day");
  return ImportCommand(options);
}

int Edit(const std::vector<std::string>& words) {
  const std::vector<std::string> args = ReadWords({{}, ""}, words).operands;
  if (args.size() > 1) Misused(text::Tr("edit takes one directory or list"));
  return EditCommand(args.empty() ? std::string(kAnniversaryFileName) : ListToWrite(args[0]));
}

// ahead [DIR] [--days N] [--from DD.MM.YYYY]
int Ahead(const std::vector<std::string>& words) {
  const std::string misfit =
      text::Tr("ahead takes one directory and the options --days and --from");
  const Words read =
      ReadWords({{{"--days", nullptr, true}, {"--from", nullptr, true}}, misfit}, words);
  if (read.operands.size() > 1) Misused(misfit);
  uint16_t days = 30;
  const platform::Date today = platform::ReadDate();
  CalendarDay first{today.year, static_cast<uint8_t>(today.month), static_cast<uint8_t>(today.day)};
  for (const Words::Given& given : read.options) {
    const std::string& value = given.value;
    if (given.name == std::string("--days")) {
      const bool digits = !value.empty() && value.size() <= 3 &&
                          value.find_first_not_of("0123456789") == std::string::npos;
      const unsigned long count = digits ? std::stoul(value) : 0;
      if (count < 1 || count > kMaxDaysAhead) {
        Misused(text::Fill(text::Tr("--days takes a number of days from 1 to {1}"),
                           {std::to_string(kMaxDaysAhead)}));
      }
      days = static_cast<uint16_t>(count);
    } else if (!ParseCalendarDay(value, first)) {
      Misused(text::Tr("--from takes a day as DD.MM.YYYY"));
    }
  }
  return AheadCommand(read.operands.empty() ? "" : read.operands[0], first, days);
}

int Setup(const std::vector<std::string>& words) {
  const std::string misfit =
      text::Tr("setup takes one directory and the options --at-login, --shell and --remove");
  const Words read = ReadWords(
      {{{"--at-login", nullptr, false}, {"--shell", nullptr, false}, {"--remove", nullptr, false}},
       misfit},
      words);
  // An empty word names no folder.
  if (read.operands.size() > 1 || (read.operands.size() == 1 && read.operands[0].empty())) {
    Misused(misfit);
  }
  SetupOptions options;
  if (!read.operands.empty()) options.dir = read.operands[0];
  options.at_login = read.Has("--at-login");
  options.shell = read.Has("--shell");
  options.remove = read.Has("--remove");
  if (options.remove && (options.at_login || options.shell)) {
    Misused(text::Tr("setup --remove takes every hook away; it takes no --at-login or --shell"));
  }
  return SetupCommand(options);
}

int Notify(const std::vector<std::string>& words) {
  const std::string misfit = text::Tr("notify takes one directory");
  const std::vector<std::string> args = ReadWords({{}, misfit}, words).operands;
  // An empty word names no folder.
  if (args.size() > 1 || (args.size() == 1 && args[0].empty())) Misused(misfit);
  return NotifyCommand(args.empty() ? "" : args[0]);
}

int Run(int argc, char** argv) {
  if (argc < 2) Misused(text::Tr("no command given"));
  const std::string command = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "--help" || command == "-h" || command == "help") {
    WriteText(UsageText());
    FinishOut();
    return kClean;
  }
  if (command == "--version") {
    WriteText("pripomen-list " PRIPOMEN_VERSION "\n");
    FinishOut();
    return kClean;
  }
  if (command == "check") return Check(args);
  if (command == "export") return Export(args);
  if (command == "import") return Import(args);
  if (command == "edit") return Edit(args);
  if (command == "ahead") return Ahead(args);
  if (command == "setup") return Setup(args);
  if (command == "notify") return Notify(args);
  Misused(text::Fill(text::Tr("no command {1}"), {command}));
}

}  // namespace

int Main(int argc, char** argv) {
  text::UseLanguage(platform::MessageLanguage());
  try {
    return Run(argc, argv);
  } catch (const text::Trouble& failure) {
    FlushOut();
    SayError(failure.what());
    if (failure.kind() == text::Trouble::Kind::kUsage)
      WriteError(text::Tr("Try 'pripomen-list --help'.\n"));
    return kTrouble;
  } catch (const std::bad_alloc&) {
    SayError(text::Tr("out of memory"));
    return kTrouble;
  }
}

}  // namespace lists
