// A notification on the user's desktop.
#pragma once

#include <string>

namespace platform {

struct NotificationOutcome {
  bool shown = false;  // the desktop's notification service took it
  std::string why;     // when not: why, for a message ("no session bus: ...")
};

// Shows summary and body (UTF-8; the body's lines ended by LF) as one notification of the
// desktop's notification service, the body as plain text. Waits for the service's answer, not
// for the user.
NotificationOutcome ShowNotification(const std::string& summary, const std::string& body);

}  // namespace platform
