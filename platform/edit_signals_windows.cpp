/*
 * Catches nothing: Caught is 0 throughout, and EndBy simply exits with 128 plus the signal's
 * number.
 */
#include <cstdlib>

#include "platform/edit_signals.h"

namespace platform {

EditSignals::EditSignals(bool interrupt) : interrupt_(interrupt) {}

EditSignals::~EditSignals() = default;

int EditSignals::Caught() { return 0; }

bool EditSignals::IsInterrupt(int) { return false; }

void EditSignals::EndBy(int signal) { std::_Exit(128 + signal); }

}  // namespace platform
