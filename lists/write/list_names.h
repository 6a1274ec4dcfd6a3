// The names the tool gives files beside a list, and names cut short for messages: each fits the
// file system's limit on a name, so that any list the system can open can be written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lists {

// How a file system counts a name's length: in bytes (POSIX) or in UTF-16 units (Windows).
enum class NameUnit { kBytes, kUtf16 };

struct NameLimit {
  size_t most = 255;
  NameUnit unit = NameUnit::kBytes;
};

// The limit of the folder's file system on a name.
NameLimit NameLimitIn(const std::string& folder);

// The length of the UTF-8 name in unit; a byte that starts no UTF-8 character counts as one.
size_t NameLength(std::string_view name, NameUnit unit);

// The longest start of name that is at most most long in unit, never cut inside a character.
std::string CutName(std::string_view name, size_t most, NameUnit unit);

// The old list's name when it is replaced: "vyroci.txt~"; where that is too long, the name cut
// before its "~", its extension kept where the cut leaves a stem ("long….txt~").
std::string BackupName(std::string_view list_name, NameLimit limit);

// The lock of a list: "vyroci.txt.lock", the list's name cut to fit; the same for every writer.
std::string LockName(std::string_view list_name, NameLimit limit);

// The two kinds of temporary file beside a list, named after their maker's process number so
// that one left behind can be told from one still being written.
enum class Leftover { kNewList, kOldList, kLock };

// ".vyroci.txt.1234.Ab3xYz": a new list being written by process pid; tag is the random part.
std::string NewListName(std::string_view list_name, uint64_t pid, std::string_view tag,
                        NameLimit limit);

// ".vyroci.txt~.1234.0": the old list on its way to LIST~, the attempt-th name tried.
std::string OldListName(std::string_view list_name, uint64_t pid, unsigned attempt,
                        NameLimit limit);

// ".vyroci.txt.lock.1234": the lock of the list as process pid makes it, before it is put in
// place.
std::string LockMakingName(std::string_view list_name, uint64_t pid, NameLimit limit);

// The maker of a file named entry when it is a temporary file of the list named list_name, as
// NewListName, OldListName and LockMakingName name them; nullopt for any other file.
struct LeftoverOf {
  Leftover kind;
  uint64_t pid;
};
std::optional<LeftoverOf> LeftoverMaker(std::string_view entry, std::string_view list_name,
                                        NameLimit limit);

// Names and values from outside as messages show them: the first 60 characters and "…" when
// there are more. Bytes that are no UTF-8 count one character each and are never split.
constexpr size_t kShownCharacters = 60;
std::string ShortForMessage(std::string_view text);

}  // namespace lists
