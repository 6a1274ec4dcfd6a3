#include "lists/edit.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "lists/check/check.h"
#include "lists/commands.h"
#include "lists/export.h"
#include "lists/import.h"
#include "lists/read/column_hint.h"
#include "lists/read/importer.h"
#include "lists/read/list_text.h"
#include "lists/read/name_calendar.h"
#include "lists/read/person_line.h"
#include "lists/read/text_encoding.h"
#include "lists/read/text_import.h"
#include "lists/reporter.h"
#include "lists/write/edit_session.h"
#include "lists/write/output.h"
#include "lists/write/safe_write.h"
#include "lists/write/spool.h"
#include "platform/edit_signals.h"
#include "platform/editor.h"
#include "platform/streams.h"
#include "platform/terminal.h"
#include "text/content_digest.h"
#include "text/program_search.h"
#include "text/translate.h"
#include "text/trouble.h"

namespace lists {

namespace {

// Whether answer is one of the letters, in either case. The question shows the letters of its
// own language; the others are taken too, so that a hand used to either is understood.
bool AnswerIs(const std::string& answer, const char* letters) {
  if (answer.size() != 1) return false;
  for (const char* letter = letters; *letter != '\0'; ++letter) {
    if (answer[0] == *letter || answer[0] == *letter - 'a' + 'A') return true;
  }
  return false;
}

// The letters are English, then Czech: edit/opravit, save/uložit, quit/konec, yes/ano, no/ne.

// Asks until the answer is one of the two; no answer at all, or Ctrl-C, is "quit".
bool EditAgain() {
  const platform::EditSignals interrupt(true);
  for (;;) {
    const std::optional<std::string> answer = platform::AskOnTerminal(
        text::Tr("pripomen-list: edit again, or quit without saving? [e/q] "));
    if (!answer || platform::EditSignals::Caught() != 0) return false;
    if (AnswerIs(*answer, "eyoa")) return true;
    if (AnswerIs(*answer, "qnk")) return false;
  }
}

enum class Choice { kEdit, kSave, kFill, kQuit };

// Asks what to do with a text that pripomen would not show as meant, or whose name days the
// calendar could fill (fill: "f" is an answer); Ctrl-C is "quit", and so is no answer at all
// (no terminal, the end of input) but where only name days could be filled (only_fill): that
// text is a good list, saved as it is.
Choice EditSaveOrQuit(bool fill, bool only_fill) {
  const platform::EditSignals interrupt(true);
  for (;;) {
    const std::optional<std::string> answer = platform::AskOnTerminal(
        fill
            ? text::Tr("pripomen-list: edit again, save anyway, fill the blank name days from the "
                       "calendar, or quit without saving? [e/s/f/q] ")
            : text::Tr("pripomen-list: edit again, save anyway, or quit without saving? [e/s/q] "));
    if (platform::EditSignals::Caught() != 0) return Choice::kQuit;
    if (!answer) return only_fill ? Choice::kSave : Choice::kQuit;
    // "n" is no answer here: it could mean "no, don't save" or "no, don't quit".
    if (AnswerIs(*answer, "eo")) return Choice::kEdit;
    if (AnswerIs(*answer, "su")) return Choice::kSave;
    if (fill && AnswerIs(*answer, "fd")) return Choice::kFill;
    if (AnswerIs(*answer, "qk")) return Choice::kQuit;
  }
}

// The list with the name days of fills (by line, from 1) written in their blank columns.
void FillNameDays(const Spool& list, const std::map<size_t, std::string>& fills, Spool& filled) {
  LineSplitter lines;
  size_t number = 0;
  const auto line = [&](std::string_view bytes) {
    const auto fill = fills.find(++number);
    filled.Write(fill == fills.end() ? std::string(bytes) : WithNameDay(bytes, fill->second));
    filled.Write("\r\n");
  };
  list.Read([&](std::string_view bytes) {
    lines.Add(bytes, line);
    return true;
  });
  lines.Finish(line);
}

// The list's form where it is text in an encoding of Unicode, as Notepad saves it (UTF-16, or
// UTF-8 with its mark), rather than a list's bytes; nullopt for a list.
std::optional<TextForm> UnicodeFormOf(const std::string& path) {
  std::FILE* file = platform::OpenForReading(path);
  if (file == nullptr) return std::nullopt;  // the list's reader says why
  char start[4];
  const size_t count = std::fread(start, 1, sizeof start, file);
  std::fclose(file);
  const EncodingGuess guess = DetectEncoding(std::string_view(start, count));
  if (!guess.sure || (guess.encoding == TextEncoding::kUtf8 && guess.mark == 0)) return std::nullopt;
  return TextForm{guess.encoding, guess.mark, std::nullopt, true};
}

// The list at path, text in an encoding of Unicode, into the session as it is (its bytes read
// and its lines handed on). Throws Trouble.
void AddUnicodeText(const std::string& path, EditSession& session,
                    const std::function<void(std::string_view)>& hand) {
  std::FILE* file = platform::OpenForReading(path);
  if (file == nullptr) throw text::Trouble("", path, text::SystemError(errno));
  LineSplitter lines;
  size_t number = 0;
  const auto line = [&](std::string_view utf8) {
    // Its text cannot be shown whole, and a list saved without it would lose it.
    if (lines.cut() != 0) {
      throw text::Trouble(
          text::Fill(text::Tr("{1}; the list cannot be edited, and is kept as it was"),
                     {LineTooLong(path, number + 1, lines.cut())}));
    }
    if (number++ == 0) utf8 = WithoutAnyBom(utf8);
    hand(std::string(utf8) + "\n");
  };
  TextDecoder decoder("", [&](std::string_view utf8) { lines.Add(utf8, line); });
  char buffer[64 * 1024];
  size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    session.AddRead(std::string_view(buffer, count));
    decoder.Read(std::string_view(buffer, count));
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) throw text::Trouble("", path, std::make_error_code(std::errc::io_error));
  decoder.Finish();
  lines.Finish(line);
}

// The form the copy came back in from the editor: the one it was handed in, or what the editor
// saved instead, the set the system saves single-byte text in among them.
TextForm FormOfCopy(EditSession& session) {
  FormJudge judge(platform::EditorCodePage());
  std::FILE* copy = session.Text();
  char buffer[64 * 1024];
  size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, copy)) > 0) {
    judge.Add(std::string_view(buffer, count));
  }
  return judge.Finish();
}

