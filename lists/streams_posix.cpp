/*
 * Carries the tool's output and input over the C library's standard streams. Since stdout may
 * buffer, a write can fail as late as the flush, so FinishOut has to follow the last WriteOut for
 * that failure to be thrown as Trouble.
 */
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "lists/output.h"
#include "lists/streams.h"
#include "lists/trouble.h"

namespace lists {

namespace {

[[noreturn]] void OutputFailed(int error) {
  throw Trouble("standard output: " + SystemReason(error));
}

}  // namespace

void WriteOut(std::string_view bytes) {
  if (bytes.empty()) return;
  // Cleared first, so that an older errno is not given as the reason; EIO serves where none was
  // set.
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
    OutputFailed(errno != 0 ? errno : EIO);
  }
}

void WriteText(std::string_view text) { WriteOut(text); }

void FlushOut() { std::fflush(stdout); }

void FinishOut() {
  errno = 0;
  // ferror still tells of an earlier failure when this flush has nothing left to write.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) OutputFailed(errno != 0 ? errno : EIO);
}

void WriteError(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

std::FILE* StandardInput() { return stdin; }

std::FILE* OpenForReading(const std::string& path) { return std::fopen(path.c_str(), "rb"); }

}  // namespace lists
