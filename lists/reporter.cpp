/*
 * Sorts notices by kind: findings and done notices become lines on standard output, the rest goes
 * to standard error under the tool's name. Both Tell overloads and Notes end in the single-notice
 * Tell, so findings are counted in one place.
 */
#include "lists/reporter.h"

#include "lists/write/output.h"
#include "text/translate.h"
#include "text/unicode.h"

namespace lists {

namespace {

void SayError(const std::string& message) {
  // The newline is added after Printable has run, so it stays a real line end.
  WriteError("pripomen-list: " + text::Printable(message) + "\n");
}

}  // namespace

void Reporter::Tell(const text::Notice& notice) {
  if (notice.kind == text::Notice::Kind::kFinding) {
    // The message shows list bytes as glyphs already; this is for anything that slipped past.
    WriteText(text::Printable(text::NoticeText(notice)) + "\n");
    // Done lines and notes leave the count alone.
    ++findings_;
    return;
  }
  if (notice.kind == text::Notice::Kind::kDone) {
    WriteText(text::Printable(text::NoticeText(notice)) + "\n");
    return;
  }
  SayError(text::NoticeText(notice));
}

void Reporter::Tell(const std::vector<text::Notice>& notices) {
  for (const text::Notice& notice : notices) Tell(notice);
}

void Reporter::Notes(const std::vector<std::string>& notes) {
  for (const std::string& note : notes) Note(note);
}

void Reporter::Fail(const text::Trouble& failure) {
  SayError(failure.what());
  if (failure.kind() == text::Trouble::Kind::kUsage) {
    WriteError(text::Tr("Try \"pripomen-list --help\".\n"));
  }
}

void Reporter::OutOfMemory() { SayError(text::Tr("out of memory")); }

}  // namespace lists
