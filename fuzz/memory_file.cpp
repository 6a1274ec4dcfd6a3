/*
 * Keeps a list in one anonymous memory file, aborts with a message on failure, and vets text one
 * code point at a time.
 */
#include "fuzz/memory_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "text/unicode.h"

namespace fuzz {

std::string MemoryFile(std::string_view bytes) {
  static const int fd = memfd_create("pripomen-list-fuzz", MFD_CLOEXEC);
  if (fd < 0) Fail("memfd_create failed");
  // Without this, a shorter list would keep the tail of a longer earlier one.
  if (ftruncate(fd, 0) != 0) Fail("ftruncate failed");
  size_t done = 0;
  while (done < bytes.size()) {
    // After a short write, say 4 of 10 bytes, the next one starts at offset 4.
    const ssize_t written = pwrite(fd, bytes.data() + done, bytes.size() - done,
                                   static_cast<off_t>(done));
    if (written <= 0) Fail("pwrite failed");
    done += static_cast<size_t>(written);
  }
  return "/proc/self/fd/" + std::to_string(fd);
}

void Fail(const std::string& why, std::string_view detail) {
  // The precision bounds detail, a view that need not end in a NUL.
  std::fprintf(stderr, "fuzz: %s\n%.*s\n", why.c_str(), static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

bool IsPrintable(std::string_view text) {
  const std::optional<std::u32string> decoded = text::DecodeUtf8(text);
  if (!decoded) return false;
  for (const char32_t c : *decoded) {
    if (text::IsUnsafeToShow(c)) return false;
  }
  return true;
}

}  // namespace fuzz
