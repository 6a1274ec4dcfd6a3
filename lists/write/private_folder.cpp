#include "lists/write/private_folder.h"

#include <string>

#include "lists/write/output.h"

namespace lists {

PrivateFolder::~PrivateFolder() {
  if (!made_ || kept_) return;
  // Only what lies in the folder made, through its descriptor: a folder renamed into its place
  // is never emptied.
  for (const std::string& name : folder_.Names()) folder_.RemoveName(name);
  folder_.RemoveFolder();
}

std::error_code PrivateFolder::Make() {
  const std::error_code error = folder_.MakeIn(platform::TemporaryFolder(), "pripomen-");
  made_ = !error;
  return error;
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

}  // namespace lists
