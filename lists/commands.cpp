/*
 * Runs the pripomen-list command line: Main sets the language, Run picks the command by its first
 * word, and a function for that command reads the remaining words into operands and options before
 * handing over to the code that does the work. Those functions return the exit status. Wrong usage
 * goes to Misused, and trouble travels as text::Trouble up to Main, except that Check deals with
 * unreadable files itself so that it can go on to the next list. Commands that write to standard
 * output call FinishOut before they return a status.
 */
#include "lists/commands.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "generated/version.h"
#include "lists/ahead.h"
#include "lists/check/advice_commands.h"
#include "lists/check/check.h"
#include "lists/default_folder.h"
#include "lists/edit.h"
#include "lists/export.h"
#include "lists/ics.h"
#include "lists/import.h"
#include "lists/notify.h"
#include "lists/options.h"
#include "lists/read/list_text.h"
#include "lists/reporter.h"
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
  // {1} and {2} become the two lists' paths under a translated DIR. {3} stands directly before the
  // --help line with no line break between, so the text of EditUsage has to bring its own line
  // end.
  const std::string usage = text::Tr(
      "Usage: pripomen-list COMMAND [ARGUMENT...]\n"
      "Checks, converts and edits the lists of pripomen: {1} (birthdays and name\n"
      "days) and {2} (the name-day calendar). Without DIR (or LIST), ~/.pripomen\n"
      "(on Windows pripomen in your profile) where it is there, else the current\n"
      "directory.\n"
      "\n"
      "  check [DIR|LIST]           what pripomen would miss or misread in DIR's lists (or in\n"
      "                             LIST alone), one finding a line: FILE:LINE: message\n"
      "  export [LIST]              LIST as UTF-8 text in its columns, on standard output\n"
      "  export --ics [--alarm DAYS] LIST\n"
      "                             LIST as an iCalendar file for a calendar: a yearly event for\n"
      "                             each birthday and name day, on standard output; --alarm:\n"
      "                             each with an alarm at 9:00 DAYS days before (0: on the day)\n"
      "  ahead [DIR] [--days N] [--from DD.MM.YYYY]\n"
      "                             the birthdays and name days of today and the next N days\n"
      "                             (30; at most 366), or of the day given and those after it,\n"
      "                             by date\n"
      "  setup [DIR] [--at-login] [--shell] [--remove]\n"
      "                             makes DIR (~/.pripomen; on Windows pripomen in your\n"
      "                             profile) with the name-day calendar and an empty list;\n"
      "                             --at-login runs notify on it when you log in to the\n"
      "                             desktop, --shell runs pripomen at a terminal log-in;\n"
      "                             --remove takes those hooks away (with --all-users, on\n"
      "                             Windows, every user's shortcut to this program)\n"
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
      "      --name-day NAME=DD.MM  for a name the calendar gives two days, or a nickname\n"
      "                             of two names (Míša: Michal or Michaela), that day\n"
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
  // With an error_code the test does not throw on a path that is missing or cannot be looked at;
  // the answer is then false and the path is treated as a list.
  std::error_code error;
  return std::filesystem::is_directory(std::filesystem::u8path(path), error);
}

// The list a DIR|LIST argument names: a directory stands for its vyroci.txt.
std::string ListPath(const std::string& argument) {
  // A path that is no directory comes back unchanged, whether it is there or not.
  return IsDirectory(argument) ? JoinPath(argument, kAnniversaryFileName) : argument;
}

