#!/usr/bin/python3
"""A desktop notification service for the tests: owns org.freedesktop.Notifications on the
session bus and records each Notify call's summary and body, byte for byte, in RECORD (each
field followed by a NUL). Writes READY once it owns the name. With "markup" it says it takes
body markup, as most services do."""
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

RECORD, READY = sys.argv[1], sys.argv[2]
MARKUP = len(sys.argv) > 3 and sys.argv[3] == "markup"
NAME = "org.freedesktop.Notifications"


class Service(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/freedesktop/Notifications")
        self.count = 0

    @dbus.service.method(NAME, in_signature="", out_signature="as")
    def GetCapabilities(self):
        return ["body"] + (["body-markup"] if MARKUP else [])

    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u",
                         byte_arrays=True)
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        with open(RECORD, "ab") as out:
            for field in (app, summary, body):
                # The bus carries UTF-8; a string that was none would not have reached here.
                out.write(str(field).encode("utf-8"))
                out.write(b"\0")
        self.count += 1
        return self.count

    @dbus.service.method(NAME, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ("test", "pripomen", "1", "1.2")


DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
name = dbus.service.BusName(NAME, bus)
service = Service(bus)
with open(READY, "w") as ready:
    ready.write("ready\n")
GLib.MainLoop().run()
