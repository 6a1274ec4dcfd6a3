// The signals that may end an edit while the user's text is at stake: caught, so that the tool
// keeps the text and cleans up before it ends as the signal would have ended it.
#pragma once

namespace platform {

// While one lives, SIGHUP (a closed terminal) and SIGTERM are caught: the editor, if one runs
// (RunEditor), is sent the signal too and waited for. With interrupt, SIGINT (Ctrl-C) is caught
// as well, for a question asked on the terminal, which it ends. Nothing of this on Windows,
// where the console's Ctrl-C is the editor's while it runs.
class EditSignals {
 public:
  explicit EditSignals(bool interrupt = false);
  ~EditSignals();
  EditSignals(const EditSignals&) = delete;
  EditSignals& operator=(const EditSignals&) = delete;

  // The first signal caught since any EditSignals began; 0 for none.
  static int Caught();

  // True for SIGINT.
  static bool IsInterrupt(int signal);

  // Ends the process by the signal, as if it had never been caught.
  [[noreturn]] static void EndBy(int signal);

 private:
  bool interrupt_;
};

}  // namespace platform
