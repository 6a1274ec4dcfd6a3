/*
 * Both readers take the system clock in whole seconds and split it into calendar fields, one in
 * local time, the other in UTC.
 */
#include <ctime>

#include "platform/date.h"

namespace platform {

Date ReadDate() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  return Date{static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint16_t>(local.tm_mon + 1),
              static_cast<uint16_t>(local.tm_mday)};
}

UtcTime ReadUtcTime() {
  const time_t now = time(nullptr);
  tm utc{};
  if (gmtime_r(&now, &utc) == nullptr) return UtcTime{{1970, 1, 1}, 0, 0, 0};
  return UtcTime{{static_cast<uint16_t>(utc.tm_year + 1900), static_cast<uint16_t>(utc.tm_mon + 1),
                  static_cast<uint16_t>(utc.tm_mday)},
                 static_cast<uint16_t>(utc.tm_hour),
                 static_cast<uint16_t>(utc.tm_min),
                 static_cast<uint16_t>(utc.tm_sec)};
}

}  // namespace platform
