#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/autostart.h"
#include "platform/user_paths.h"
#include "text/translate.h"
#include "text/trouble.h"

namespace platform {

namespace {

// Marks an entry as setup's own: only such a one is replaced or removed.
constexpr char kMark[] = "X-Pripomen-Setup=true";

// One argument of a desktop entry's Exec key: quoted where it holds a character the key
// reserves, with ", `, $ and \ escaped inside the quotes, then % doubled and every \ doubled
// again, as a string value of the entry escapes it.
std::string ExecWord(const std::string& word) {
  if (word.find_first_of("\n\r") != std::string::npos) {
    throw std::invalid_argument("a line end cannot stand in a desktop entry");
  }
  const bool plain =
      !word.empty() && word.find_first_of(" \t\"'\\><~|&;$*?#()`") == std::string::npos;
  std::string quoted;
  if (plain) {
    quoted = word;
  } else {
    quoted = "\"";
    for (const char c : word) {
      if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
      quoted += c;
    }
    quoted += '"';
  }
  std::string escaped;
  for (const char c : quoted) {
    if (c == '\\') {
      escaped += "\\\\";
    } else if (c == '%') {
      escaped += "%%";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string ReadWhole(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string AutostartFile() {
  std::string config;
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the base directory rules say.
  if (const char* set = std::getenv("XDG_CONFIG_HOME"); set != nullptr && set[0] == '/') {
    config = set;
  } else {
    const std::string home = UserHome();
    if (home.empty()) return "";
    config = home + "/.config";
  }
  return config + "/autostart/pripomen.desktop";
}

std::string AutostartText(const std::string& program, const std::vector<std::string>& args) {
  std::string exec = ExecWord(program);
  for (const std::string& arg : args) exec += " " + ExecWord(arg);
  // The desktop shows the entry in the user's language, whichever language setup ran in.
  const auto both = [](const char* key, const char* english) {
    return std::string(key) + "=" + english + "\n" + key +
           "[cs]=" + text::TrIn(text::Language::kCzech, english) + "\n";
  };
  return std::string("[Desktop Entry]\n") +
         "Type=Application\n"
         "Version=1.4\n" +
         both("Name", text::TrIn(text::Language::kEnglish, "pripomen's reminders").c_str()) +
         both("Comment", text::TrIn(text::Language::kEnglish,
                                    "Birthdays and name days of the coming days, at log-in")
                             .c_str()) +
         "Exec=" + exec +
         "\n"
         "Terminal=false\n"
         "NoDisplay=true\n"
         "X-GNOME-Autostart-enabled=true\n" +
         kMark + "\n";
}

bool IsOurAutostart(const std::string& file) {
  return ReadWhole(file).find(std::string("\n") + kMark + "\n") != std::string::npos;
}

bool AutostartRuns(const std::string& file, const std::string& program,
                   const std::vector<std::string>& args) {
  return ReadWhole(file) == AutostartText(program, args);
}

std::vector<std::string> EveryUsersAutostartFiles() {
  const std::string own = AutostartFile();
  return own.empty() ? std::vector<std::string>{} : std::vector<std::string>{own};
}

bool AutostartStarts(const std::string& file, const std::string& program) {
  return ReadWhole(file).find("\nExec=" + ExecWord(program) + " ") != std::string::npos;
}

void WriteAutostartShortcut(const std::string& file, const std::string&,
                            const std::vector<std::string>&) {
  throw text::Trouble(file + ": a desktop entry is text, written by the caller");
}

std::string LoginProfile() {
  const std::string home = UserHome();
  return home.empty() ? "" : home + "/.profile";
}

}  // namespace platform
