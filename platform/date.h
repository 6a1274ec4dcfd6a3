// Today's date as the system keeps it.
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

}  // namespace platform
