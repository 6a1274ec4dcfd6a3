// The random part of a new file's name on Windows, which has no mkstemp.
#pragma once

#include <string>

namespace platform {

// Six letters and digits for the name of a new file, another at each call.
std::string NewFileTag();

}  // namespace platform
