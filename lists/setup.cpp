#include "lists/setup.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "lists/check.h"
#include "lists/commands.h"
#include "lists/output.h"
#include "lists/safe_write.h"
#include "lists/trouble.h"
#include "platform/autostart.h"
#include "platform/user_paths.h"

namespace lists {

namespace {

namespace fs = std::filesystem;

// Ends every line setup puts in a profile: how it is found again, and what it is for.
constexpr char kProfileMark[] = " # pripomen at log-in; pripomen-list setup --remove takes it away";

bool Exists(const std::string& path) {
  std::error_code error;
  return fs::symlink_status(fs::u8path(path), error).type() != fs::file_type::not_found;
}

void Say(const std::string& line) { WriteText(line + "\n"); }

std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(fs::u8path(path), error);
  return error ? path : absolute.lexically_normal().u8string();
}

void MakeFolder(const std::string& dir) {
  std::error_code error;
  if (fs::is_directory(fs::u8path(dir), error)) {
    Say("kept " + dir);
    return;
  }
  if (Exists(dir)) throw Trouble(dir + ": is there, but no folder");
  if (!fs::create_directories(fs::u8path(dir), error) && error) {
    throw Trouble(dir + ": " + error.message());
  }
  // The lists say who was born when: for the user's eyes only.
  fs::permissions(fs::u8path(dir), fs::perms::owner_all, fs::perm_options::replace, error);
  if (error) throw Trouble(dir + ": " + error.message());
  Say("made " + dir);
}

// The installed name-day calendar, "" when there is none.
std::string InstalledCalendar() {
  for (const std::string& candidate : platform::InstalledCalendars()) {
    std::error_code error;
    if (fs::is_regular_file(fs::u8path(candidate), error)) {
      return fs::u8path(candidate).lexically_normal().u8string();
    }
  }
  return "";
}

void PutCalendar(const std::string& dir, const std::string& calendar) {
  const std::string target = JoinPath(dir, "svatky.txt");
  if (Exists(target)) {
    Say("kept " + target);
    return;
  }
  ReplaceList(target, ReadInput(calendar));
  Say("made " + target + " (the name-day calendar, from " + calendar + ")");
}

void PutEmptyList(const std::string& dir) {
  const std::string target = JoinPath(dir, "vyroci.txt");
  if (Exists(target)) {
    Say("kept " + target);
    return;
  }
  ReplaceList(target, "");
  Say("made " + target + " (empty: pripomen-list edit " + PathWord(dir) + " fills it in)");
}

std::vector<std::string> NotifyArgs(const std::string& dir) { return {"notify", dir}; }

void InstallAutostart(const std::string& dir) {
  const std::string file = platform::AutostartFile();
  if (file.empty()) throw Trouble("no folder for programs started at log-in on this system");
  const std::string program = platform::ProgramFile();
  if (program.empty()) throw Trouble("the program cannot tell where it lies itself");
  const bool there = Exists(file);
  if (there && !platform::IsOurAutostart(file)) {
    Say("kept " + file + " (not made by setup; left as it is)");
    return;
  }
  if (there && platform::AutostartRuns(file, program, NotifyArgs(dir))) {
    Say("kept " + file);
    return;
  }
  std::string text;
  try {
    text = platform::AutostartText(program, NotifyArgs(dir));
  } catch (const std::invalid_argument& why) {
    throw Trouble(file + ": " + why.what());
  }
  if (text.empty()) {
    const std::string why = platform::WriteAutostartShortcut(file, program, NotifyArgs(dir));
    if (!why.empty()) throw Trouble(file + ": " + why);
  } else {
    std::error_code error;
    fs::create_directories(fs::u8path(file).parent_path(), error);
    if (error) throw Trouble(fs::u8path(file).parent_path().u8string() + ": " + error.message());
    ReplaceList(file, text);
  }
  Say((there ? "replaced " : "made ") + file + " (pripomen-list notify " + PathWord(dir) +
      " at log-in)");
}

void RemoveAutostart() {
  const std::string file = platform::AutostartFile();
  if (file.empty() || !Exists(file)) return;
  if (!platform::IsOurAutostart(file)) {
    Say("kept " + file + " (not made by setup; left as it is)");
    return;
  }
  std::error_code error;
  fs::remove(fs::u8path(file), error);
  if (error) throw Trouble(file + ": " + error.message());
  Say("removed " + file);
}

// The pripomen beside this program, else the one the shell finds.
std::string PripomenProgram() {
  const std::string program = platform::ProgramFile();
  const fs::path beside = fs::u8path(program).parent_path() / "pripomen";
  std::error_code error;
  return !program.empty() && fs::is_regular_file(beside, error) ? beside.u8string() : "pripomen";
}

void AddProfileLine(const std::string& dir) {
  const std::string profile = platform::LoginProfile();
  if (profile.empty()) throw Trouble("--shell: this system has no shell profile for log-ins");
  const std::string old = Exists(profile) ? ReadInput(profile) : "";
  const std::string line = ProfileLine(PripomenProgram(), dir);
  const std::string others = WithoutProfileLines(old);
  // Kept when the one line of setup there is this one.
  if (old.size() - others.size() == line.size() + 1 && old.find(line + "\n") != std::string::npos) {
    Say("kept " + profile);
    return;
  }
  std::string text = others;
  if (!text.empty() && text.back() != '\n') text += '\n';
  ReplaceList(profile, text + line + "\n");
  Say(std::string(others != old ? "replaced" : "added") + " the line of pripomen in " + profile);
}

void RemoveProfileLine() {
  const std::string profile = platform::LoginProfile();
  if (profile.empty() || !Exists(profile)) return;
  const std::string old = ReadInput(profile);
  const std::string text = WithoutProfileLines(old);
  if (text == old) return;
  if (text.empty()) {
    // Nothing but setup's line: the profile setup made goes as a whole.
    std::error_code error;
    fs::remove(fs::u8path(profile), error);
    if (error) throw Trouble(profile + ": " + error.message());
    Say("removed " + profile + " (it held only the line of pripomen)");
    return;
  }
  ReplaceList(profile, text);
  Say("removed the line of pripomen from " + profile + " (the old one is " + BackupOf(profile) +
      ")");
}

}  // namespace

