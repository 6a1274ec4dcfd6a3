/*
 * Catches the ending signals while an EditSignals lives, remembers the first and passes SIGHUP and
 * SIGTERM on to a running editor. Objects may nest: depth counts them, and only the outermost
 * installs and restores those two handlers.
 */
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/edit_signals.h"
#include "platform/editor_child.h"

namespace platform {

namespace {

// Written by the handler and read outside it, hence the type. It is never set back to 0.
volatile sig_atomic_t caught = 0;
int depth = 0;
struct sigaction old_hangup {};
struct sigaction old_terminate {};
struct sigaction old_interrupt {};

void Catch(int signal) {
  if (caught == 0) caught = signal;
  const pid_t editor = EditorChild();
  // Passed on to the editor, which the tool then waits for.
  if (editor > 0 && !EditSignals::IsInterrupt(signal)) kill(editor, signal);
}

void Install(int signal, struct sigaction* old) {
  struct sigaction action {};
  action.sa_handler = Catch;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a read on the terminal ends
  sigaction(signal, &action, old);
}

}  // namespace

EditSignals::EditSignals(bool interrupt) : interrupt_(interrupt) {
  if (depth++ == 0) {
    Install(SIGHUP, &old_hangup);
    Install(SIGTERM, &old_terminate);
  }
  if (interrupt_) Install(SIGINT, &old_interrupt);
}

EditSignals::~EditSignals() {
  if (interrupt_) sigaction(SIGINT, &old_interrupt, nullptr);
  if (--depth == 0) {
    sigaction(SIGHUP, &old_hangup, nullptr);
    sigaction(SIGTERM, &old_terminate, nullptr);
  }
}

int EditSignals::Caught() { return caught; }

bool EditSignals::IsInterrupt(int signal) { return signal == SIGINT; }

void EditSignals::EndBy(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  // A blocked signal would only stay pending, and raise would return.
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
  // Reached only if the signal did not end the process; SIGTERM, 15, then gives 143.
  _exit(128 + signal);
}

}  // namespace platform
