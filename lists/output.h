// Standard output, standard error and input files, with every failure turned into Trouble.
#pragma once

#include <string>
#include <string_view>

namespace lists {

// Writes to standard output; a failed write throws Trouble.
void WriteOut(std::string_view bytes);

// Writes text meant for reading (usage, findings) to standard output, its LF line ends as the
// system ends lines in a file or a pipe (CR LF on Windows, where a console takes either); a
// failed write throws Trouble.
void WriteText(std::string_view text);

// Writes out what standard output holds, so that a message that follows comes after it.
void FlushOut();

// Flushes standard output; throws Trouble when anything written to it did not arrive.
void FinishOut();

// Writes to standard error as it stands.
void WriteError(std::string_view text);

// "pripomen-list: message" and a line end on standard error; characters that could steer the
// terminal are shown as <U+...>.
void SayError(const std::string& message);

// dir and name with one separator between them ("/"; on Windows "\", and none after "C:");
// "" for dir is the current directory: name alone. Paths are UTF-8 on every system.
std::string JoinPath(const std::string& dir, const std::string& name);

// The whole file at path, or standard input for "-". Throws Trouble ("PATH: reason") when it
// cannot be read or is larger than kMaxFileBytes.
std::string ReadInput(const std::string& path);

// The reason errno gives, in the messages' lower case: "no such file or directory".
std::string SystemReason(int error);

}  // namespace lists
