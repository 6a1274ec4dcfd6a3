// The log-in hook of the desktop: what starts a command when the user logs in.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The file that holds the hook: $XDG_CONFIG_HOME/autostart/pripomen.desktop (~/.config when
// XDG_CONFIG_HOME is unset); on Windows pripomen.lnk in the user's Startup folder. "" when the
// system names no such folder.
std::string AutostartFile();

// What the hook file holds to run program with args at log-in, without a terminal or a console
// window; "" on a system whose hook is no text (Windows' shortcut). Throws std::invalid_argument
// for an argument no hook can carry (a line end in it).
std::string AutostartText(const std::string& program, const std::vector<std::string>& args);

// True when the hook at file was made by setup (it holds its mark), so that setup may replace
// or remove it.
bool IsOurAutostart(const std::string& file);

// The hook files of every user of this system that this process can reach: on Windows
// pripomen.lnk in the Startup folder of the user and of each profile the system lists (an
// administrator reaches them all); on POSIX the user's own.
std::vector<std::string> EveryUsersAutostartFiles();

// True when the hook at file starts program, with whatever arguments.
bool AutostartStarts(const std::string& file, const std::string& program);

// True when the hook at file runs program with args as AutostartText would make it.
bool AutostartRuns(const std::string& file, const std::string& program,
                   const std::vector<std::string>& args);

// On a system whose hook is no text: makes the hook at file run program with args, its folder
// too; throws Trouble when it cannot.
void WriteAutostartShortcut(const std::string& file, const std::string& program,
                            const std::vector<std::string>& args);

// The shell start file read at a terminal log-in (~/.profile); "" on a system without one.
std::string LoginProfile();

}  // namespace platform
