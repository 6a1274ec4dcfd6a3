/*
 * Takes the local date from GetLocalTime, whose fields need no adjusting.
 */
#include <windows.h>

#include "platform/date.h"

namespace platform {

Date ReadDate() {
  SYSTEMTIME local;
  GetLocalTime(&local);
  return Date{local.wYear, local.wMonth, local.wDay};
}

}  // namespace platform
