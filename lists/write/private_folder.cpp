#include "lists/write/private_folder.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "lists/write/kept_texts.h"
#include "lists/write/output.h"
#include "platform/editor.h"
#include "platform/file_replace.h"
#include "platform/lock_file.h"
#include "text/translate.h"
#include "text/trouble.h"

namespace lists {

namespace {

// The folder's own file: which list the edit is of, which process runs it, and which bytes need
// no keeping; locked while the edit runs.
constexpr const char* kMarkerName = ".pripomen-edit";
constexpr std::string_view kMarkerHead = "pripomen-list edit\n";

std::string DigestLine(std::string_view key, const text::ContentDigest& digest) {
  char line[80];
  std::snprintf(line, sizeof line, "%.*s %" PRIu64 " %016" PRIx64 "\n",
                static_cast<int>(key.size()), key.data(), digest.size(), digest.value());
  return line;
}

text::ContentDigest DigestOf(std::string_view bytes) {
  text::ContentDigest digest;
  digest.Add(bytes);
  return digest;
}

bool Same(const text::ContentDigest& a, const text::ContentDigest& b) {
  return a.size() == b.size() && a.value() == b.value();
}

// What a marker says.
struct Marker {
  bool valid = false;
  uint64_t pid = 0;
  std::string list;  // the digest line of the list's real path
  bool editing = false;  // the editor was started
};

// A digest as DigestLine wrote it: it is compared with DigestLine's of another digest.
struct WrittenDigest {
  uint64_t size = 0;
  uint64_t value = 0;
};

Marker ReadMarker(std::FILE* file, std::vector<WrittenDigest>& digests) {
  Marker marker;
  std::string bytes;
  char buffer[4096];
  size_t got = 0;
  while (bytes.size() < 64 * 1024 && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.append(buffer, got);
  }
  if (bytes.compare(0, kMarkerHead.size(), kMarkerHead) != 0) return marker;
  size_t at = kMarkerHead.size();
  while (at < bytes.size()) {
    const size_t end = bytes.find('\n', at);
    if (end == std::string::npos) break;  // a line half written
    const std::string line = bytes.substr(at, end - at);
    at = end + 1;
    unsigned long long first = 0;
    unsigned long long second = 0;
    if (std::sscanf(line.c_str(), "pid %llu", &first) == 1) marker.pid = first;
    if (line.compare(0, 5, "list ") == 0) marker.list = line + "\n";
    if (line == "editing") marker.editing = true;
    if (std::sscanf(line.c_str(), "keep-not %llu %llx", &first, &second) == 2) {
      digests.push_back({first, second});
    }
  }
  marker.valid = marker.pid != 0 && !marker.list.empty();
  return marker;
}

// Moves what the folder holds to the state folder as what an edit of list left, but the
// marker, links (they hold no bytes) and files holding only bytes that need no keeping, which
// go, as does everything before the editor ran (editing false); tells what is kept where (with
// say_kept) and what could not be. True when nothing but the marker is left.
bool Settle(platform::OwnFolder& folder, const std::string& list, const std::string& real_path,
            const std::string& copy_name, const std::vector<WrittenDigest>& no_keeping,
            bool editing, bool say_kept, const text::NoticeTaker& tell) {
  for (const std::string& name : folder.Names()) {
    if (name == kMarkerName) continue;
    platform::OwnFolder::Found found = folder.Open(name);
    if (found.link) {
      folder.RemoveName(name);
      continue;
    }
    if (found.error) continue;  // left, and said below
    if (!found.regular) {
      folder.RemoveName(name);  // an empty folder goes; anything else stays
      continue;
    }
    if (!found.mine) {  // neither read nor deleted
      std::fclose(found.file);
      continue;
    }
    text::ContentDigest digest;
    char buffer[64 * 1024];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, found.file)) > 0) {
      digest.Add(std::string_view(buffer, got));
    }
    bool keep = editing && (std::ferror(found.file) != 0 || digest.size() > 0);
    for (const WrittenDigest& known : no_keeping) {
      if (known.size == digest.size() && known.value == digest.value()) keep = false;
    }
    if (!keep) {
      std::fclose(found.file);
      folder.RemoveName(name);
      continue;
    }
    try {
      std::clearerr(found.file);
      if (std::fseek(found.file, 0, SEEK_SET) != 0) {
        throw text::Trouble("", folder.PathOf(name), std::make_error_code(std::errc::io_error));
      }
      const bool copy = name == copy_name;
      const std::string kept = KeepText(real_path, found.file, copy ? "" : name);
      std::fclose(found.file);
      folder.RemoveName(name);
      if (say_kept) {
        tell(text::NoteOf(copy ? text::Fill(KeptAsItWasMessage(), {list, kept})
                               : EditorFileNote(name, kept)));
      }
    } catch (const text::Trouble& failure) {
      std::fclose(found.file);
      tell(text::NoteOf(failure.what()));
    }
  }
  for (const std::string& name : folder.Names()) {
    if (name != kMarkerName) return false;
  }
  return true;
}

