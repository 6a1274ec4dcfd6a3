#include "lists/setup.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "generated/embedded/ShippedCalendarBytes.h"
#include "lists/check/check.h"
#include "lists/commands.h"
#include "lists/reporter.h"
#include "lists/write/output.h"
#include "lists/write/private_folder.h"
#include "lists/write/safe_write.h"
#include "platform/autostart.h"
#include "platform/private_dir.h"
#include "platform/user_paths.h"
#include "reminder/list_format.h"
#include "text/translate.h"
#include "text/trouble.h"

namespace lists {

namespace {

namespace fs = std::filesystem;

// Ends every line setup puts in a profile: how it is found again, and what it is for.
constexpr char kProfileMark[] = " # pripomen at log-in; pripomen-list setup --remove takes it away";

// The link itself is looked at, not what it leads to, so a dangling link exists and is not written
// through. A status that cannot be read is not not_found either: in doubt the name counts as
// taken.
bool Exists(const std::string& path) {
  std::error_code error;
  return fs::symlink_status(fs::u8path(path), error).type() != fs::file_type::not_found;
}

// The result is tidied as text only, without looking at links: "/home/a/../b" becomes "/home/b".
// If the current folder cannot be had, path comes back as it was given.
std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(fs::u8path(path), error);
  return error ? path : absolute.lexically_normal().u8string();
}

void MakeFolder(const std::string& dir, Reporter& reporter) {
  std::error_code error;
  if (fs::is_directory(fs::u8path(dir), error)) {
    reporter.Done(text::Fill(text::Tr("kept {1}"), {dir}));
    return;
  }
  if (Exists(dir)) throw text::Trouble("", dir, std::make_error_code(std::errc::not_a_directory));
  if (!fs::create_directories(fs::u8path(dir), error) && error) {
    throw text::Trouble(text::Tr("cannot make the folder"), dir, error);
  }
  // The lists say who was born when: for the user's eyes only.
  fs::permissions(fs::u8path(dir), fs::perms::owner_all, fs::perm_options::replace, error);
  if (error) throw text::Trouble(text::Tr("cannot keep others out of"), dir, error);
  reporter.Done(text::Fill(text::Tr("made {1}"), {dir}));
}

// The installed name-day calendar, "" when there is none.
std::string InstalledCalendar() {
  // The order of the candidates decides: the first that is a regular file is taken.
  for (const std::string& candidate : platform::InstalledCalendars()) {
    std::error_code error;
    if (fs::is_regular_file(fs::u8path(candidate), error)) {
      return fs::u8path(candidate).lexically_normal().u8string();
    }
  }
  return "";
}

// The installed calendar, else the one built into the tool: the same shipped calendar.
void PutCalendar(const std::string& dir, const std::string& calendar, Reporter& reporter) {
  const std::string target = JoinPath(dir, reminder::kNameDayFileName);
  if (Exists(target)) {
    reporter.Done(text::Fill(text::Tr("kept {1}"), {target}));
    return;
  }
  if (calendar.empty()) {
    reporter.Notes(ReplaceList(target, std::string(ShippedCalendarBytes())));
    reporter.Done(text::Fill(text::Tr("made {1} (the name-day calendar, built into pripomen-list)"),
                             {target}));
    return;
  }
  reporter.Notes(ReplaceList(target, ReadInput(calendar)));
  reporter.Done(
      text::Fill(text::Tr("made {1} (the name-day calendar, from {2})"), {target, calendar}));
}

void PutEmptyList(const std::string& dir, Reporter& reporter) {
  const std::string target = JoinPath(dir, reminder::kAnniversaryFileName);
  if (Exists(target)) {
    reporter.Done(text::Fill(text::Tr("kept {1}"), {target}));
    return;
  }
  reporter.Notes(ReplaceList(target, ""));
  reporter.Done(text::Fill(text::Tr("made {1} (empty: pripomen-list edit {2} fills it in)"),
                           {target, PathWord(dir)}));
}

// The check and the writing both take the arguments from here. If they differed, an entry just
// written would not be recognised, and each setup would replace it.
std::vector<std::string> NotifyArgs(const std::string& dir) { return {"notify", dir}; }

// Ends an entry whose folder setup made: --remove takes the folder too when nothing else is in it.
constexpr char kFolderMade[] = "X-Pripomen-Setup-Made-Folder=true\n";

bool IsDirectory(const std::string& path) {
  std::error_code error;
  return fs::is_directory(fs::u8path(path), error);
}

// Removes the folder where it is empty, and says so; anything in it keeps it.
void RemoveIfEmpty(const std::string& folder, Reporter& reporter) {
  std::error_code error;
  if (!IsDirectory(folder) || !fs::is_empty(fs::u8path(folder), error) || error) return;
  if (fs::remove(fs::u8path(folder), error))
    reporter.Done(text::Fill(text::Tr("removed {1}"), {folder}));
}

void InstallAutostart(const std::string& dir, Reporter& reporter) {
  const std::string file = platform::AutostartFile();
  if (file.empty())
    throw text::Trouble(text::Tr("no folder for programs started at log-in on this system"));
  const std::string program = platform::ProgramFile();
  if (program.empty())
    throw text::Trouble(text::Tr("the program cannot tell where it lies itself"));
  const bool there = Exists(file);
  if (there && !platform::IsOurAutostart(file)) {
    reporter.Done(text::Fill(text::Tr("kept {1} (not made by setup; left as it is)"), {file}));
    return;
  }
  std::string text;
  try {
    text = platform::AutostartText(program, NotifyArgs(dir));
  } catch (const std::invalid_argument& why) {
    throw text::Trouble(file + ": " + why.what());
  }
  if (there && (platform::AutostartRuns(file, program, NotifyArgs(dir)) ||
                (!text.empty() && ReadInput(file) == text + kFolderMade))) {
    reporter.Done(text::Fill(text::Tr("kept {1}"), {file}));
    return;
  }
  if (text.empty()) {
    platform::WriteAutostartShortcut(file, program, NotifyArgs(dir));
  } else {
    std::error_code error;
    const std::string folder = fs::u8path(file).parent_path().u8string();
    const bool made =
        !IsDirectory(folder) || (there && ReadInput(file).find(kFolderMade) != std::string::npos);
    fs::create_directories(fs::u8path(folder), error);
    if (error) throw text::Trouble(text::Tr("cannot make the folder"), folder, error);
    reporter.Notes(ReplaceList(file, made ? text + kFolderMade : text));
    // The old entry's copy is setup's own too: nothing of the user's is in it.
    if (there) fs::remove(fs::u8path(BackupOf(file)), error);
  }
  reporter.Done(text::Fill(there ? text::Tr("replaced {1} (pripomen-list notify {2} at log-in)")
                                 : text::Tr("made {1} (pripomen-list notify {2} at log-in)"),
                           {file, PathWord(dir)}));
}

void RemoveAutostart(const std::string& file, Reporter& reporter) {
  if (file.empty() || !Exists(file)) return;
  if (!platform::IsOurAutostart(file)) {
    reporter.Done(text::Fill(text::Tr("kept {1} (not made by setup; left as it is)"), {file}));
    return;
  }
  const bool folder_made = ReadInput(file).find(kFolderMade) != std::string::npos;
  std::error_code error;
  fs::remove(fs::u8path(file), error);
  if (error) throw text::Trouble(text::Tr("cannot remove"), file, error);
  reporter.Done(text::Fill(text::Tr("removed {1}"), {file}));
  if (folder_made) RemoveIfEmpty(fs::u8path(file).parent_path().u8string(), reporter);
}

// Every user's hook that runs this very program: another copy's, or another program's, stays
// without a word, as it is not this program's to take away.
void RemoveEveryUsersAutostart(Reporter& reporter) {
  const std::string program = platform::ProgramFile();
  if (program.empty()) throw text::Trouble(text::Tr("the program cannot tell where it lies itself"));
  for (const std::string& file : platform::EveryUsersAutostartFiles()) {
    if (Exists(file) && platform::IsOurAutostart(file) &&
        platform::AutostartStarts(file, program)) {
      RemoveAutostart(file, reporter);
    }
  }
}

// The pripomen beside this program, else the one the shell finds.
std::string PripomenProgram() {
  const std::string program = platform::ProgramFile();
  const fs::path beside = fs::u8path(program).parent_path() / "pripomen";
  std::error_code error;
  // With an empty program path, beside would be plain "pripomen" and match a file in the current
  // folder, hence the first test.
  return !program.empty() && fs::is_regular_file(beside, error) ? beside.u8string() : "pripomen";
}

void AddProfileLine(const std::string& dir, Reporter& reporter) {
  const std::string profile = platform::LoginProfile();
  if (profile.empty())
    throw text::Trouble(text::Tr("--shell: this system has no shell profile for log-ins"));
  const std::string old = Exists(profile) ? ReadInput(profile) : "";
  const std::string line = ProfileLine(PripomenProgram(), dir);
  const std::string others = WithoutProfileLines(old);
  // Kept when the one line of setup there is this one.
  if (old.size() - others.size() == line.size() + 1 && old.find(line + "\n") != std::string::npos) {
    reporter.Done(text::Fill(text::Tr("kept {1}"), {profile}));
    return;
  }
  std::string text = others;
  if (!text.empty() && text.back() != '\n') text += '\n';
  reporter.Notes(ReplaceList(profile, text + line + "\n"));
  reporter.Done(text::Fill(others != old ? text::Tr("replaced the line of pripomen in {1}")
                                         : text::Tr("added the line of pripomen in {1}"),
                           {profile}));
}

void RemoveProfileLine(Reporter& reporter) {
  const std::string profile = platform::LoginProfile();
  if (profile.empty() || !Exists(profile)) return;
  const std::string old = ReadInput(profile);
  const std::string text = WithoutProfileLines(old);
  if (text == old) return;
  if (text.empty()) {
    // Nothing but setup's line: the profile setup made goes as a whole.
    std::error_code error;
    fs::remove(fs::u8path(profile), error);
    if (error) throw text::Trouble(text::Tr("cannot remove"), profile, error);
    reporter.Done(
        text::Fill(text::Tr("removed {1} (it held only the line of pripomen)"), {profile}));
    return;
  }
  // Where the profile is again what setup found, the copy it kept of that holds nothing more.
  // (setup ended its last line, where it had no end, before adding its own).
  const std::string backup = BackupOf(profile);
  const std::string found = Exists(backup) ? ReadInput(backup) : "";
  const bool as_found = Exists(backup) && (found == text || found + "\n" == text);
  reporter.Notes(ReplaceList(profile, as_found ? found : text));
  if (as_found) {
    std::error_code error;
    fs::remove(fs::u8path(backup), error);
    if (error) throw text::Trouble(text::Tr("cannot remove"), backup, error);
    reporter.Done(text::Fill(
        text::Tr("removed the line of pripomen from {1}, which is again as setup found it"),
        {profile}));
    return;
  }
  reporter.Done(text::Fill(text::Tr("removed the line of pripomen from {1} (the old one is {2})"),
                           {profile, backup}));
}

}  // namespace

