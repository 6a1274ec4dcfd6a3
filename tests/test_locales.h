// Locales made for the character-set tests in a scratch LOCPATH, so the machine's own stay as
// they are: those of tests/make_locales.sh.
#pragma once

#include <string>

// Makes the locales on the first call, once per process, and points LOCPATH at them; they are
// removed when the process ends. Takes those in $PRIPOMEN_TEST_LOCALES instead where it names a
// folder already made (scripts/test makes one for the whole run). Returns "" when they are
// there, or why not; *skip tells whether that is a reason to skip (localedef is missing) rather
// than a failure.
std::string MakeTestLocales(bool* skip);
