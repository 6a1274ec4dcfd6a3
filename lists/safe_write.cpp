#include "lists/safe_write.h"

namespace lists {

void ReplaceList(const std::string& path, const std::string& bytes) {
  PendingList pending(path, bytes);
  pending.Commit();
}

std::string BackupOf(const std::string& path) { return FollowLinks(path) + "~"; }

}  // namespace lists
