#include <windows.h>
#include <aclapi.h>

#include <string>

#include "platform/file_access.h"
#include "platform/wide_text_windows.h"

namespace platform {

namespace {

std::error_code Error(DWORD error) { return {static_cast<int>(error), std::system_category()}; }

}  // namespace

// The old file's access rules, and whether it takes those of its folder, as far as they can be
// set; its owner stays the new file's maker, as Windows gives only an administrator another.
AccessKept KeepAccess(const std::string& old_path, const std::string& new_path) {
  AccessKept kept;
  PACL rules = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  const DWORD got =
      GetNamedSecurityInfoW(WideText(old_path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                            nullptr, nullptr, &rules, nullptr, &descriptor);
  if (got != ERROR_SUCCESS) {
    kept.access_list = Error(got);
    return kept;
  }
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  GetSecurityDescriptorControl(descriptor, &control, &revision);
  const SECURITY_INFORMATION which =
      DACL_SECURITY_INFORMATION | ((control & SE_DACL_PROTECTED) != 0
                                       ? PROTECTED_DACL_SECURITY_INFORMATION
                                       : UNPROTECTED_DACL_SECURITY_INFORMATION);
  std::wstring wide_new = WideText(new_path);
  const DWORD set = SetNamedSecurityInfoW(&wide_new[0], SE_FILE_OBJECT, which, nullptr, nullptr,
                                          rules, nullptr);
  if (set != ERROR_SUCCESS) kept.access_list = Error(set);
  LocalFree(descriptor);
  return kept;
}

}  // namespace platform
