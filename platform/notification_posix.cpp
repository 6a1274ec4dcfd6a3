// The desktop's notification service on the session D-Bus, through sd-bus: one blocking method
// call needs no main loop and no toolkit, and the library is a small C one already on every
// system with the session bus this talks to (GDBus or libnotify would bring GLib and its loop).
#include <systemd/sd-bus.h>

#include <cstring>
#include <string>

#include "platform/notification.h"
#include "text/translate.h"

namespace platform {

namespace {

constexpr char kService[] = "org.freedesktop.Notifications";
constexpr char kPath[] = "/org/freedesktop/Notifications";
constexpr char kInterface[] = "org.freedesktop.Notifications";

// Frees what sd-bus handed out when the call ends, however it ends.
struct Call {
  sd_bus* bus = nullptr;
  sd_bus_message* reply = nullptr;
  sd_bus_error error{nullptr, nullptr, 0};  // SD_BUS_ERROR_NULL, which is C
  ~Call() {
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_flush_close_unref(bus);
  }
  void Reset() {
    sd_bus_error_free(&error);
    error = sd_bus_error{nullptr, nullptr, 0};
    reply = sd_bus_message_unref(reply);
  }
};

// Why nothing was shown, as the user sees it: whether the session bus or the service is missing
// or answers nonsense, no notification service answers. D-Bus's own reason ("No medium found")
// says nothing to them.
std::string NoService() { return text::Tr("no notification service answers"); }

}  // namespace

NotificationRoomHere RoomOfNotification() { return {}; }

// The service shows the notification as it is: nothing opens the rest.
NotificationOutcome ShowNotification(const std::string& summary, const std::string& body,
                                     const std::string& markup_body, const std::string&) {
  Call call;
  int result = sd_bus_open_user(&call.bus);
  if (result < 0) return {false, NoService()};
  result = sd_bus_call_method(call.bus, kService, kPath, kInterface, "GetCapabilities", &call.error,
                              &call.reply, "");
  if (result < 0) return {false, NoService()};
  bool markup = false;
  result = sd_bus_message_enter_container(call.reply, 'a', "s");
  if (result < 0) return {false, NoService()};
  const char* capability = nullptr;
  while ((result = sd_bus_message_read(call.reply, "s", &capability)) > 0) {
    if (std::strcmp(capability, "body-markup") == 0) markup = true;
  }
  if (result < 0) return {false, NoService()};
  call.Reset();
  const std::string& shown_body = markup ? markup_body : body;
  // No actions, no hints, the service's own time on the screen.
  result = sd_bus_call_method(call.bus, kService, kPath, kInterface, "Notify", &call.error,
                              &call.reply, "susssasa{sv}i", "pripomen", 0u, "", summary.c_str(),
                              shown_body.c_str(), 0, 0, -1);
  if (result < 0) return {false, text::Tr("the notification service refused the notification")};
  return {true, ""};
}

// A terminal is the user's own: it is never hidden, and stays when the program ends.
void HideOwnConsole() {}
void KeepOwnConsoleInSight() {}

}  // namespace platform
