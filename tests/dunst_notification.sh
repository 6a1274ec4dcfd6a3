#!/bin/sh
# Runs inside dbus-run-session: a display (Xvfb at 96 dots an inch, as most desktops are), dunst
# at its default settings in a scratch home, dbus-monitor recording the Notify calls, then the
# tool's notify on DIR at DATE, a screenshot, and then a notification of as many one-letter
# lines (the number in OUT/lines, under a summary of one) for the height a notification
# without wrapped rows has. Writes into OUT: monitor.txt,
# tool.png, reference.png.
set -u
Xvfb -displayfd 3 -dpi 96 -screen 0 1024x768x24 -nolisten tcp 3>"$OUT/display" 2>"$OUT/xvfb.log" &
xvfb=$!
i=0; while [ ! -s "$OUT/display" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done
DISPLAY=:$(cat "$OUT/display"); export DISPLAY
HOME=$OUT XDG_CONFIG_HOME=$OUT/config dunst >"$OUT/dunst.log" 2>&1 &
dunst=$!
dbus-monitor --session "type='method_call',interface='org.freedesktop.Notifications',member='Notify'" \
  >"$OUT/monitor.txt" 2>&1 &
monitor=$!
# Asked whether the name has its owner yet, not the service itself: that would have the bus start
# a dunst of its own, without the display.
i=0; while ! dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null |
  grep -q true && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done
LD_PRELOAD="$FAKETIME_LIBRARY" FAKETIME="@$DATE 12:00:00" "$TOOL" notify "$DIR"
status=$?
sleep 1
import -window root "$OUT/tool.png"
dunstctl close-all
lines=$(cat "$OUT/lines")
body=$(i=1; while [ $i -lt "$lines" ]; do echo x; i=$((i+1)); done; printf x)
dunstify x "$body"
sleep 1
import -window root "$OUT/reference.png"
kill $monitor $dunst $xvfb
exit $status