int Edit(const std::string& path, Reporter& reporter) {
  EditSession session(path, reporter.Taker());
  // Handed to the editor in the form the system's editors read and keep (platform::EditorForm):
  // its mark first, its lines ended so.
  const platform::EditorTextForm form = platform::EditorForm();
  bool begun = false;
  const auto hand = [&](std::string_view utf8) {
    std::string text = begun ? "" : form.mark;
    begun = true;
    for (const char c : utf8) {
      if (c == '\n') {
        text += form.line_end;
      } else {
        text += c;
      }
    }
    return text;
  };
  const std::optional<TextForm> unicode = session.is_new() ? std::nullopt : UnicodeFormOf(path);
  if (unicode) {
    reporter.Note(text::Fill(
        text::Tr("{1} is text in {2}, not a list, which pripomen reads byte by byte: it is shown "
                 "as its text, and written back as a list when you save it"),
        {path, FormName(*unicode)}));
    AddUnicodeText(path, session, [&](std::string_view utf8) { session.AddText(hand(utf8)); });
  } else if (!session.is_new()) {
    // The list streams into the copy; what is kept of it is a digest of its bytes and of the text.
    uint64_t from_ctrl_z = 0;  // the Ctrl-Z and what follows it
    uint64_t too_long = 0;     // the length of the first line too long to hold
    const ListText old = ReadListText(
        path,
        [&](size_t, const ListLine& line) {
          if (line.cut_length != 0) {  // the edit is refused below
            if (too_long == 0) too_long = line.cut_length;
            return;
          }
          session.AddText(hand(ExportLine(line)));
          session.AddRead(line.bytes);
          if (line.end == LineBreak::kCr) session.AddRead("\r");
          if (line.end == LineBreak::kCrLf) session.AddRead("\r\n");
        },
        false,
        [&](std::string_view rest) {
          session.AddRead(rest);
          from_ctrl_z += rest.size();
        });
    if (old.too_long_line != 0) {
      // Its text cannot be shown whole, and a list saved without it would lose it.
      throw text::Trouble(
          text::Fill(text::Tr("{1}; the list cannot be edited, and is kept as it was"),
                     {LineTooLong(path, old.too_long_line, too_long)}));
    }
    if (from_ctrl_z > 1) {
      reporter.Note(text::Fill(
          text::Tr("{1}:{2}: a Ctrl-Z ends the list here; what follows it, which pripomen "
                   "never reads, is not in the text to edit and goes when the list is saved "
                   "(it stays in {3})"),
          {path, std::to_string(old.ctrl_z_line), BackupOf(path)}));
    }
  }
  session.EndCopy(begun ? std::string() : hand(ColumnHint()));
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
          text::MayNeedQuotes(editor)
              ? text::Tr("the editor \"{1}\" cannot be run; a program whose path holds blanks "
                         "goes in double quotes in VISUAL or EDITOR, its options after them")
              : text::Tr("the editor \"{1}\" cannot be run; name one in VISUAL or EDITOR"),
          {editor}));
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
        reporter.Note(ended);
      }
      return kFindings;
    }
    if (!changed) {
      reporter.Note(text::Fill(text::Tr("no changes; {1} is kept as it was"), {path}));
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
      // Saved in another form (Notepad's "ANSI" or "Unicode"), it is read in that one, and said.
      const TextForm back = FormOfCopy(session);
      if (!back.sure) {
        TextForm other = back;
        other.page = *back.page == text::CodePage::kLatin2 ? text::CodePage::kWindows1250
                                                             : text::CodePage::kLatin2;
        reporter.Note(text::Fill(text::Tr("your text was saved in {1} or {2}, which read some of "
                                          "its letters otherwise; it is read as {1}, the system's"),
                                 {FormName(back), FormName(other)}));
      } else if (back.encoding != TextEncoding::kUtf8 || back.page) {
        // UTF-8 with its mark or without is the text as it was handed: nothing to say.
        reporter.Note(text::Fill(text::Tr("your text was saved in {1}; it is read as such"),
                                 {FormName(back)}));
      }
      importer.AddText(SourceOfOpenFile(path, session.Text()), back.page);
      importer.Finish();
      if (importer.refused()) {
        importer.TellRefusals(reporter.Taker());
        if (EditAgain()) continue;
        session.Keep(EditSession::KeptAsItWas());
        return kFindings;
      }
      importer.Tell(reporter.Taker());
      if (session.SameAsRead(list_digest)) {
        // The text changed, only not in anything the list holds (blanks after a name, the line
        // ends): "no changes" is said only of a text byte for byte as it was shown.
        session.Settled();
        reporter.Note(
            text::Fill(text::Tr("your text makes the same list; {1} is kept as it was"), {path}));
        return kClean;
      }
      // The list is checked as it would be written; name days filled from the calendar, when
      // asked for, are checked again.
      std::unique_ptr<PendingList> pending;
      std::unique_ptr<Spool> filled;
      bool edit_again = false;
      for (;;) {
        pending.reset();  // the new list's file is named after the list: one at a time
        pending = std::make_unique<PendingList>(path);
        (filled ? *filled : list).Read([&](std::string_view bytes) {
          pending->Write(bytes);
          return true;
        });
        pending->Finish();
        bool findings = false;
        std::map<size_t, std::string> fills;
        // Numbered as the editor shows the text: the hint's lines, left out of the list, count.
        CheckList(pending->path(), KindOfList(path), path, [&](const Finding& finding) {
          Finding in_text = finding;
          in_text.line += importer.left_out_lines();
          reporter.Tell(FindingNotice(path, in_text));
          findings = findings || !finding.note;
          if (!finding.fill.empty()) fills[finding.line] = finding.fill;
        });
        FinishOut();
        // A line that pripomen would not show as it was meant is the user's to mend or to keep;
        // a blank name day the calendar has, to fill or to leave.
        if (!findings && fills.empty()) break;
        const Choice choice = EditSaveOrQuit(!fills.empty(), !findings);
        if (choice == Choice::kEdit) {
          edit_again = true;
          break;
        }
        if (choice == Choice::kQuit) {
          session.Keep(EditSession::KeptAsItWas());
          return kFindings;
        }
        if (choice == Choice::kSave) break;
        auto next = std::make_unique<Spool>();
        FillNameDays(filled ? *filled : list, fills, *next);
        filled = std::move(next);
        reporter.Note(text::Fill(text::TrN("{1} name day filled from the calendar",
                                           "{1} name days filled from the calendar", fills.size()),
                                 {std::to_string(fills.size())}));
      }
      if (edit_again) continue;
      switch (session.Replace(*pending)) {
        case EditSession::Replaced::kWritten:
          break;
        case EditSession::Replaced::kChangedMeanwhile:
        case EditSession::Replaced::kFailed:
          return kTrouble;
      }
      reporter.Notes(pending->access_notes());
    } catch (const text::Trouble& failure) {
      FlushOut();
      reporter.Fail(failure);
      session.Keep(text::Tr("your text is kept in {2}"));
      return kTrouble;
    }
    reporter.Note(session.is_new() ? text::Fill(text::Tr("wrote {1}"), {path})
                                   : text::Fill(text::Tr("wrote {1}; the old list is {2}"),
                                                {path, BackupOf(path)}));
    return kClean;
  }
}

}  // namespace

int EditCommand(const std::string& path, Reporter& reporter) {
  int status = kTrouble;
  {
    const platform::EditSignals signals;
    status = Edit(path, reporter);
  }
  // Cleaned up (the private folder gone, no lock held): ended as the signal would have.
  const int caught = platform::EditSignals::Caught();
  if (caught != 0 && !platform::EditSignals::IsInterrupt(caught))
    platform::EditSignals::EndBy(caught);
  return status;
}

}  // namespace lists