std::string ListLine(const std::string& real_path) {
  return DigestLine("list", DigestOf(real_path));
}

std::vector<WrittenDigest> Written(const std::vector<text::ContentDigest>& digests) {
  std::vector<WrittenDigest> written;
  for (const text::ContentDigest& digest : digests) {
    written.push_back({digest.size(), digest.value()});
  }
  return written;
}

std::string EditingFolder(bool make, std::error_code& error) {
  const std::optional<std::string> state = StateFolder(make, error);
  if (!state) return "";
  const std::string folder = JoinPath(*state, "editing");
  if (make && (error = platform::MakeFolders(folder))) return "";
  return folder;
}

}  // namespace

PrivateFolder::~PrivateFolder() {
  if (!made_) return;
  // Only what lies in the folder made, through its descriptor: a folder renamed into its place
  // is never emptied.
  const bool emptied =
      !kept_ && Settle(folder_, list_, real_path_, copy_name_, Written(no_keeping_), editing_, true,
                       tell_);
  if (marker_ != nullptr) std::fclose(marker_);  // its lock goes: the next run may settle it
  if (emptied) {
    folder_.RemoveName(kMarkerName);
    folder_.RemoveFolder();
  } else if (!kept_) {
    tell_(text::NoteOf(text::Fill(
        text::Tr("{1} is left as it is: it holds what could not be moved to the state folder"),
        {folder_.path()})));
  }
}

std::error_code PrivateFolder::Make(const std::string& list, const std::string& real_path,
                                    const std::string& copy_name, text::NoticeTaker tell) {
  list_ = list;
  real_path_ = real_path;
  copy_name_ = copy_name;
  tell_ = std::move(tell);
  std::string parent = platform::TemporaryFolder();
  if (!platform::NobodyElseWrites(parent)) {
    // Whoever may write there could swap the folder for one of their own while the editor runs.
    std::error_code error;
    const std::string own = EditingFolder(true, error);
    if (own.empty()) return error;
    tell_(text::NoteOf(text::Fill(
        text::Tr("other users may write in the temporary folder {1}; the text to edit is made "
                 "in {2} instead"),
        {parent, own})));
    parent = own;
  }
  if (const std::error_code error = folder_.MakeIn(parent, "pripomen-")) return error;
  made_ = true;
  std::error_code error;
  marker_ = folder_.Create(kMarkerName, error);
  if (marker_ == nullptr) return error;
  // Locked before anything else is in the folder: a folder without its lock is an ended edit's.
  if (platform::LockOpenFile(marker_) == platform::FileLock::kHeld) {
    return std::make_error_code(std::errc::device_or_resource_busy);
  }
  const std::string head = std::string(kMarkerHead) + "pid " +
                           std::to_string(platform::ProcessNumber()) + "\n" +
                           ListLine(real_path_);
  if (std::fwrite(head.data(), 1, head.size(), marker_) != head.size() ||
      std::fflush(marker_) != 0) {
    return std::make_error_code(std::errc::io_error);
  }
  return {};
}