// The mark must come last, since WithoutProfileLines looks for it at the end of a line; to the
// shell it is a comment. The newline is left to the caller.
std::string ProfileLine(const std::string& pripomen, const std::string& dir) {
  // Only where standard output is a terminal: a desktop's log-in reads the profile too.
  return "if [ -t 1 ]; then " + ShellWord(pripomen) + " " + PathWord(dir) + "; fi" + kProfileMark;
}

// Drops each line that ends in the mark and copies the others byte for byte, line ends included,
// so a profile without such lines comes back equal. Callers rely on that to see whether setup's
// line was there.
std::string WithoutProfileLines(const std::string& profile) {
  std::string kept;
  size_t start = 0;
  const std::string mark = kProfileMark;
  while (start < profile.size()) {
    size_t end = profile.find('\n', start);
    // next must be worked out before end is changed below. For "a\nb" it is 2, then 3, the size;
    // npos + 1 would wrap to 0 and start over.
    const size_t next = end == std::string::npos ? profile.size() : end + 1;
    if (end == std::string::npos) end = profile.size();
    const std::string_view line(profile.data() + start, end - start);
    // The size is checked first, since for a line shorter than the mark the subtraction would wrap
    // round.
    const bool ours = line.size() >= mark.size() && line.substr(line.size() - mark.size()) == mark;
    if (!ours) kept.append(profile, start, next - start);
    start = next;
  }
  return kept;
}

int SetupCommand(const SetupOptions& options, Reporter& reporter) {
  std::string dir = options.dir.empty() ? platform::DefaultListFolder() : options.dir;
  if (dir.empty())
    throw text::Trouble(text::Tr("no home folder to make the lists' folder in; name one"));
  // The hooks run at log-in, from a folder of their own: the lists' folder named in full.
  dir = AbsolutePath(dir);
  if (options.remove && options.all_users) {
    RemoveEveryUsersAutostart(reporter);
    FinishOut();
    return kClean;
  }
  if (options.remove) {
    RemoveAutostart(platform::AutostartFile(), reporter);
    RemoveProfileLine(reporter);
    // The folder of texts edits kept is the tool's alone; empty, it is taken away too.
    std::error_code error;
    if (const std::optional<std::string> state = StateFolder(false, error)) {
      RemoveIfEmpty(*state, reporter);
    }
    FinishOut();
    return kClean;
  }
  MakeFolder(dir, reporter);
  PutCalendar(dir, InstalledCalendar(), reporter);
  PutEmptyList(dir, reporter);
  if (options.at_login) InstallAutostart(dir, reporter);
  if (options.shell) AddProfileLine(dir, reporter);
  FinishOut();
  return kClean;
}

}  // namespace lists