// The list a DIR|LIST argument names for writing: as ListPath, but a path that is not there is a
// new list only when its name says it is a text file (LIST.txt); anything else is a folder the
// user meant to have, and a mistyped one must not become a file.
std::string ListToWrite(const std::string& argument) {
  const std::string path = ListPath(argument);
  // The path differs from the argument only when the argument is a directory, so a folder without
  // a vyroci.txt is accepted here and its list may be a new one.
  if (path != argument || platform::LookAt(path).kind != platform::FileKind::kMissing) return path;
  const std::string name = std::filesystem::u8path(path).filename().u8string();
  // More than four characters are asked for so that a bare ".txt" does not pass. The ending counts
  // in all small or all capital letters; "kin.Txt" is not taken for a text file.
  const bool text_file = name.size() > 4 && (name.compare(name.size() - 4, 4, ".txt") == 0 ||
                                             name.compare(name.size() - 4, 4, ".TXT") == 0);
  const std::filesystem::path parent = std::filesystem::u8path(path).parent_path();
  std::error_code error;
  // The advice to run setup is given when the folder above is there, or when the path has none and
  // so lies in the current directory: a missing "kin" is refused with it, while "kin.txt" is
  // returned. Where the folder above is missing as well, the path is returned as it is.
  if (!text_file && (parent.empty() || std::filesystem::is_directory(parent, error))) {
    throw text::Trouble(text::Fill(text::Tr("{1}: no such folder; {2} makes one"),
                                   {path, "pripomen-list setup " + PathWord(path)}));
  }
  return path;
}

// What writers of the list left: texts edits could not save, and files of writers killed
// while writing it; on standard error, as they are no findings about the list itself.
void TellLeftBehind(const std::string& path, Reporter& reporter) {
  // Told before the links are followed, so that these notes come even when a link cannot be
  // resolved.
  reporter.Notes(KeptTextNotes(path));
  std::string target;
  try {
    target = FollowLinks(path);
  } catch (const text::Trouble&) {
    return;  // CheckList tells of the link
  }
  // Leftovers are looked for beside the file the links lead to, but the note names the list as the
  // user gave it.
  for (const LeftoverFile& leftover : LeftoversOf(target)) {
    reporter.Note(text::Fill(
        text::Tr("{1} is left from a pripomen-list that was ended while writing {2} (process "
                 "{3}); the next write of the list removes it"),
        {leftover.path, path, std::to_string(leftover.maker)}));
  }
}

int Check(const std::vector<std::string>& words, Reporter& reporter) {
  const std::vector<std::string> args = ReadWords({{}, ""}, words).operands;
  if (args.size() > 1) Misused(text::Tr("check takes one directory or list"));
  std::vector<std::string> paths;
  const std::string folder = DefaultFolder();
  // With no argument or a directory both lists are checked, the anniversary list first; a list
  // named by itself is checked alone. Line order in this vector matters below, where the first
  // path is taken to be the anniversary list.
  if (args.empty()) {
    paths = {JoinPath(folder, kAnniversaryFileName), JoinPath(folder, kNameDayFileName)};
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
      // The lists of the default folder go through NeedList first; a directory or list the user
      // named goes straight to the check.
      if (args.empty()) {
        NeedList(folder, path == paths[0] ? kAnniversaryFileName : kNameDayFileName);
      }
      TellLeftBehind(path, reporter);
      CheckList(path, KindOfList(path), path, [&](const Finding& finding) {
        reporter.Tell(FindingNotice(path, finding));
        // A note tells, and leaves the status as it is.
        findings = findings || !finding.note;
      });
    } catch (const text::Trouble& failure) {
      // A trouble of another kind is not about this one list, so it is passed on and ends the
      // command.
      if (failure.kind() != text::Trouble::Kind::kFile) throw;
      // Flushed first, so that findings already told come out ahead of the failure.
      FlushOut();
      reporter.Fail(failure);
      trouble = true;
    }
  }
  FinishOut();
  // Trouble outranks findings: with one list unreadable and findings in the other, the status is
  // kTrouble.
  return trouble ? kTrouble : findings ? kFindings : kClean;
}

