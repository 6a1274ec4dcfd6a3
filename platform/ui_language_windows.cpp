#include <windows.h>

#include "platform/ui_language.h"

namespace platform {

// Windows has no locale variables: the language the user chose for Windows itself decides.
text::Language MessageLanguage() {
  return text::LanguageOfWindows(PRIMARYLANGID(GetUserDefaultUILanguage()));
}

}  // namespace platform
