#include "lists/edit.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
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
#include "lists/read/text_import.h"
#include "lists/reporter.h"
#include "lists/write/kept_texts.h"
#include "lists/write/output.h"
#include "lists/write/safe_write.h"
#include "lists/write/spool.h"
#include "platform/edit_signals.h"
#include "platform/editor.h"
#include "platform/file_replace.h"
#include "platform/private_dir.h"
#include "platform/streams.h"
#include "platform/terminal.h"
#include "text/content_digest.h"
#include "text/program_search.h"
#include "text/translate.h"
#include "text/trouble.h"

namespace lists {

namespace {

// Thrown under the lock when the list is no longer what the edit read.
struct ChangedMeanwhile {};

// True when the list at path is yet to be made: nothing is there, and its directory is.
bool IsNew(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(std::filesystem::u8path(path), error);
  // A loop of links is no missing folder.
  if (error && error != std::errc::no_such_file_or_directory) throw text::Trouble("", path, error);
  if (status.type() != std::filesystem::file_type::not_found) return false;
  const std::filesystem::path parent = std::filesystem::u8path(path).parent_path();
  if (!parent.empty()) {
    const auto folder = std::filesystem::status(parent, error);
    if (error && error != std::errc::no_such_file_or_directory) {
      throw text::Trouble("", parent.u8string(), error);
    }
    if (!std::filesystem::is_directory(folder))
      throw text::Trouble(text::Fill(text::Tr("{1}: no such directory"), {path}));
  }
  return true;
}

// What the list at path holds now: its size and the digest of its bytes.
text::ReadStamp StampOf(const std::string& path) {
  text::ReadStamp stamp;
  errno = 0;
  std::FILE* file = platform::OpenForReading(path);
  if (file == nullptr) {
    if (errno == ENOENT) return stamp;
    throw text::Trouble("", path, text::SystemError(errno));
  }
  stamp.exists = true;
  text::ContentDigest digest;
  char buffer[64 * 1024];
  size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    digest.Add(std::string_view(buffer, count));
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) throw text::Trouble("", path, std::make_error_code(std::errc::io_error));
  stamp.size = digest.size();
  stamp.digest = digest.value();
  return stamp;
}

text::ReadStamp StampOf(const text::ContentDigest& digest) {
  return {true, digest.size(), digest.value(), 0};
}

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

// The text the editor left, opened only as the file this process made and read once through a
// digest as it streams past; held open, so that what is imported or kept is the file digested.
class EditedCopy {
 public:
  // Throws Trouble.
  EditedCopy(platform::PrivateFolder& folder, const std::string& name)
      : path_(folder.PathOf(name)) {
    std::error_code error;
    switch (folder.OpenOwn(name, file_, error)) {
      case platform::CopyState::kOwn:
        break;
      case platform::CopyState::kReplaced:
        throw text::Trouble(
            text::Fill(text::Tr("{1}: the file to edit is no longer the one made for you (a link, "
                                "another user's file, or another folder in its place); nothing "
                                "written"),
                       {path_}));
      case platform::CopyState::kFailed:
        throw text::Trouble("", path_, error);
    }
    char buffer[64 * 1024];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file_)) > 0) {
      digest_.Add(std::string_view(buffer, count));
    }
    if (std::ferror(file_) != 0) {
      std::fclose(file_);
      throw text::Trouble("", path_, std::make_error_code(std::errc::io_error));
    }
  }
  ~EditedCopy() { std::fclose(file_); }
  EditedCopy(const EditedCopy&) = delete;
  EditedCopy& operator=(const EditedCopy&) = delete;

  // True unless the copy holds the bytes whose digest is text.
  bool Differs(const text::ContentDigest& text) const {
    return digest_.size() != text.size() || digest_.value() != text.value();
  }

  // The copy, to be read from its start to its end. Throws Trouble.
  std::FILE* FromStart() {
    std::clearerr(file_);
    if (std::fseek(file_, 0, SEEK_SET) != 0) {
      throw text::Trouble("", path_, std::make_error_code(std::errc::io_error));
    }
    return file_;
  }

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  text::ContentDigest digest_;
};

// The list as it was, and where the text is.
std::string KeptAsItWas() { return text::Tr("{1} is kept as it was; your text is kept in {2}"); }

// Keeps the user's text where the next edit and check find it, and says where; where it cannot
// go there, the private copy stays and is named instead. message is a sentence with {1} for the
// list and {2} for where the text is kept.
void KeepUsersText(const std::string& path, EditedCopy& text, const std::string& message,
                   platform::PrivateFolder& folder, const std::string& name, Reporter& reporter) {
  std::string kept;
  try {
    kept = KeepText(RealPathOf(path), text.FromStart());
  } catch (const text::Trouble& failure) {
    reporter.Fail(failure);
    folder.Keep();
    kept = folder.PathOf(name);
  }
  reporter.Note(text::Fill(message, {path, kept}));
}