// The moment the calendar is made, in UTC, as iCalendar writes it.
std::string IcsStamp() {
  const platform::UtcTime now = platform::ReadUtcTime();
  char text[48];  // room for any uint16_t fields
  // 4 March 2027 at 05:06:07 gives "20270304T050607Z". The braces in unsigned{...} refuse a
  // narrowing conversion, so a field changed to a wider type would fail to compile instead of
  // disagreeing with %u.
  std::snprintf(text, sizeof text, "%04u%02u%02uT%02u%02u%02uZ", unsigned{now.date.year},
                unsigned{now.date.month}, unsigned{now.date.day}, unsigned{now.hour},
                unsigned{now.minute}, unsigned{now.second});
  return text;
}

// Streams the calendar to standard output while the list is read. Entries left out are told
// through the reporter but do not change the status, which is kClean when no trouble is thrown.
int ExportIcs(const std::string& path, std::optional<uint16_t> alarm_days, Reporter& reporter) {
  // Written as the list is read; what is left out is told as it comes.
  WriteIcsOfList(
      path, KindOfList(path), IcsStamp(), alarm_days, [](const std::string& bytes) { WriteOut(bytes); },
      [&](const text::Notice& notice) { reporter.Tell(notice); });
  FinishOut();
  return kClean;
}

int Export(const std::vector<std::string>& words, Reporter& reporter) {
  const Words read =
      ReadWords({{{"--ics", nullptr, false}, {"--alarm", nullptr, true}}, ""}, words);
  const std::vector<std::string>& args = read.operands;
  // --alarm DAYS: each event's alarm at 9:00 that many days before it.
  std::optional<uint16_t> alarm_days;
  // When --alarm is repeated the last value counts, but the earlier ones must be valid too.
  for (const std::string& value : read.Values("--alarm")) {
    // Digits alone, and three at most, keep std::stoul from throwing or overflowing. Anything
    // else, such as "", "-1" or "1000", becomes kMaxAlarmDays + 1 and is refused by the test
    // below; 0 could not serve as that mark, since it is a valid value meaning the day itself.
    const bool digits = !value.empty() && value.size() <= 3 &&
                        value.find_first_not_of("0123456789") == std::string::npos;
    const unsigned long days = digits ? std::stoul(value) : kMaxAlarmDays + 1;
    if (days > kMaxAlarmDays) {
      Misused(text::Fill(text::Tr("--alarm takes a number of days from 0 to {1}"),
                         {std::to_string(kMaxAlarmDays)}));
    }
    alarm_days = static_cast<uint16_t>(days);
  }
  if (read.Has("--ics")) {
    if (args.size() != 1) Misused(text::Tr("export --ics takes one list"));
    return ExportIcs(ListPath(args[0]), alarm_days, reporter);
  }
  // Reached only without --ics, where there are no events to put an alarm on.
  if (alarm_days) Misused(text::Tr("--alarm is an option of export --ics"));
  if (args.size() > 1) Misused(text::Tr("export takes one list"));
  // Without an argument the list comes from the default folder, and NeedList looks at it before it
  // is opened for reading.
  if (args.empty()) NeedList(DefaultFolder(), kAnniversaryFileName);
  const std::string path =
      args.empty() ? JoinPath(DefaultFolder(), kAnniversaryFileName) : ListPath(args[0]);
  // Streamed: a line at a time, whatever the list's length; what follows a Ctrl-Z is only
  // counted.
  std::string pending;
  size_t from_ctrl_z = 0;
  bool left_out = false;
  // The local name text does not hide the namespace: before "::" only namespaces, types and
  // templates are looked up, so text::Tr still works in the lambda and below.
  const ListText text = ReadListText(
      path,
      [&](size_t number, const ListLine& line) {
        // Only its start is held: the line is said and left out, never written cut.
        if (line.cut_length != 0) {
          // A line that is too long makes the status kFindings, since the output then lacks
          // something the list has.
          reporter.Note(LineTooLong(path, number, line.cut_length) + "; " +
                        text::Tr("it is left out"));
          left_out = true;
          return;
        }
        pending += ExportLine(line);
        // Written out at 64 KiB, so memory does not grow with the list; what is still pending at
        // the end is written after the reading.
        if (pending.size() >= 64 * 1024) {
          WriteText(pending);
          pending.clear();
        }
      },
      false, [&](std::string_view bytes) { from_ctrl_z += bytes.size(); });
  WriteText(pending);
  FinishOut();
  // A Ctrl-Z as the very last byte gives 1 - 1 = 0, and nothing is told. Testing ctrl_z first
  // keeps the unsigned count from going below zero when there is none.
  const size_t after_ctrl_z = text.ctrl_z ? from_ctrl_z - 1 : 0;  // the Ctrl-Z's own byte out
  if (after_ctrl_z > 0) {
    reporter.Note(
        text::Fill(text::TrN("{1}:{2}: a Ctrl-Z ends the list here; the {3} byte after it, which "
                             "pripomen never reads, is left out",
                             "{1}:{2}: a Ctrl-Z ends the list here; the {3} bytes after it, which "
                             "pripomen never reads, are left out",
                             after_ctrl_z),
                   {path, std::to_string(text.ctrl_z_line), std::to_string(after_ctrl_z)}));
  }
  // Bytes after a Ctrl-Z are only noted and leave the status clean, as pripomen never reads them.
  return left_out ? kFindings : kClean;
}

