/*
 * Joins paths held as UTF-8, and reads a whole file, or standard input for "-", into memory,
 * throwing text::Trouble when it cannot be opened or read or is larger than kMaxFileBytes.
 */
#include "lists/write/output.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "lists/read/list_text.h"
#include "text/translate.h"
#include "text/trouble.h"

namespace lists {

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  // An absolute name replaces dir instead of being added to it.
  return (std::filesystem::u8path(dir) / std::filesystem::u8path(name)).u8string();
}

std::string ReadInput(const std::string& path) {
  const bool standard_input = path == "-";
  const std::string shown = standard_input ? text::Tr("standard input") : path;
  errno = 0;
  std::FILE* file = standard_input ? platform::StandardInput() : platform::OpenForReading(path);
  if (file == nullptr) throw text::Trouble("", shown, text::SystemError(errno));
  std::string bytes;
  char buffer[64 * 1024];
  size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.append(buffer, count);
    // Checked after each chunk, so at most one buffer more than the limit is ever gathered.
    if (bytes.size() > kMaxFileBytes) {
      if (!standard_input) std::fclose(file);
      throw text::Trouble(text::Fill(text::Tr("{1}: larger than {2} MiB"),
                                     {shown, std::to_string(kMaxFileBytes >> 20)}));
    }
  }
  // Kept before fclose, which may change errno.
  const int error = errno;
  const bool failed = std::ferror(file) != 0;
  if (!standard_input) std::fclose(file);
  if (failed) throw text::Trouble("", shown, text::SystemError(error != 0 ? error : EIO));
  return bytes;
}

}  // namespace lists
