// pripomen-list's command line: check, export, import, edit, --help and --version.
#pragma once

namespace lists {

// Exit statuses: nothing to report, findings or refused input, trouble.
constexpr int kClean = 0;
constexpr int kFindings = 1;
constexpr int kTrouble = 2;

// Runs the command argv names and returns the exit status.
int Main(int argc, char** argv);

}  // namespace lists
