/*
 * Carries access rules from one file to another: AccessList::Read fetches them by path, and
 * ChangedFile::GiveAccessList sets them on the path that Open noted. No file is held open in
 * between. Giving an owner or a mode succeeds and does nothing, so the steps made for POSIX can
 * run here too. Attributes are never listed, and giving one is an error.
 */
#include <windows.h>
#include <aclapi.h>

#include <string>
#include <vector>

#include "platform/file_access.h"
#include "platform/wide_text_windows.h"

namespace platform {

namespace {

std::error_code Error(DWORD error) { return {static_cast<int>(error), std::system_category()}; }

}  // namespace

// Windows gives a file no owner, group or mode of these kinds; a file may be read-only.
FileRights RightsOf(const std::string& path) {
  FileRights rights;
  const DWORD attributes = GetFileAttributesW(WideText(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    rights.error = Error(GetLastError());
    return rights;
  }
  rights.read_only = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  return rights;
}

// There is no mask to take off, and GiveMode does not apply a mode here anyway.
unsigned NewFileMode() { return 0666; }

// One allocation by Windows holds it all: rules points into descriptor, so only descriptor is
// freed, and rules must not be used after that.
struct AccessList::Held {
  PACL rules = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  bool is_protected = false;  // not taken from the folder above
  ~Held() {
    if (descriptor != nullptr) LocalFree(descriptor);
  }
};

AccessList::AccessList() : held_(new Held) {}
AccessList::~AccessList() = default;

std::error_code AccessList::Read(const std::string& path) {
  // A new Held frees what an earlier Read fetched, and a Read that fails leaves no old rules
  // behind.
  held_.reset(new Held);
  const DWORD got =
      GetNamedSecurityInfoW(WideText(path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                            nullptr, nullptr, &held_->rules, nullptr, &held_->descriptor);
  if (got != ERROR_SUCCESS) {
    // Null marks the list as not read: the destructor then frees nothing, and GiveAccessList
    // refuses it.
    held_->descriptor = nullptr;
    return Error(got);
  }
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  GetSecurityDescriptorControl(held_->descriptor, &control, &revision);
  // A protected list takes no rules from the folder; GiveAccessList has to pass this on, as the
  // rules alone do not tell it.
  held_->is_protected = (control & SE_DACL_PROTECTED) != 0;
  return {};
}

// A file's access rules are all it has: they are always given.
bool AccessList::Extended() const { return true; }

// The rules are given whole, whatever a group may do.
int AccessList::Bits(Entry) const { return 7; }

// Nothing is taken away: the rules go on just as Read found them.
void AccessList::LimitOwningGroup(unsigned) {}

// handle_ is never set on Windows, so there is nothing to close.
ChangedFile::~ChangedFile() {}

std::error_code ChangedFile::Open(const std::string& path) {
  // Only the path is kept, so a file that is missing shows first in GiveAccessList.
  path_ = path;
  return {};
}

FileRights ChangedFile::Rights() const { return {}; }

std::error_code ChangedFile::GiveOwner(uint32_t, uint32_t) { return {}; }

std::error_code ChangedFile::GiveMode(unsigned) { return {}; }

std::error_code ChangedFile::GiveAccessList(const AccessList& list) {
  // The descriptor is tested, not the rules: null rules within a descriptor that was read are a
  // valid list, one that limits nobody.
  if (list.held_->descriptor == nullptr) return Error(ERROR_INVALID_SECURITY_DESCR);
  // One of the two flags is always given, so that the new file takes rules from its folder exactly
  // when the old one did.
  const SECURITY_INFORMATION which =
      DACL_SECURITY_INFORMATION |
      (list.held_->is_protected ? PROTECTED_DACL_SECURITY_INFORMATION
                                : UNPROTECTED_DACL_SECURITY_INFORMATION);
  // The call takes a name it may write to, so it gets a copy of its own.
  std::wstring wide = WideText(path_);
  const DWORD set = SetNamedSecurityInfoW(&wide[0], SE_FILE_OBJECT, which, nullptr, nullptr,
                                          list.held_->rules, nullptr);
  return set == ERROR_SUCCESS ? std::error_code() : Error(set);
}

std::error_code ChangedFile::GiveModeAlone(unsigned) { return {}; }

bool ChangedFile::Attribute(const std::string&, std::string&) const { return false; }

std::error_code ChangedFile::GiveAttribute(const std::string&, const std::string&) {
  return Error(ERROR_NOT_SUPPORTED);
}

std::vector<std::string> AttributeNames(const std::string&) { return {}; }

bool AttributeOf(const std::string&, const std::string&, std::string&) { return false; }

}  // namespace platform