int Import(const std::vector<std::string>& words, Reporter& reporter) {
  // An option is given by its name, its short form or nullptr, and whether it takes a value.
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
  // The last --output counts, but each one passes through ListToWrite, so a mistyped folder in an
  // earlier one still ends the command. The same last-one rule holds for --calendar, while the
  // --name-day values are all kept.
  for (const std::string& output : read.Values("--output")) options.output = ListToWrite(output);
  options.replace = read.Has("--replace");
  for (const std::string& calendar : read.Values("--calendar")) options.calendar = calendar;
  options.name_days = read.Values("--name-day");
  return ImportCommand(options, reporter);
}

int Edit(const std::vector<std::string>& words, Reporter& reporter) {
  const std::vector<std::string> args = ReadWords({{}, ""}, words).operands;
  if (args.size() > 1) Misused(text::Tr("edit takes one directory or list"));
  // The default list is passed on without the ListToWrite check, which is meant for paths the user
  // typed.
  return EditCommand(
      args.empty() ? JoinPath(DefaultFolder(), kAnniversaryFileName) : ListToWrite(args[0]),
      reporter);
}

// ahead [DIR] [--days N] [--from DD.MM.YYYY]
int Ahead(const std::vector<std::string>& words, Reporter& reporter) {
  const std::string misfit =
      text::Tr("ahead takes one directory and the options --days and --from");
  const Words read =
      ReadWords({{{"--days", nullptr, true}, {"--from", nullptr, true}}, misfit}, words);
  if (read.operands.size() > 1) Misused(misfit);
  uint16_t days = 30;
  const platform::Date today = platform::ReadDate();
  // Today is the first day unless --from replaces it below.
  CalendarDay first{today.year, static_cast<uint8_t>(today.month), static_cast<uint8_t>(today.day)};
  // Options are taken in the order given, so a repeated one overrides the one before.
  for (const Words::Given& given : read.options) {
    const std::string& value = given.value;
    if (given.name == std::string("--days")) {
      const bool digits = !value.empty() && value.size() <= 3 &&
                          value.find_first_not_of("0123456789") == std::string::npos;
      // Here 0 marks a value that is not one to three digits, as it lies below the smallest number
      // allowed and is refused by the same test.
      const unsigned long count = digits ? std::stoul(value) : 0;
      if (count < 1 || count > kMaxDaysAhead) {
        Misused(text::Fill(text::Tr("--days takes a number of days from 1 to {1}"),
                           {std::to_string(kMaxDaysAhead)}));
      }
      days = static_cast<uint16_t>(count);
    } else if (const std::string wrong = CalendarDayTrouble(value, first); !wrong.empty()) {
      Misused(wrong);
    }
  }
  // A directory the user named is passed on at once; the default one must first get past NeedList
  // for both of its lists.
  if (!read.operands.empty()) return AheadCommand(read.operands[0], first, days, reporter);
  const std::string dir = DefaultFolder();
  for (const char* list : {kAnniversaryFileName, kNameDayFileName}) NeedList(dir, list);
  return AheadCommand(dir, first, days, reporter);
}

