#!/usr/bin/python3
"""Reads an iCalendar file with the icalendar library, as a calendar program would, and prints
each alarm on a line: the event's SUMMARY, the alarm's ACTION, DESCRIPTION, and the moment it
goes off before the event's first day (its TRIGGER from the start of that day, ISO), separated
by tabs."""
import datetime
import sys

import icalendar

with open(sys.argv[1], "rb") as source:
    calendar = icalendar.Calendar.from_ical(source.read())
for event in calendar.walk("VEVENT"):
    start = event.decoded("DTSTART")
    for alarm in event.walk("VALARM"):
        trigger = alarm.decoded("TRIGGER")
        moment = datetime.datetime.combine(start, datetime.time()) + trigger
        print("\t".join([str(event["SUMMARY"]), str(alarm["ACTION"]), str(alarm["DESCRIPTION"]),
                         moment.isoformat()]))
