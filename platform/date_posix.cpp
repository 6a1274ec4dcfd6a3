/*
 * Breaks the current time into local calendar fields.
 */
#include <ctime>

#include "platform/date.h"

namespace platform {

Date ReadDate() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0.
  return Date{static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint16_t>(local.tm_mon + 1),
              static_cast<uint16_t>(local.tm_mday)};
}

}  // namespace platform
