/*
 * Feeds the process's environment to LanguageOfSettings; getenv gives nullptr for an unset
 * variable.
 */
#include <cstdlib>

#include "platform/ui_language.h"

namespace platform {

Language MessageLanguage() {
  return LanguageOfSettings(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                            std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace platform
