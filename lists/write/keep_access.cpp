#include "lists/write/keep_access.h"

#include <string>
#include <vector>

#include "lists/write/list_names.h"
#include "platform/file_access.h"
#include "text/translate.h"
#include "text/trouble.h"

namespace lists {

namespace {

constexpr unsigned kGroupBits = 070;
constexpr unsigned kOtherBits = 007;
constexpr unsigned kSetUser = 04000;
constexpr unsigned kSetGroup = 02000;

// The group bits as other bits would have them, for a group that is now other people.
unsigned NoWiderThanOthers(unsigned mode) {
  return (mode & ~kGroupBits) | (mode & kGroupBits & ((mode & kOtherBits) << 3));
}

unsigned WithGroupBits(unsigned mode, unsigned bits) { return (mode & ~kGroupBits) | (bits << 3); }

bool IsAccessListAttribute(const std::string& name) {
  return name == "system.posix_acl_access" || name == "system.posix_acl_default";
}

// Gives the file the mode and an access list of it alone; the folder's default ACL, which the
// file took when it was made, added entries the old list never had.
std::error_code GiveMode(platform::ChangedFile& file, unsigned mode) {
  if (const std::error_code error = file.GiveMode(mode)) return error;
  return file.GiveModeAlone(mode);
}

// Gives the file the mode, then the old file's ACL where it has one beyond its mode; where the
// group was lost, the ACL's owning-group entry no wider than others. Where the ACL cannot be
// given, the mode has the group bits the owning group had (never the ACL's mask, which the old
// mode shows as its group bits). Whatever the folder's default ACL added goes either way.
void GiveRights(const std::string& old_path, platform::ChangedFile& file, unsigned mode,
                AccessKept& kept) {
  platform::AccessList list;
  if (const std::error_code unread = list.Read(old_path)) {
    kept.access_list = unread;
    return;
  }
  const unsigned others = mode & kOtherBits;
  if (list.Extended() && list.Bits(platform::AccessList::Entry::kOwningGroup) < 0) {
    // Its entries cannot be told here, nor the list given: the group gets what others get.
    kept.access_list = std::make_error_code(std::errc::operation_not_supported);
    kept.error = GiveMode(file, WithGroupBits(mode, ((mode & kGroupBits) >> 3) & others));
    return;
  }
  if (!list.Extended()) {
    kept.error = GiveMode(file, mode);
    return;
  }
  if ((kept.error = file.GiveMode(mode))) return;
  // With an ACL the mode's group bits are its mask, not what the owning group may do.
  unsigned group = static_cast<unsigned>(list.Bits(platform::AccessList::Entry::kOwningGroup));
  if (!kept.group) {
    group &= others;
    list.LimitOwningGroup(group);
  }
  if ((kept.access_list = file.GiveAccessList(list))) {
    const unsigned mask = static_cast<unsigned>(list.Bits(platform::AccessList::Entry::kMask));
    kept.error = GiveMode(file, WithGroupBits(mode, group & mask));
  }
}

void CopyAttributes(const std::string& from, platform::ChangedFile& to, AccessKept& kept) {
  for (const std::string& name : platform::AttributeNames(from)) {
    if (IsAccessListAttribute(name)) continue;  // the ACL is given whole, above
    std::string value;
    if (!platform::AttributeOf(from, name, value)) continue;
    std::string present;
    if (to.Attribute(name, present) && present == value) continue;  // a label it has too
    if (const std::error_code error = to.GiveAttribute(name, value)) {
      if (kept.attributes_lost.empty()) kept.attribute_error = error;
      kept.attributes_lost.push_back(name);
    }
  }
}

}  // namespace

AccessKept KeepAccess(const std::string& old_path, const std::string& new_path) {
  AccessKept kept;
  platform::ChangedFile file;
  const platform::FileRights old = platform::RightsOf(old_path);
  if ((kept.error = old.error) || (kept.error = file.Open(new_path))) return kept;
  const platform::FileRights made = file.Rights();
  if ((kept.error = made.error)) return kept;
  unsigned mode = old.mode;
  if (made.owner != old.owner || made.group != old.group) {
    if (file.GiveOwner(old.owner, old.group)) {
      kept.owner = made.owner == old.owner;
      kept.group = !file.GiveOwner(static_cast<uint32_t>(-1), old.group) || made.group == old.group;
    }
  }
  if (!kept.owner) mode &= ~kSetUser;
  if (!kept.group) mode = NoWiderThanOthers(mode & ~kSetGroup);
  GiveRights(old_path, file, mode, kept);
  if (!kept.error) CopyAttributes(old_path, file, kept);
  return kept;
}

std::vector<std::string> AccessNotes(const std::string& list, const AccessKept& kept) {
  std::vector<std::string> notes;
  if (!kept.owner) {
    notes.push_back(text::Fill(
        text::Tr("{1}: the new list is yours: only root may give it its old owner"), {list}));
  }
  if (!kept.group) {
    notes.push_back(
        text::Fill(text::Tr("{1}: the new list has your group, not the old one's; that group may "
                            "do no more with it than others may"),
                   {list}));
  }
  if (kept.access_list) {
    notes.push_back(
        text::Fill(text::Tr("{1}: the old list's access list (ACL) could not be kept ({2}); its "
                            "group has what the owning group had"),
                   {list, text::ErrorText(kept.access_list)}));
  }
  for (const std::string& name : kept.attributes_lost) {
    notes.push_back(
        text::Fill(text::Tr("{1}: the old list's extended attribute {2} could not be kept ({3})"),
                   {list, ShortForMessage(name), text::ErrorText(kept.attribute_error)}));
  }
  return notes;
}

}  // namespace lists