int Setup(const std::vector<std::string>& words, Reporter& reporter) {
  const std::string misfit =
      text::Tr("setup takes one directory and the options --at-login, --shell and --remove");
  const Words read = ReadWords(
      {{{"--at-login", nullptr, false},
        {"--shell", nullptr, false},
        {"--remove", nullptr, false},
        {"--all-users", nullptr, false}},
       misfit},
      words);
  // An empty word names no folder.
  if (read.operands.size() > 1 || (read.operands.size() == 1 && read.operands[0].empty())) {
    Misused(misfit);
  }
  SetupOptions options;
  // Without an operand dir keeps its default value, and SetupCommand gets no folder from here.
  if (!read.operands.empty()) options.dir = read.operands[0];
  options.at_login = read.Has("--at-login");
  options.shell = read.Has("--shell");
  options.remove = read.Has("--remove");
  options.all_users = read.Has("--all-users");
  // Contradicting options are refused before SetupCommand is called, so a misused command changes
  // nothing.
  if (options.remove && (options.at_login || options.shell)) {
    Misused(text::Tr("setup --remove takes every hook away; it takes no --at-login or --shell"));
  }
  if (options.all_users && !options.remove) Misused(text::Tr("setup --all-users goes with --remove"));
  return SetupCommand(options, reporter);
}

int Notify(const std::vector<std::string>& words, Reporter& reporter) {
  const std::string misfit = text::Tr("notify takes one directory");
  const std::vector<std::string> args = ReadWords({{}, misfit}, words).operands;
  // An empty word names no folder.
  if (args.size() > 1 || (args.size() == 1 && args[0].empty())) Misused(misfit);
  // The empty string tells NotifyCommand that no directory was given, which is why an empty word
  // from the user must be refused above: the two could not be told apart here.
  return NotifyCommand(args.empty() ? "" : args[0], reporter);
}

int Run(int argc, char** argv, Reporter& reporter) {
  // This test has to come first, as argv[1] is read next and argv + 2 must not pass argv + argc.
  // With exactly one word the two are equal and args is empty.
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
  if (command == "check") return Check(args, reporter);
  if (command == "export") return Export(args, reporter);
  if (command == "import") return Import(args, reporter);
  if (command == "edit") return Edit(args, reporter);
  if (command == "ahead") return Ahead(args, reporter);
  if (command == "setup") return Setup(args, reporter);
  if (command == "notify") return Notify(args, reporter);
  // No return follows, so Misused must not come back; the option checks in the commands count on
  // that too.
  Misused(text::Fill(text::Tr("no command {1}"), {command}));
}

}  // namespace

int Main(int argc, char** argv) {
  // Set before anything is translated, so that usage errors and failures come out in the user's
  // language as well.
  text::UseLanguage(platform::MessageLanguage());
  // Made outside the try block, so that the handlers below can still use it.
  Reporter reporter;
  try {
    return Run(argc, argv, reporter);
  } catch (const text::Trouble& failure) {
    // Output already produced goes out ahead of the message about the failure.
    FlushOut();
    reporter.Fail(failure);
    return kTrouble;
  } catch (const std::bad_alloc&) {
    // Out of memory has a call of its own, without a flush or a Trouble to pass on.
    reporter.OutOfMemory();
    return kTrouble;
  }
}

}  // namespace lists
