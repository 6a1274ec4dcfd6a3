// What the program says of itself when asked: its usage and its version.
#pragma once

namespace reminder {

// True when the first argument is exactly "--help" or "--version": the run then answers with
// ShowAbout instead of reading lists. Anything else, "./--help" included, names a directory.
bool AsksAbout(const char* argument);

// Writes the usage (for "--help") or "pripomen VERSION" (for "--version") to standard output,
// in the terminal's character set. A failed write ends the run with the screen's report.
void ShowAbout(const char* argument);

}  // namespace reminder
