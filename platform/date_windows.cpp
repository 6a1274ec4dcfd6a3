/*
 * SYSTEMTIME already holds full years and months from 1, so its fields are copied without the
 * POSIX offsets.
 */
#include <windows.h>

#include "platform/date.h"

namespace platform {

Date ReadDate() {
  SYSTEMTIME local;
  GetLocalTime(&local);
  return Date{local.wYear, local.wMonth, local.wDay};
}

UtcTime ReadUtcTime() {
  SYSTEMTIME utc;
  GetSystemTime(&utc);
  return UtcTime{{utc.wYear, utc.wMonth, utc.wDay}, utc.wHour, utc.wMinute, utc.wSecond};
}

}  // namespace platform
