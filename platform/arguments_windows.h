// Windows' command line, which arrives in UTF-16, as the UTF-8 arguments every program here takes.
#pragma once

namespace platform {

// The process's arguments (platform/command_line.h) as UTF-8, lone surrogates kept so that the
// file layer gives them back, in buffers that last for the run; count is set to their number.
// The list ends in a null pointer, as argv does.
char** Utf8Arguments(int& count);

}  // namespace platform
