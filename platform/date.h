// Today's date and the time now, as the system keeps them.
#pragma once

#include <cstdint>

namespace platform {

struct Date {
  uint16_t year;
  uint16_t month;  // 1-12
  uint16_t day;    // 1-31
};

// The local date now.
Date ReadDate();

// The moment now in UTC, to the second: the one clock of the tool besides ReadDate.
struct UtcTime {
  Date date;
  uint16_t hour;    // 0-23
  uint16_t minute;  // 0-59
  uint16_t second;  // 0-60
};
UtcTime ReadUtcTime();

}  // namespace platform
