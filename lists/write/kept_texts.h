// The names of texts kept in the user's state folder when an edit could not be saved: each
// tells which list it belongs to (by a digest of the list's real path, which may be longer than
// a name may be, after the list's own name for the reader) and when it was kept.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lists/write/list_names.h"

namespace lists {

// "vyroci.txt-0123456789abcdef-20261226T013512Z.txt"; a second text kept in the same second
// gets "-2" before ".txt", and so on. seconds count from 1970 in UTC. A file an editor left
// beside the text it edited (its swap file, its backup) keeps its own name at the end instead of
// ".txt", after "_", so that the editor still knows it: "...T013512Z_.vyroci.txt.swp" (where the
// whole is too long, the start of its name goes, never its end).
std::string KeptTextName(std::string_view real_path, int64_t seconds, unsigned count,
                         NameLimit limit, std::string_view editor_file = {});

struct KeptName {
  int64_t seconds = 0;
  std::string editor_file;  // "" for the text itself
  bool operator==(const KeptName& other) const {
    return seconds == other.seconds && editor_file == other.editor_file;
  }
};
// What the file named entry keeps, if it is one of the list at real_path's.
std::optional<KeptName> KeptNameOf(std::string_view entry, std::string_view real_path,
                                   NameLimit limit);

// When the text named entry was kept, if it is one of the list at real_path; nullopt for a text
// of another list, or any other file.
std::optional<int64_t> KeptTextTime(std::string_view entry, std::string_view real_path,
                                    NameLimit limit);

// "2026-12-26 01:35 UTC" for seconds since 1970.
std::string UtcText(int64_t seconds);

struct KeptText {
  std::string path;
  int64_t seconds = 0;      // when it was kept, since 1970 in UTC
  std::string editor_file;  // the name an editor gave it, or "" for the text itself
};

// The list at path as a real path: its folder's, every link followed, and its name (the file a
// link there finally leads to). A folder that cannot be followed leaves path as it is.
std::string RealPathOf(const std::string& path);

// The texts kept of the list whose real path is real_path, oldest first; none where there is no
// state folder.
std::vector<KeptText> KeptTextsOf(const std::string& real_path);

// Copies what from holds, from where it stands to its end, a piece at a time, as a new kept text
// of the list at real_path, only this user's, in the state folder (made where there is none),
// and returns its path. Throws Trouble when from cannot be read or the text not written, leaving
// no kept text behind.
// editor_file, where given, is the name the editor gave the file it left.
std::string KeepText(const std::string& real_path, std::FILE* from,
                     const std::string& editor_file = "");

// "{1} is kept as it was; your text is kept in {2}"
std::string KeptAsItWasMessage();

// What an editor's file kept as path is, in a sentence: "vim's swap file is kept as PATH;
// `vim -r` reads it", told by the name the editor gave it.
std::string EditorFileNote(const std::string& editor_file, const std::string& path);

// "an unsaved edit of LIST from DATE is kept in PATH", for each kept text of the list at path,
// and a sentence for each file an editor left; first, the edits of the list that were ended
// before they could say so are moved to the state folder, and said (RecoverEndedEdits).
std::vector<std::string> KeptTextNotes(const std::string& path);

}  // namespace lists
