#include <windows.h>

#include "platform/ui_language.h"

namespace platform {

// Windows has no locale variables: the language the user chose for Windows itself decides.
text::Language MessageLanguage() {
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CZECH ? text::Language::kCzech
                                                                 : text::Language::kEnglish;
}

}  // namespace platform
