#include <windows.h>

#include "platform/ui_language.h"

namespace platform {

// Windows has no locale variables: the language the user chose for Windows itself decides.
Language MessageLanguage() {
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CZECH ? Language::kCzech
                                                                  : Language::kEnglish;
}

}  // namespace platform
