// Which language the user reads the tool's messages in, as the system tells it.
#pragma once

#include "text/language.h"

namespace platform {

// The language of the messages: on POSIX by the locale's variables as gettext orders them
// (text::LanguageOfSettings), on Windows by the user's UI language.
text::Language MessageLanguage();

}  // namespace platform
