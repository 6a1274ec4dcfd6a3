/*
 * Finds and removes the temporary files that ended writers left beside a list. LeftoversOf reads
 * the maker's process number out of each file name in the list's folder and keeps those whose
 * process has ended; RemoveLeftovers deletes what it returns.
 */
#include "lists/write/leftovers.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "lists/write/list_names.h"
#include "platform/file_replace.h"
#include "platform/lock_file.h"

namespace lists {

std::vector<LeftoverFile> LeftoversOf(const std::string& target) {
  namespace fs = std::filesystem;
  const fs::path list = fs::u8path(target);
  fs::path folder = list.parent_path();
  if (folder.empty()) folder = ".";
  const std::string list_name = list.filename().u8string();
  const NameLimit limit = NameLimitIn(folder.u8string());
  std::vector<LeftoverFile> found;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().u8string();
    const std::optional<LeftoverOf> leftover = LeftoverMaker(name, list_name, limit);
    // This process's own files are passed over first, as it may still be writing them. A running
    // writer's file must stay too, or its save would lose the file it is working on.
    if (!leftover || leftover->pid == platform::ProcessNumber() ||
        !platform::ProcessEnded(leftover->pid)) {
      continue;
    }
    found.push_back({entry->path().u8string(), leftover->pid});
  }
  std::sort(found.begin(), found.end(),
            [](const LeftoverFile& a, const LeftoverFile& b) { return a.path < b.path; });
  return found;
}

void RemoveLeftovers(const std::string& target) {
  for (const LeftoverFile& leftover : LeftoversOf(target)) {
    // A fresh error for each file, not looked at, so that one failure does not stop the rest.
    std::error_code error;
    std::filesystem::remove(std::filesystem::u8path(leftover.path), error);
  }
}

}  // namespace lists
