#include "lists/edit.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "lists/check.h"
#include "lists/commands.h"
#include "lists/export.h"
#include "lists/import.h"
#include "lists/list_text.h"
#include "lists/output.h"
#include "lists/safe_write.h"
#include "lists/trouble.h"
#include "platform/editor.h"
#include "platform/file_replace.h"
#include "platform/terminal.h"

namespace lists {

namespace {

// Removes the private file however the edit ends, unless it is to be kept.
class PrivateFile {
 public:
  PrivateFile(const std::string& name, const std::string& bytes)
      : path_(platform::MakePrivateFile(name, bytes)) {}
  ~PrivateFile() {
    if (!kept_) platform::RemoveFile(path_);
  }
  PrivateFile(const PrivateFile&) = delete;
  PrivateFile& operator=(const PrivateFile&) = delete;
  const std::string& path() const { return path_; }
  void Keep() { kept_ = true; }

 private:
  std::string path_;
  bool kept_ = false;
};

// True when the list at path is yet to be made: nothing is there, and its directory is.
bool IsNew(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(std::filesystem::u8path(path), error);
  if (status.type() != std::filesystem::file_type::not_found) return false;
  const std::filesystem::path parent = std::filesystem::u8path(path).parent_path();
  if (!parent.empty() && !std::filesystem::is_directory(parent, error)) {
    throw Trouble(path + ": no such directory");
  }
  return true;
}

// Asks until the answer is one of the two; no answer at all is "quit".
bool EditAgain() {
  for (;;) {
    const std::optional<std::string> answer =
        platform::AskOnTerminal("pripomen-list: edit again, or quit without saving? [e/q] ");
    if (!answer) return false;
    if (*answer == "e" || *answer == "E" || *answer == "y" || *answer == "Y") return true;
    if (*answer == "q" || *answer == "Q" || *answer == "n" || *answer == "N") return false;
  }
}

}  // namespace

int EditCommand(const std::string& path) {
  const bool is_new = IsNew(path);
  std::string old_list;
  std::string text;
  if (!is_new) {
    const ListText old = ReadListText(path);
    old_list = ListBytes(old);
    text = ExportText(old);
    if (old.ctrl_z && !old.after_ctrl_z.empty()) {
      SayError(path + ":" + std::to_string(old.ctrl_z_line) +
               ": a Ctrl-Z ends the list here; what follows it, which pripomen never reads, is "
               "not in the text to edit and goes when the list is saved (it stays in " +
               BackupOf(path) + ")");
    }
  }
  PrivateFile file(std::filesystem::u8path(path).filename().u8string(), text);
  const std::string editor = platform::EditorCommand();
  for (;;) {
    const platform::EditorRun run = platform::RunEditor(editor, file.path());
    if (!run.started || (run.exited && (run.status == 126 || run.status == 127))) {
      throw Trouble("the editor \"" + editor + "\" cannot be run; name one in VISUAL or EDITOR");
    }
    if (!run.exited || run.status != 0) {
      SayError("the editor " + std::string(run.exited ? "exited with status " : "was ended by signal ") +
               std::to_string(run.status) + "; " + path + " is kept as it was");
      return kFindings;
    }
    // From here on the user's work is in the file: should it not reach the list, it stays.
    bool saved = false;
    try {
      const std::string edited = ReadInput(file.path());
      if (edited == text) {
        SayError("no changes; " + path + " is kept as it was");
        return kClean;
      }
      const ImportResult result = ImportListText({path, edited});
      if (!result.refusals.empty()) {
        for (const std::string& refusal : result.refusals) SayError(refusal);
        if (EditAgain()) continue;
        SayError(path + " is kept as it was");
        return kFindings;
      }
      if (!is_new && result.list == old_list) {
        SayError("no changes; " + path + " is kept as it was");
        return kClean;
      }
      ShowImportResult(result);
      PendingList pending(path, result.list);
      for (const Finding& finding : CheckList(pending.path(), KindOfList(path), path)) {
        WriteText(FormatFinding(path, finding) + "\n");
      }
      FinishOut();
      try {
        pending.Commit();
      } catch (const Trouble&) {
        saved = pending.committed();
        throw;
      }
    } catch (const Trouble& failure) {
      FlushOut();
      SayError(failure.what());
      if (!saved) {
        file.Keep();
        SayError("your text is kept in " + file.path());
      }
      return kTrouble;
    }
    SayError("wrote " + path + (is_new ? "" : "; the old list is " + BackupOf(path)));
    return kClean;
  }
}

}  // namespace lists
