#include "lists/commands.h"

#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "generated/version.h"
#include "lists/ahead.h"
#include "lists/check/check.h"
#include "lists/check/system_texts.h"
#include "lists/default_folder.h"
#include "lists/edit.h"
#include "lists/export.h"
#include "lists/ics.h"
#include "lists/import.h"
#include "lists/notify.h"
#include "lists/read/list_text.h"
#include "lists/setup.h"
#include "lists/write/kept_texts.h"
#include "lists/write/leftovers.h"
#include "lists/write/output.h"
#include "lists/write/safe_write.h"
#include "platform/date.h"
#include "platform/ui_language.h"
#include "text/translate.h"
#include "text/trouble.h"

namespace lists {

namespace {

// The usage, its paths and its editor as the system names them.
std::string UsageText() {
  const std::string usage = text::Tr(
      "Usage: pripomen-list COMMAND [ARGUMENT...]\n"
      "Checks, converts and edits the lists of pripomen: {1} (birthdays and name\n"
      "days) and {2} (the name-day calendar). Without DIR (or LIST), ~/.pripomen\n"
      "(on Windows pripomen in your profile) where it is there, else the current\n"
      "directory.\n"
      "\n"
      "  check [DIR|LIST]           what pripomen would miss or misread in DIR's lists (or in\n"
      "                             LIST alone), one finding a line: FILE:LINE: message\n"
      "  export [LIST]              LIST as UTF-8 text with LF line ends, on standard output\n"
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
      "  import [-o LIST] [--calendar FILE] [--name-day NAME=DD.MM] [FILE...]\n"
      "                             UTF-8 text in the list's columns or written the natural\n"
      "                             way (\"Jan Novák 25.12.1987 24.06.\"), a spreadsheet saved\n"
      "                             as CSV or TSV with a header row, or vCard (an address\n"
      "                             book's contacts with a birthday), made into a list; on\n"
      "                             standard output, or written safely to LIST. Without FILE,\n"
      "                             standard input. Names are written in Kamenický's nearest\n"
      "                             letters and cut to what pripomen shows, and told.\n"
      "      -o LIST                write LIST (a directory: its vyroci.txt); the old list is\n"
      "                             kept as LIST~\n"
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
  return text::Fill(usage, {JoinPath(text::Tr("DIR"), "vyroci.txt"),
                            JoinPath(text::Tr("DIR"), "svatky.txt"), EditUsage()});
}

constexpr const char* kAnniversaryList = "vyroci.txt";
constexpr const char* kNameDayList = "svatky.txt";

int Usage(const std::string& complaint) {
  SayError(complaint);
  WriteError(text::Tr("Try \"pripomen-list --help\".\n"));
  return kTrouble;
}

bool IsDirectory(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(std::filesystem::u8path(path), error);
}

// The list a DIR|LIST argument names: a directory stands for its vyroci.txt.
std::string ListPath(const std::string& argument) {
  return IsDirectory(argument) ? JoinPath(argument, kAnniversaryList) : argument;
}

// The arguments with a "--" before them dropped: it ends the options, and a list named "-x.txt"
// may follow it.
std::vector<std::string> Operands(const std::vector<std::string>& args) {
  if (!args.empty() && args[0] == "--") return {args.begin() + 1, args.end()};
  return args;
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

int Check(const std::vector<std::string>& all_args) {
  const std::vector<std::string> args = Operands(all_args);
  if (args.size() > 1) return Usage(text::Tr("check takes one directory or list"));
  std::vector<std::string> paths;
  const std::string folder = DefaultFolder();
  if (args.empty()) {
    paths = {JoinPath(folder, kAnniversaryList), JoinPath(folder, kNameDayList)};
  } else if (IsDirectory(args[0])) {
    paths = {JoinPath(args[0], kAnniversaryList), JoinPath(args[0], kNameDayList)};
  } else {
    paths = {args[0]};
  }
  bool trouble = false;
  bool findings = false;
  for (const std::string& path : paths) {
    // A list that cannot be read is told and the next one checked; a failing standard output
    // ends the command (Main tells it once): nothing more would arrive anyway.
    struct OutputFailed {
      std::exception_ptr trouble;
    };
    try {
      if (args.empty()) NeedList(folder, path == paths[0] ? kAnniversaryList : kNameDayList);
      SayLeftBehind(path);
      CheckList(path, KindOfList(path), path, [&](const Finding& finding) {
        try {
          WriteText(FormatFinding(path, finding) + "\n");
        } catch (const text::Trouble&) {
          throw OutputFailed{std::current_exception()};
        }
        findings = true;
      });
    } catch (const OutputFailed& failed) {
      std::rethrow_exception(failed.trouble);
    } catch (const text::Trouble& failure) {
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
  const std::time_t now = std::time(nullptr);
  char text[32] = "19700101T000000Z";
  if (const std::tm* utc = std::gmtime(&now))
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", utc);
  return text;
}

int ExportIcs(const std::string& path) {
  const bool name_days = KindOfList(path) == ListKind::kNameDays;
  const IcsResult result =
      IcsOfList(path, name_days ? reminder::kNameDayList : reminder::kAnniversaryList, IcsStamp());
  WriteOut(result.calendar);
  FinishOut();
  for (const std::string& why : result.left_out) SayError(path + ":" + why);
  return kClean;
}

int Export(const std::vector<std::string>& all_args) {
  if (!all_args.empty() && all_args[0] == "--ics") {
    const std::vector<std::string> rest = Operands({all_args.begin() + 1, all_args.end()});
    if (rest.size() != 1) return Usage(text::Tr("export --ics takes one list"));
    return ExportIcs(ListPath(rest[0]));
  }
  const std::vector<std::string> args = Operands(all_args);
  if (args.size() > 1) return Usage(text::Tr("export takes one list"));
  if (args.empty()) NeedList(DefaultFolder(), kAnniversaryList);
  const std::string path =
      args.empty() ? JoinPath(DefaultFolder(), kAnniversaryList) : ListPath(args[0]);
  // Streamed: a line at a time, whatever the list's length; what follows a Ctrl-Z is only
  // counted.
  std::string pending;
  size_t from_ctrl_z = 0;
  const ListText text = ReadListText(
      path,
      [&](size_t, const ListLine& line) {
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
  return kClean;
}

int Import(const std::vector<std::string>& args) {
  ImportOptions options;
  bool options_end = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](const char* option) -> std::string {
      if (i + 1 == args.size())
        throw text::Trouble(text::Fill(text::Tr("{1} needs a value"), {option}));
      return args[++i];
    };
    if (options_end || arg == "-" || arg.empty() || arg[0] != '-') {
      options.files.push_back(arg);
    } else if (arg == "--") {
      options_end = true;
    } else if (arg == "-o" || arg == "--output") {
      options.output = ListPath(value("-o"));
    } else if (arg.rfind("--output=", 0) == 0) {
      options.output = ListPath(arg.substr(9));
    } else if (arg.rfind("-o", 0) == 0) {
      options.output = ListPath(arg.substr(2));
    } else if (arg == "--cut") {
      // Names are always cut to what shows now; the option stays for the commands people keep.
    } else if (arg == "--name-day") {
      options.name_days.push_back(value("--name-day"));
    } else if (arg.rfind("--name-day=", 0) == 0) {
      options.name_days.push_back(arg.substr(11));
    } else if (arg == "--calendar") {
      options.calendar = value("--calendar");
    } else if (arg.rfind("--calendar=", 0) == 0) {
      options.calendar = arg.substr(11);
    } else {
      return Usage(text::Fill(text::Tr("import has no option {1}"), {arg}));
    }
  }
  return ImportCommand(options);
}

int Edit(const std::vector<std::string>& all_args) {
  const std::vector<std::string> args = Operands(all_args);
  if (args.size() > 1) return Usage(text::Tr("edit takes one directory or list"));
  return EditCommand(args.empty() ? JoinPath(DefaultFolder(), kAnniversaryList)
                                  : ListPath(args[0]));
}

// ahead [DIR] [--days N] [--from DD.MM.YYYY]
int Ahead(const std::vector<std::string>& args) {
  std::string dir;
  bool have_dir = false;
  uint16_t days = 30;
  const platform::Date today = platform::ReadDate();
  CalendarDay first{today.year, static_cast<uint8_t>(today.month), static_cast<uint8_t>(today.day)};
  bool operands = false;  // after "--", every word is the directory
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!operands && arg == "--") {
      operands = true;
    } else if (!operands && (arg == "--days" || arg == "--from")) {
      if (i + 1 == args.size()) return Usage(text::Fill(text::Tr("{1} needs a value"), {arg}));
      const std::string& value = args[++i];
      if (arg == "--days") {
        const bool digits = !value.empty() && value.size() <= 3 &&
                            value.find_first_not_of("0123456789") == std::string::npos;
        const unsigned long count = digits ? std::stoul(value) : 0;
        if (count < 1 || count > kMaxDaysAhead) {
          return Usage(text::Fill(text::Tr("--days takes a number of days from 1 to {1}"),
                                  {std::to_string(kMaxDaysAhead)}));
        }
        days = static_cast<uint16_t>(count);
      } else if (!ParseCalendarDay(value, first)) {
        return Usage(text::Tr("--from takes a day as DD.MM.YYYY"));
      }
    } else if (!have_dir && (operands || arg.empty() || arg[0] != '-')) {
      dir = arg;
      have_dir = true;
    } else {
      return Usage(text::Tr("ahead takes one directory and the options --days and --from"));
    }
  }
  if (!have_dir) {
    dir = DefaultFolder();
    for (const char* list : {kAnniversaryList, kNameDayList}) NeedList(dir, list);
  }
  return AheadCommand(dir, first, days);
}

int Setup(const std::vector<std::string>& args) {
  SetupOptions options;
  bool have_dir = false;
  bool operands = false;  // after "--", every word is the directory
  for (const std::string& arg : args) {
    if (!operands && arg == "--") {
      operands = true;
    } else if (!operands && arg == "--at-login") {
      options.at_login = true;
    } else if (!operands && arg == "--shell") {
      options.shell = true;
    } else if (!operands && arg == "--remove") {
      options.remove = true;
    } else if (!have_dir && !arg.empty() && (operands || arg[0] != '-')) {
      options.dir = arg;
      have_dir = true;
    } else {
      return Usage(
          text::Tr("setup takes one directory and the options --at-login, --shell and --remove"));
    }
  }
  if (options.remove && (options.at_login || options.shell)) {
    return Usage(
        text::Tr("setup --remove takes every hook away; it takes no --at-login or --shell"));
  }
  return SetupCommand(options);
}

int Notify(const std::vector<std::string>& all_args) {
  const std::vector<std::string> args = Operands(all_args);
  // A word that starts with "-" is an option, which notify has none of, unless "--" came first.
  const bool option =
      args.size() == all_args.size() && !args.empty() && (args[0].empty() || args[0][0] == '-');
  if (args.size() > 1 || option) return Usage(text::Tr("notify takes one directory"));
  return NotifyCommand(args.empty() ? "" : args[0]);
}

int Run(int argc, char** argv) {
  if (argc < 2) return Usage(text::Tr("no command given"));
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
  return Usage(text::Fill(text::Tr("no command {1}"), {command}));
}

}  // namespace

int Main(int argc, char** argv) {
  text::UseLanguage(platform::MessageLanguage());
  try {
    return Run(argc, argv);
  } catch (const text::Trouble& failure) {
    FlushOut();
    SayError(failure.what());
    return kTrouble;
  } catch (const std::bad_alloc&) {
    SayError(text::Tr("out of memory"));
    return kTrouble;
  }
}

}  // namespace lists
