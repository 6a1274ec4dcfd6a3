/*
 * Keeps a copy of the user's text in the state folder when a list could not be saved, and finds
 * and describes such copies later. RealPathOf gives the one path by which a list is known;
 * KeepText writes under a name built from it, and KeptTextsOf picks out the folder entries whose
 * names match it. Both must therefore be given the same real path and take the name limit from the
 * same folder. KeptTextNotes ties this together for the user, turning each match into a sentence.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "lists/write/kept_texts.h"
#include "lists/write/output.h"
#include "lists/write/private_folder.h"
#include "lists/write/safe_write.h"
#include "platform/private_dir.h"
#include "text/translate.h"
#include "text/trouble.h"

namespace lists {

namespace {

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::string RealPathOf(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path target = fs::u8path(FollowLinks(path));
  std::error_code error;
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  // The folder alone is resolved, and the file name is put back afterwards, so a list that does
  // not exist yet still gets a real path as long as its folder exists. An empty folder was made
  // "." above because canonical fails on an empty path.
  const fs::path real = fs::canonical(folder, error);
  if (error) return target.u8string();
  return (real / target.filename()).u8string();
}

std::vector<KeptText> KeptTextsOf(const std::string& real_path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const std::optional<std::string> folder = StateFolder(false, error);
  std::vector<KeptText> kept;
  if (!folder) return kept;
  const NameLimit limit = NameLimitIn(*folder);
  // An error while opening or stepping ends the loop, and the entries found until then are still
  // sorted and returned.
  for (fs::directory_iterator entry(fs::u8path(*folder), error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().u8string();
    if (const std::optional<KeptName> found = KeptNameOf(name, real_path, limit)) {
      kept.push_back({entry->path().u8string(), found->seconds, found->editor_file});
    }
  }
  std::sort(kept.begin(), kept.end(), [](const KeptText& a, const KeptText& b) {
    // In one second "-2" comes after none, "-10" after "-9".
    if (a.seconds != b.seconds) return a.seconds < b.seconds;
    return a.path.size() != b.path.size() ? a.path.size() < b.path.size() : a.path < b.path;
  });
  return kept;
}

// from is read from its current position and stays open; closing it is the caller's task.
std::string KeepText(const std::string& real_path, std::FILE* from,
                     const std::string& editor_file) {
  std::error_code error;
  const std::optional<std::string> folder = StateFolder(true, error);
  if (!folder)
    throw text::Trouble(text::Tr("cannot keep your text in the state folder"), "", error);
  const NameLimit limit = NameLimitIn(*folder);
  const int64_t now = Now();
  // Each count gives another name for the same second: 1 has no suffix, 2 gives "-2", up to
  // "-999".
  for (unsigned count = 1; count < 1000; ++count) {
    const std::string path = JoinPath(*folder, KeptTextName(real_path, now, count, limit, editor_file));
    std::FILE* kept = platform::CreatePrivateFile(path, error);
    if (kept == nullptr) {
      // A taken name is no failure but the cue to try the next count, so an earlier kept text is
      // not overwritten. Other errors would meet every count alike and are thrown at once.
      if (error == std::errc::file_exists) continue;
      throw text::Trouble(text::Tr("cannot keep your text as"), path, error);
    }
    bool failed = false;
    char buffer[64 * 1024];
    size_t got = 0;
    while (!failed && (got = std::fread(buffer, 1, sizeof buffer, from)) > 0) {
      failed = std::fwrite(buffer, 1, got, kept) != got;
    }
    // fread returns 0 both at the end and on an error, and ferror tells them apart. Without it a
    // text cut short would pass as whole.
    failed |= std::ferror(from) != 0;
    // Buffered bytes may reach the disk only in fclose, so a full disk can first show here. The |=
    // also makes fclose run when an earlier step has failed, so the file is closed before it is
    // removed.
    failed |= std::fclose(kept) != 0;
    if (failed) {
      // The result of the removal is not looked at; the error thrown is io_error whichever step
      // failed.
      std::filesystem::remove(std::filesystem::u8path(path), error);
      throw text::Trouble(text::Tr("cannot keep your text as"), path,
                          std::make_error_code(std::errc::io_error));
    }
    return path;
  }
  throw text::Trouble(text::Tr("cannot keep your text: too many kept this second"));
}

std::string KeptAsItWasMessage() {
  return text::Tr("{1} is kept as it was; your text is kept in {2}");
}

std::string EditorFileNote(const std::string& editor_file, const std::string& path) {
  // The name must be longer than the ending, so a bare "~" is not taken for a backup.
  const auto ends = [&](std::string_view end) {
    return editor_file.size() > end.size() &&
           editor_file.compare(editor_file.size() - end.size(), end.size(), end) == 0;
  };
  // vim names its swap file .NAME.swp, and .swo, .swn... while another is there.
  const bool swap = editor_file.size() > 5 && editor_file[0] == '.' &&
                    editor_file.compare(editor_file.size() - 4, 3, ".sw") == 0 &&
                    editor_file.back() >= 'a' && editor_file.back() <= 'z';
  std::string sentence;
  if (swap) {
    sentence = text::Tr("vim's swap file is kept as {1}; `vim -r` reads it");
  } else if (ends(".save")) {
    sentence = text::Tr("nano's emergency save of your text is kept as {1}");
  } else if (editor_file.size() > 2 && editor_file.front() == '#' && editor_file.back() == '#') {
    sentence = text::Tr("the editor's auto-save file is kept as {1}");
  } else if (ends("~")) {
    sentence = text::Tr("the editor's backup file is kept as {1}");
  } else {
    sentence = text::Tr("a file the editor left, {2}, is kept as {1}");
  }
  // path fills {1} in each of the sentences, while {2}, the editor's own name for the file,
  // appears in the last one alone.
  return text::Fill(sentence, {path, editor_file});
}

std::vector<std::string> KeptTextNotes(const std::string& path) {
  const std::string real_path = RealPathOf(path);
  std::vector<std::string> notes = RecoverEndedEdits(path, real_path);
  // The lookup goes by real_path, but the notes show path as the caller gave it, so users see the
  // name they know.
  for (const KeptText& kept : KeptTextsOf(real_path)) {
    if (kept.editor_file.empty()) {
      notes.push_back(text::Fill(text::Tr("an unsaved edit of {1} from {2} is kept in {3}"),
                                 {path, UtcText(kept.seconds), kept.path}));
    } else {
      notes.push_back(text::Fill(text::Tr("from an edit of {1} on {2}: {3}"),
                                 {path, UtcText(kept.seconds),
                                  EditorFileNote(kept.editor_file, kept.path)}));
    }
  }
  return notes;
}

}  // namespace lists
