/*
 * Hands the locale variables to text::LanguageOfSettings, with null for each one not set.
 */
#include <cstdlib>

#include "platform/ui_language.h"

namespace platform {

text::Language MessageLanguage() {
  return text::LanguageOfSettings(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                  std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace platform
