/*
 * Swaps SIGXFSZ's action for SIG_IGN, keeping the old one in Inherited for the restore; a second
 * ignore would overwrite it.
 */
#include <signal.h>

#include "platform/file_size_signal.h"

namespace platform {

namespace {

struct sigaction Inherited {};

}  // namespace

void IgnoreFileSizeSignal() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, &Inherited);
}

void RestoreFileSizeSignal() { sigaction(SIGXFSZ, &Inherited, nullptr); }

}  // namespace platform
