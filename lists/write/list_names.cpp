/*
 * Makes the names of the files that stand beside a list, and recognises them again, measuring in
 * the file system's own unit. StepAt walks a name one character at a time; NameLength and CutName
 * are built on it, and the makers cut the list's name with CutName before adding their own parts.
 * LeftoverMaker goes the other way: it rebuilds the same cut stem and parses what follows, so a
 * change to a temporary name's form has to be made on both sides. ShortForMessage counts
 * characters instead, for text that is shown.
 */
#include "lists/write/list_names.h"

#include "platform/file_replace.h"
#include "text/unicode.h"

namespace lists {

namespace {

// Room left after the list's name in a temporary name: ".", "~." or ".", the longest process
// number, ".", a six-letter tag or an attempt's number, with a little to spare.
constexpr size_t kTemporaryRoom = 32;
// IsTag accepts this length alone, so a new list made with a tag of another length would not be
// recognised as a leftover.
constexpr size_t kTagLength = 6;

// One character of the name: how many bytes it takes and how long it is in unit.
struct Step {
  size_t bytes;
  size_t length;
};

Step StepAt(std::string_view name, size_t at, NameUnit unit) {
  const text::Decoded next = text::DecodeUtf8At(name, at);
  if (next.length == 0) return {1, 1};
  if (unit == NameUnit::kBytes) return {next.length, next.length};
  return {next.length, next.code > 0xFFFF ? size_t{2} : size_t{1}};
}

// Stops at 0: an unsigned 3 - 5 would wrap to a huge room and nothing would be cut.
size_t Room(NameLimit limit, size_t taken) { return limit.most > taken ? limit.most - taken : 0; }

// The part of a temporary name taken from the list's name: the same for every writer.
std::string TemporaryStem(std::string_view list_name, NameLimit limit) {
  // With a limit of 255 the stem keeps at most 223.
  return CutName(list_name, Room(limit, kTemporaryRoom), limit.unit);
}

bool AllDigits(std::string_view text) {
  // The largest uint64_t, 18446744073709551615, has 20 digits.
  if (text.empty() || text.size() > 20) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool IsTag(std::string_view text) {
  if (text.size() != kTagLength) return false;
  for (const char c : text) {
    // Plain ASCII ranges, so the answer does not depend on the locale.
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter) return false;
  }
  return true;
}

// Checks nothing itself: digits must have passed AllDigits.
uint64_t Number(std::string_view digits) {
  uint64_t value = 0;
  for (const char c : digits) value = value * 10 + static_cast<uint64_t>(c - '0');
  return value;
}

}  // namespace

size_t NameLength(std::string_view name, NameUnit unit) {
  size_t length = 0;
  for (size_t at = 0; at < name.size();) {
    const Step step = StepAt(name, at, unit);
    length += step.length;
    at += step.bytes;
  }
  return length;
}

NameLimit NameLimitIn(const std::string& folder) {
  const platform::NameRoom room = platform::NameRoomIn(folder);
  return {room.most, room.utf16 ? NameUnit::kUtf16 : NameUnit::kBytes};
}

std::string CutName(std::string_view name, size_t most, NameUnit unit) {
  size_t length = 0;
  size_t at = 0;
  while (at < name.size()) {
    const Step step = StepAt(name, at, unit);
    if (length + step.length > most) break;
    length += step.length;
    at += step.bytes;
  }
  return std::string(name.substr(0, at));
}

std::string BackupName(std::string_view list_name, NameLimit limit) {
  const size_t length = NameLength(list_name, limit.unit);
  if (length + 1 <= limit.most) return std::string(list_name) + "~";
  // "very long name.txt" keeps ".txt" when a stem of at least one character is left before it.
  const size_t dot = list_name.rfind('.');
  // A dot in first place starts a hidden name, not an extension.
  if (dot != std::string_view::npos && dot > 0) {
    const std::string_view extension = list_name.substr(dot);
    const size_t extension_length = NameLength(extension, limit.unit);
    // The 1 is for "~". For 251 letters and ".txt" with a limit of 255, the room is 255 - 5 = 250,
    // and 250 + 4 + 1 fills the limit exactly.
    const std::string stem =
        CutName(list_name.substr(0, dot), Room(limit, extension_length + 1), limit.unit);
    if (!stem.empty()) return stem + std::string(extension) + "~";
  }
  return CutName(list_name, Room(limit, 1), limit.unit) + "~";
}

std::string LockName(std::string_view list_name, NameLimit limit) {
  // 5 is the length of ".lock": a list name of 255 keeps its first 250.
  return CutName(list_name, Room(limit, 5), limit.unit) + ".lock";
}

std::string NewListName(std::string_view list_name, uint64_t pid, std::string_view tag,
                        NameLimit limit) {
  return "." + TemporaryStem(list_name, limit) + "." + std::to_string(pid) + "." + std::string(tag);
}

std::string OldListName(std::string_view list_name, uint64_t pid, unsigned attempt,
                        NameLimit limit) {
  // The "~" before the dot is what tells an old list from a new one when the name is read back.
  return "." + TemporaryStem(list_name, limit) + "~." + std::to_string(pid) + "." +
         std::to_string(attempt);
}

std::string LockMakingName(std::string_view list_name, uint64_t pid, NameLimit limit) {
  return "." + TemporaryStem(list_name, limit) + ".lock." + std::to_string(pid);
}

std::optional<LeftoverOf> LeftoverMaker(std::string_view entry, std::string_view list_name,
                                        NameLimit limit) {
  // Matches only when list_name is the uncut name and limit is the one the maker used, since both
  // decide where the stem ends.
  const std::string start = "." + TemporaryStem(list_name, limit);
  if (entry.substr(0, start.size()) != start) return std::nullopt;
  std::string_view rest = entry.substr(start.size());
  Leftover kind = Leftover::kNewList;
  // Tried before the new-list form, which also starts with "." and would read "lock" as the
  // process number. The comparison also guards substr(6), which throws on a shorter rest.
  if (rest.substr(0, 6) == ".lock." && AllDigits(rest.substr(6))) {
    return LeftoverOf{Leftover::kLock, Number(rest.substr(6))};
  }
  if (rest.substr(0, 2) == "~.") {
    kind = Leftover::kOldList;
    rest.remove_prefix(2);
  } else if (rest.substr(0, 1) == ".") {
    rest.remove_prefix(1);
  } else {
    return std::nullopt;
  }
  // For ".vyroci.txt~.42.3" the rest is now "42.3": process 42, attempt 3. A further dot would
  // land in last, which neither check below lets through.
  const size_t dot = rest.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view pid = rest.substr(0, dot);
  const std::string_view last = rest.substr(dot + 1);
  if (!AllDigits(pid)) return std::nullopt;
  if (kind == Leftover::kNewList ? !IsTag(last) : !AllDigits(last)) return std::nullopt;
  return LeftoverOf{kind, Number(pid)};
}

std::string ShortForMessage(std::string_view text) {
  size_t characters = 0;
  size_t at = 0;
  // Stops after kShownCharacters, so a huge text costs no more than a short one.
  while (at < text.size() && characters < kShownCharacters) {
    const text::Decoded next = text::DecodeUtf8At(text, at);
    at += next.length == 0 ? 1 : next.length;
    ++characters;
  }
  if (at >= text.size()) return std::string(text);
  return std::string(text.substr(0, at)) + "\u2026";
}

}  // namespace lists