std::string ProfileLine(const std::string& pripomen, const std::string& dir) {
  // Only where standard output is a terminal: a desktop's log-in reads the profile too.
  return "if [ -t 1 ]; then " + ShellWord(pripomen) + " " + PathWord(dir) + "; fi" + kProfileMark;
}

std::string WithoutProfileLines(const std::string& profile) {
  std::string kept;
  size_t start = 0;
  const std::string mark = kProfileMark;
  while (start < profile.size()) {
    size_t end = profile.find('\n', start);
    const size_t next = end == std::string::npos ? profile.size() : end + 1;
    if (end == std::string::npos) end = profile.size();
    const std::string_view line(profile.data() + start, end - start);
    const bool ours = line.size() >= mark.size() && line.substr(line.size() - mark.size()) == mark;
    if (!ours) kept.append(profile, start, next - start);
    start = next;
  }
  return kept;
}

int SetupCommand(const SetupOptions& options) {
  std::string dir = options.dir.empty() ? platform::DefaultListFolder() : options.dir;
  if (dir.empty()) throw Trouble("no home folder to make the lists' folder in; name one");
  // The hooks run at log-in, from a folder of their own: the lists' folder named in full.
  dir = AbsolutePath(dir);
  if (options.remove) {
    RemoveAutostart();
    RemoveProfileLine();
    FinishOut();
    return kClean;
  }
  const std::string calendar = InstalledCalendar();
  // Nothing is made when the calendar would be missing from it.
  if (calendar.empty() && !Exists(JoinPath(dir, "svatky.txt"))) {
    throw Trouble("no installed name-day calendar (svatky.txt) to put in " + dir);
  }
  MakeFolder(dir);
  PutCalendar(dir, calendar);
  PutEmptyList(dir);
  if (options.at_login) InstallAutostart(dir);
  if (options.shell) AddProfileLine(dir);
  FinishOut();
  return kClean;
}

}  // namespace lists
