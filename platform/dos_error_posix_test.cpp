/*
 * Checks DosError's errno mapping from a table, each case pairing an error with the operation that
 * met it.
 */
#include "platform/dos_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace platform {
namespace {

TEST(DosError, MapsErrnoByOperation) {
  struct Case { int error; IoKind kind; int want; };
  // An errno without a number of its own falls back on the operation: EIO gives 30 for a read and
  // 29 for a write, and EINVAL gives 31 for an open.
  const Case kCases[] = {
      {ENOENT, IoKind::kOpen, 2},        {ENOTDIR, IoKind::kOpen, 3},
      {ENAMETOOLONG, IoKind::kOpen, 3},  {ELOOP, IoKind::kOpen, 3},
      {EMFILE, IoKind::kOpen, 4},        {ENFILE, IoKind::kOpen, 4},
      {EACCES, IoKind::kOpen, 5},        {EPERM, IoKind::kOpen, 5},
      {EISDIR, IoKind::kRead, 5},        {EBADF, IoKind::kWrite, 6},
      {ENOMEM, IoKind::kRead, 8},        {EIO, IoKind::kRead, 30},
      {EINVAL, IoKind::kRead, 30},       {ENOSPC, IoKind::kWrite, 39},
      {EIO, IoKind::kWrite, 29},         {EPIPE, IoKind::kWrite, 29},
      {EFBIG, IoKind::kWrite, 29},
      {EINVAL, IoKind::kOpen, 31},       {ENXIO, IoKind::kOpen, 31},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(c.want, DosError(c.error, c.kind)) << "errno " << c.error;
  }
}

}  // namespace
}  // namespace platform
