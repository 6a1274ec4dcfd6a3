// The terminal: whether output goes to one, and a question asked on it.
#pragma once

#include <optional>
#include <string>

namespace platform {

// True when standard output is a terminal.
bool OutputIsTerminal();

// Writes the question on the controlling terminal and reads one line of answer, without its line
// end; nullopt when there is no terminal (a console nobody sees is none), its input has ended,
// or a signal that EditSignals catches came meanwhile.
std::optional<std::string> AskOnTerminal(const std::string& question);

}  // namespace platform
