// Windows' command line, one string, split into the arguments the programs take.
#pragma once

#include <cstddef>

namespace text {

// Splits the command line at line, count UTF-16 units or up to a 0 unit, into its arguments,
// writes them one after another to to, which has room for count + 1 units, each ended by a 0
// unit, and returns how many there are (at least 1, the program's name). As the C runtime splits
// it: blanks and tabs between arguments, double quotes around blanks, 2n backslashes before a
// quote standing for n. But a quote never stands for itself, as no path, option or command here
// holds one: after 2n + 1 backslashes it is n + 1 of them and a quote that opens or closes, so
// that "C:\sp ace\" is the folder C:\sp ace\, as it was typed. The program's name ends at the
// first blank outside quotes and keeps its backslashes.
size_t SplitCommandLine(const char16_t* line, size_t count, char16_t* to);

}  // namespace text