int EditSession(const std::string& path, Reporter& reporter) {
  const bool is_new = IsNew(path);
  reporter.Notes(KeptTextNotes(path));
  platform::PrivateFolder folder;
  if (const std::error_code error = folder.Make()) {
    throw text::Trouble(text::Tr("cannot make a folder to edit in"), "", error);
  }
  const std::string name =
      platform::EditCopyName(std::filesystem::u8path(FollowLinks(path)).filename().u8string());
  // The list streams into the copy; what is kept of it is a digest of its bytes and of the text.
  text::ReadStamp read;
  text::ContentDigest text_digest;
  {
    std::error_code error;
    std::FILE* copy = folder.Create(name, error);
    if (copy == nullptr) throw text::Trouble("", folder.PathOf(name), error);
    bool failed = false;
    if (!is_new) {
      text::ContentDigest list_digest;
      uint64_t from_ctrl_z = 0;  // the Ctrl-Z and what follows it
      uint64_t too_long = 0;     // the length of the first line too long to hold
      const ListText old = ReadListText(
          path,
          [&](size_t, const ListLine& line) {
            if (line.cut_length != 0) {  // the edit is refused below
              if (too_long == 0) too_long = line.cut_length;
              return;
            }
            const std::string exported = ExportLine(line);
            text_digest.Add(exported);
            failed |= std::fwrite(exported.data(), 1, exported.size(), copy) != exported.size();
            list_digest.Add(line.bytes);
            if (line.end == LineBreak::kCr) list_digest.Add("\r");
            if (line.end == LineBreak::kCrLf) list_digest.Add("\r\n");
          },
          false,
          [&](std::string_view rest) {
            list_digest.Add(rest);
            from_ctrl_z += rest.size();
          });
      if (old.too_long_line != 0) {
        // Its text cannot be shown whole, and a list saved without it would lose it.
        std::fclose(copy);
        throw text::Trouble(
            text::Fill(text::Tr("{1}; the list cannot be edited, and is kept as it was"),
                       {LineTooLong(path, old.too_long_line, too_long)}));
      }
      read = StampOf(list_digest);
      if (from_ctrl_z > 1) {
        reporter.Note(text::Fill(
            text::Tr("{1}:{2}: a Ctrl-Z ends the list here; what follows it, which pripomen "
                     "never reads, is not in the text to edit and goes when the list is saved "
                     "(it stays in {3})"),
            {path, std::to_string(old.ctrl_z_line), BackupOf(path)}));
      }
    }
    // A list yet to be written, or empty, opens with where its columns are.
    if (text_digest.size() == 0) {
      const std::string hint = ColumnHint();
      text_digest.Add(hint);
      failed |= std::fwrite(hint.data(), 1, hint.size(), copy) != hint.size();
    }
    if ((std::fclose(copy) != 0) || failed) {
      throw text::Trouble("", folder.PathOf(name), std::make_error_code(std::errc::io_error));
    }
  }
  const std::string editor = platform::EditorCommand();
  for (;;) {
    const platform::EditorRun run = platform::RunEditor(editor, folder.PathOf(name));
    EditedCopy edited(folder, name);
    const bool changed = edited.Differs(text_digest);
    if (run.caught != 0) {
      // The terminal may be gone: what is kept is named again by the next edit and check.
      if (changed) KeepUsersText(path, edited, KeptAsItWas(), folder, name, reporter);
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
        KeepUsersText(path, edited,
                      text::Fill(text::Tr("{3}; {1} is kept as it was; your text is kept in {2}"),
                                 {"{1}", "{2}", editor_said}),
                      folder, name, reporter);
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
    bool saved = false;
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
      importer.AddText(SourceOfOpenFile(path, edited.FromStart()));
      importer.Finish();
      if (importer.refused()) {
        importer.TellRefusals(reporter.Taker());
        if (EditAgain()) continue;
        KeepUsersText(path, edited, KeptAsItWas(), folder, name, reporter);
        return kFindings;
      }
      importer.Tell(reporter.Taker());
      if (!is_new && text::SameContent(read, StampOf(list_digest))) {
        // The text changed, only not in anything the list holds (blanks after a name, the line
        // ends): "no changes" is said only of a text byte for byte as it was shown.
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
          KeepUsersText(path, edited, KeptAsItWas(), folder, name, reporter);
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
      try {
        pending->Commit([&] {
          if (!text::SameContent(read, StampOf(FollowLinks(path)))) throw ChangedMeanwhile();
        });
      } catch (const text::Trouble&) {
        saved = pending->committed();
        throw;
      }
      reporter.Notes(pending->access_notes());
    } catch (const ChangedMeanwhile&) {
      FlushOut();
      KeepUsersText(
          path, edited,
          text::Tr("{1} changed while you were editing it; your text is kept in {2}; nothing "
                   "written"),
          folder, name, reporter);
      return kTrouble;
    } catch (const text::Trouble& failure) {
      FlushOut();
      reporter.Fail(failure);
      if (!saved)
        KeepUsersText(path, edited, text::Tr("your text is kept in {2}"), folder, name, reporter);
      return kTrouble;
    }
    reporter.Note(
        is_new ? text::Fill(text::Tr("wrote {1}"), {path})
               : text::Fill(text::Tr("wrote {1}; the old list is {2}"), {path, BackupOf(path)}));
    return kClean;
  }
}

}  // namespace

int EditCommand(const std::string& path, Reporter& reporter) {
  int status = kTrouble;
  {
    const platform::EditSignals signals;
    status = EditSession(path, reporter);
  }
  // Cleaned up (the private folder gone, no lock held): ended as the signal would have.
  const int caught = platform::EditSignals::Caught();
  if (caught != 0 && !platform::EditSignals::IsInterrupt(caught))
    platform::EditSignals::EndBy(caught);
  return status;
}

}  // namespace lists
