// The whole run: both lists, every date group of every line, and the empty lines between.
#pragma once

namespace reminder {

// Runs over DIR/vyroci.txt and then DIR/svatky.txt, DIR being the first argument or the
// current directory; returns 0. A failed file or screen operation ends the process with the
// run-time error report and the failure's DOS error number as its status. A first argument of
// exactly "--help" or "--version" is answered on standard output instead, and no list is read.
int Run(int argc, char** argv);

}  // namespace reminder
