// A notification on the user's desktop.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

struct NotificationOutcome {
  bool shown = false;  // the desktop's notification service took it
  std::string why;     // when not: why, in the user's words ("no notification service answers")
};

// What a notification's body holds here besides its lines: characters in all, as UTF-16 units
// (0: as many as the desktop's service shows), and whether a click on it shows every line.
struct NotificationRoomHere {
  size_t characters = 0;
  bool opens_all = false;
};
NotificationRoomHere RoomOfNotification();

// Shows summary and body (UTF-8; the body's lines ended by LF) as one notification of the
// desktop's notification service: markup, the same body as body markup, where the service
// takes it, else body as plain text. Waits for the service's answer, not for the user. On
// Windows, a balloon of a tray icon that stays until the user opens or dismisses it: a click
// on the balloon or the icon opens a window with every_line (UTF-8, LF between lines); the
// icon's menu does either.
NotificationOutcome ShowNotification(const std::string& summary, const std::string& body,
                                     const std::string& markup, const std::string& every_line);

// Where the program has a console window of its own (Windows, started from the log-in
// shortcut), hides it; elsewhere does nothing.
void HideOwnConsole();

// Where nothing could be shown on the desktop and the program's console window is its own,
// shows it and waits for a key, so that what was written there stays in sight; elsewhere does
// nothing.
void KeepOwnConsoleInSight();

}  // namespace platform