void PrivateFolder::NeedNotKeep(const text::ContentDigest& bytes) {
  for (const text::ContentDigest& known : no_keeping_) {
    if (Same(known, bytes)) return;
  }
  no_keeping_.push_back(bytes);
  if (marker_ == nullptr) return;
  const std::string line = DigestLine("keep-not", bytes);
  std::fwrite(line.data(), 1, line.size(), marker_);
  std::fflush(marker_);
}

void PrivateFolder::EditorStarts() {
  if (editing_) return;
  editing_ = true;
  if (marker_ == nullptr) return;
  std::fputs("editing\n", marker_);
  std::fflush(marker_);
}

CopyState PrivateFolder::OpenOwn(const std::string& name, std::FILE*& file,
                                 std::error_code& error) {
  file = nullptr;
  // The editor wrote through the folder's path: that path must still lead to this folder.
  if (!folder_.StillAtPath()) return CopyState::kReplaced;
  platform::OwnFolder::Found found = folder_.Open(name);
  if (found.link) return CopyState::kReplaced;
  if (found.error) {
    error = found.error;
    return CopyState::kFailed;
  }
  if (!found.regular || !found.mine) {
    if (found.file != nullptr) std::fclose(found.file);
    return CopyState::kReplaced;
  }
  file = found.file;
  return CopyState::kOwn;
}

std::optional<std::string> StateFolder(bool make, std::error_code& error) {
  const std::optional<std::string> home = platform::StateHome(error);
  if (!home) return std::nullopt;
  const std::string folder = JoinPath(*home, "pripomen");
  if (make) {
    if ((error = platform::MakeFolders(folder))) return std::nullopt;
  }
  return folder;
}

std::vector<std::string> RecoverEndedEdits(const std::string& list, const std::string& real_path) {
  namespace fs = std::filesystem;
  std::vector<std::string> notes;
  const text::NoticeTaker tell = [&](const text::Notice& notice) { notes.push_back(notice.what); };
  std::error_code error;
  const std::string copy_name =
      platform::EditCopyName(fs::u8path(real_path).filename().u8string());
  const std::string list_line = ListLine(real_path);
  for (const std::string& parent : {platform::TemporaryFolder(), EditingFolder(false, error)}) {
    if (parent.empty()) continue;
    std::vector<std::string> found;
    for (fs::directory_iterator entry(fs::u8path(parent), error), end; !error && entry != end;
         entry.increment(error)) {
      const std::string name = entry->path().filename().u8string();
      if (name.compare(0, 9, "pripomen-") == 0) found.push_back(entry->path().u8string());
    }
    error.clear();
    for (const std::string& path : found) {
      platform::OwnFolder folder;
      if (folder.OpenMade(path)) continue;  // another user's, or no folder
      platform::OwnFolder::Found marker = folder.Open(kMarkerName);
      if (marker.file == nullptr) continue;  // open (on Windows, by its running edit) or none
      std::vector<WrittenDigest> no_keeping;
      const Marker said = ReadMarker(marker.file, no_keeping);
      bool ended = said.valid && said.list == list_line && marker.regular && marker.mine;
      if (ended) {
        switch (platform::LockOpenFile(marker.file)) {
          case platform::FileLock::kTaken:
            break;
          case platform::FileLock::kHeld:
            ended = false;
            break;
          case platform::FileLock::kNoLocks:
            ended = said.pid != platform::ProcessNumber() && platform::ProcessEnded(said.pid);
            break;
        }
      }
      if (!ended) {
        std::fclose(marker.file);
        continue;
      }
      // Before its editor ran, the folder held nothing of the user's: it goes unsaid.
      if (said.editing) {
        notes.push_back(text::Fill(
            text::Tr("an edit of {1} was ended before it could keep your text; what it left in "
                     "{2} is moved to the state folder"),
            {list, path}));
      }
      const bool emptied = Settle(folder, list, real_path, copy_name, no_keeping, said.editing, false, tell);
      std::fclose(marker.file);
      if (emptied) {
        folder.RemoveName(kMarkerName);
        folder.RemoveFolder();
      } else {
        notes.push_back(text::Fill(
            text::Tr("{1} is left as it is: it holds what could not be moved to the state folder"),
            {path}));
      }
    }
  }
  return notes;
}

}  // namespace lists
