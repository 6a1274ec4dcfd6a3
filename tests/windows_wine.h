// The Windows build under Wine, driven from Linux: what every Windows test shares. One Wine
// prefix serves the whole run (set up by the test environment in windows_wine.cpp) and is removed
// with everything in it.
#pragma once

#include <string>
#include <vector>

#include "tests/lists.h"
#include "tests/run_program.h"

inline const std::string kWindowsBuild = PRIPOMEN_WINDOWS_BUILD;
inline const std::string kSourceDir = PRIPOMEN_SOURCE_DIR;
inline const std::string kExe = kWindowsBuild + "/pripomen.exe";
inline const std::string kListExe = kWindowsBuild + "/pripomen-list.exe";
inline const std::string kSpawn = kWindowsBuild + "/spawn.exe";
// CreateProcess's flags for spawn.exe: a console of its own that is never shown, as .NET's
// CreateNoWindow, Node's windowsHide and scheduled tasks start programs; or no console at all.
inline const char kNoWindow[] = "08000000";
inline const char kDetached[] = "00000008";
inline const std::string kJanLine = Anniversary("Jan Nov\xA0k", "01.05.60", "24.06.00");

// The folder that holds the prefix, a home and the tests' files.
const std::string& Scratch();
std::string Prefix();

// A Linux program (the Wine server, tmux) in the prefix's environment.
Child InPrefix(std::vector<std::string> argv);
// A Windows program under Wine in the prefix's environment, with env's NAME=VALUE on top.
Child Windows(std::vector<std::string> argv, const std::vector<std::string>& env = {});
// A Linux program in this process's own environment.
Ended RunLinux(std::vector<std::string> argv);

// exe (a path or a name Wine finds, such as cmd) on args at date ("" for the real one).
Ended RunWindows(const std::string& exe, std::vector<std::string> args, const std::string& date,
                 const std::string& cwd = "");
// exe on args, started by spawn.exe with the flags, standard output and error to pipes; after
// seconds it is killed and the status is 124.
Ended RunSpawned(const char* flags, int seconds, const std::string& exe,
                 const std::vector<std::string>& args, const std::string& date,
                 const std::vector<std::string>& env = {});

// "Z:\..." for a Linux path: Wine's drive Z is the root.
std::string WindowsPath(const std::string& path);
// What a Windows program writes where Linux writes LF: CR LF; CR LF stays as it is.
std::string CrLf(const std::string& text);
// The Linux build's answer to --help as the Windows build gives it: Windows has no man pages, and
// the usage points at the README.txt that comes with the program instead.
std::string AsOnWindows(std::string answer);
