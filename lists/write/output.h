// Standard output, standard error and input files, with every failure turned into Trouble.
#pragma once

#include <string>
#include <string_view>

#include "platform/streams.h"

namespace lists {

// The tool's streams are the system's (platform/streams.h).
using platform::FinishOut;
using platform::FlushOut;
using platform::WriteError;
using platform::WriteOut;
using platform::WriteText;

// dir and name with one separator between them ("/"; on Windows "\", and none after "C:");
// "" for dir is the current directory: name alone. Paths are UTF-8 on every system.
std::string JoinPath(const std::string& dir, const std::string& name);

// The whole file at path, or standard input for "-". Throws Trouble ("PATH: reason") when it
// cannot be read or is larger than kMaxFileBytes.
std::string ReadInput(const std::string& path);

}  // namespace lists
