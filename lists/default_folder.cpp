/*
 * Picks the folder for a command given none, and turns a missing list into a message naming where
 * it was looked for. An empty folder name stands for the current folder in both functions.
 */
#include "lists/default_folder.h"

#include <filesystem>
#include <system_error>

#include "lists/write/output.h"
#include "platform/user_paths.h"
#include "text/translate.h"
#include "text/trouble.h"

namespace lists {

namespace fs = std::filesystem;

std::string DefaultFolder() {
  const std::string made = platform::DefaultListFolder();
  std::error_code error;
  // With the error code given, a folder that cannot be examined counts as not there instead of
  // throwing.
  return !made.empty() && fs::is_directory(fs::u8path(made), error) ? made : "";
}

void NeedList(const std::string& dir, const char* name) {
  std::error_code error;
  // Links are not followed, so one that points nowhere counts as there and is left to the reading.
  if (fs::symlink_status(fs::u8path(JoinPath(dir, name)), error).type() !=
      fs::file_type::not_found) {
    return;  // there, or unreadable: the reading says why
  }
  if (!dir.empty()) throw text::Trouble(text::Fill(text::Tr("{1} is missing in {2}"), {name, dir}));
  // Should this fail, the message says "." for the folder.
  const fs::path current = fs::current_path(error);
  const std::string made = platform::DefaultListFolder();
  throw text::Trouble(
      text::Fill(made.empty() ? text::Tr("{1} is missing in the current folder, {2}")
                              : text::Tr("{1} is missing in the current folder, {2}, where "
                                         "pripomen-list looks while there is no {3}, the folder "
                                         "pripomen-list setup makes"),
                 {name, error ? "." : current.u8string(), made}));
}

}  // namespace lists
