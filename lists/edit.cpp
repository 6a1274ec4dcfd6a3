#include "lists/edit.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lists/check/check.h"
#include "lists/commands.h"
#include "lists/export.h"
#include "lists/import.h"
#include "lists/read/column_hint.h"
#include "lists/read/importer.h"
#include "lists/read/list_text.h"
#include "lists/read/name_calendar.h"
#include "lists/write/edit_session.h"
#include "lists/write/output.h"
#include "lists/write/safe_write.h"
#include "lists/write/spool.h"
#include "platform/edit_signals.h"
#include "platform/editor.h"
#include "platform/terminal.h"
#include "text/content_digest.h"
#include "text/translate.h"
#include "text/trouble.h"

namespace lists {

namespace {

// Asks until the answer is one of the two; no answer at all, or Ctrl-C, is "quit".
bool EditAgain() {
  const platform::EditSignals interrupt(true);
  for (;;) {
    const std::optional<std::string> answer = platform::AskOnTerminal(
        text::Tr("pripomen-list: edit again, or quit without saving? [e/q] "));
    if (!answer || platform::EditSignals::Caught() != 0) return false;
    if (*answer == "e" || *answer == "E" || *answer == "y" || *answer == "Y") return true;
    if (*answer == "q" || *answer == "Q" || *answer == "n" || *answer == "N") return false;
  }
}

enum class Choice { kEdit, kSave, kQuit };

// Asks what to do with a text that pripomen would not show as meant; no answer at all, or
// Ctrl-C, is "quit".
Choice EditSaveOrQuit() {
  const platform::EditSignals interrupt(true);
  for (;;) {
    const std::optional<std::string> answer = platform::AskOnTerminal(
        text::Tr("pripomen-list: edit again, save anyway, or quit without saving? [e/s/q] "));
    if (!answer || platform::EditSignals::Caught() != 0) return Choice::kQuit;
    if (*answer == "e" || *answer == "E") return Choice::kEdit;
    if (*answer == "s" || *answer == "S") return Choice::kSave;
    if (*answer == "q" || *answer == "Q") return Choice::kQuit;
  }
}

int Edit(const std::string& path) {
  EditSession session(path);
  if (!session.is_new()) {
    // The list streams into the copy; what is kept of it is a digest of its bytes and of the text.
    uint64_t from_ctrl_z = 0;  // the Ctrl-Z and what follows it
    const ListText old = ReadListText(
        path,
        [&](size_t, const ListLine& line) {
          session.AddText(ExportLine(line));
          session.AddRead(line.bytes);
          if (line.end == LineBreak::kCr) session.AddRead("\r");
          if (line.end == LineBreak::kCrLf) session.AddRead("\r\n");
        },
        false,
        [&](std::string_view rest) {
          session.AddRead(rest);
          from_ctrl_z += rest.size();
        });
    if (from_ctrl_z > 1) {
      SayError(text::Fill(
          text::Tr("{1}:{2}: a Ctrl-Z ends the list here; what follows it, which pripomen "
                   "never reads, is not in the text to edit and goes when the list is saved "
                   "(it stays in {3})"),
          {path, std::to_string(old.ctrl_z_line), BackupOf(path)}));
    }
  }
  session.EndCopy(ColumnHint());
  const std::string editor = platform::EditorCommand();
  for (;;) {
    session.LetGo();
    const platform::EditorRun run = platform::RunEditor(editor, session.copy_path());
    session.ReadBack();
    const bool changed = session.Changed();
    if (run.caught != 0) {
      // The terminal may be gone: what is kept is named again by the next edit and check.
      if (changed) session.Keep(EditSession::KeptAsItWas());
      return kFindings;
    }
    if (!run.started || (run.exited && (run.status == 126 || run.status == 127))) {
      throw text::Trouble(text::Fill(
          text::Tr("the editor \"{1}\" cannot be run; name one in VISUAL or EDITOR"), {editor}));
    }
    if (!run.exited || run.status != 0) {
      const std::string status = std::to_string(run.status);
      const std::string editor_said =
          text::Fill(run.exited ? text::Tr("the editor exited with status {1}")
                                : text::Tr("the editor was ended by signal {1}"),
                     {status});
      const std::string ended = text::Fill(
          run.exited ? text::Tr("the editor exited with status {1}; {2} is kept as it was")
                     : text::Tr("the editor was ended by signal {1}; {2} is kept as it was"),
          {status, path});
      if (changed) {
        // The editor's words stand before the sentence; its {1} and {2} are filled after.
        session.Keep(text::Fill(text::Tr("{3}; {1} is kept as it was; your text is kept in {2}"),
                                {"{1}", "{2}", editor_said}));
      } else {
        SayError(ended);
      }
      return kFindings;
    }
    if (!changed) {
      SayError(text::Fill(text::Tr("no changes; {1} is kept as it was"), {path}));
      return kClean;
    }
    // From here on the user's work is in the text: should it not reach the list, it is kept.
    try {
      // The text is imported as it is read, into a spool: whether the list changes is told by
      // a digest before a new list is begun beside it.
      static const NameCalendar calendar(BuiltInCalendar());
      Spool list;
      text::ContentDigest list_digest;
      Importer importer(calendar, ThisYear(), [&](std::string_view bytes) {
        list.Write(bytes);
        list_digest.Add(bytes);
      });
      importer.AddText(SourceOfOpenFile(path, session.Text()));
      importer.Finish();
      if (importer.refused()) {
        importer.ShowRefusals();
        if (EditAgain()) continue;
        session.Keep(EditSession::KeptAsItWas());
        return kFindings;
      }
      importer.Show();
      if (session.SameAsRead(list_digest)) {
        // The text changed, only not in anything the list holds (blanks after a name, the line
        // ends): "no changes" is said only of a text byte for byte as it was shown.
        SayError(
            text::Fill(text::Tr("your text makes the same list; {1} is kept as it was"), {path}));
        return kClean;
      }
      PendingList pending(path);
      list.Read([&](std::string_view bytes) {
        pending.Write(bytes);
        return true;
      });
      pending.Finish();
      bool findings = false;
      CheckList(pending.path(), KindOfList(path), path, [&](const Finding& finding) {
        WriteText(FormatFinding(path, finding) + "\n");
        findings = true;
      });
      FinishOut();
      // A line that pripomen would not show as it was meant is the user's to mend or to keep.
      if (findings) {
        const Choice choice = EditSaveOrQuit();
        if (choice == Choice::kEdit) continue;
        if (choice == Choice::kQuit) {
          session.Keep(EditSession::KeptAsItWas());
          return kFindings;
        }
      }
      switch (session.Replace(pending)) {
        case EditSession::Replaced::kWritten:
          break;
        case EditSession::Replaced::kChangedMeanwhile:
        case EditSession::Replaced::kFailed:
          return kTrouble;
      }
      for (const std::string& note : pending.access_notes()) SayError(note);
    } catch (const text::Trouble& failure) {
      FlushOut();
      SayError(failure.what());
      session.Keep(text::Tr("your text is kept in {2}"));
      return kTrouble;
    }
    SayError(session.is_new()
                 ? text::Fill(text::Tr("wrote {1}"), {path})
                 : text::Fill(text::Tr("wrote {1}; the old list is {2}"), {path, BackupOf(path)}));
    return kClean;
  }
}

}  // namespace

int EditCommand(const std::string& path) {
  int status = kTrouble;
  {
    const platform::EditSignals signals;
    status = Edit(path);
  }
  // Cleaned up (the private folder gone, no lock held): ended as the signal would have.
  const int caught = platform::EditSignals::Caught();
  if (caught != 0 && !platform::EditSignals::IsInterrupt(caught)) platform::EditSignals::EndBy(caught);
  return status;
}

}  // namespace lists
