// The steps of writing a list safely, by name, so that a test build can stop at any of them.
#pragma once

namespace lists {

// Called as the safe write reaches each step: "created", "written", "synced", "locked", "kept",
// "renamed", "done". The shipped program does nothing here; the test build given
// PRIPOMEN_LIST_STOP_AT=STEP kills itself at that step.
void ReachedStep(const char* step);

}  // namespace lists
