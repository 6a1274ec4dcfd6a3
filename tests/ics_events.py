#!/usr/bin/python3
"""Reads an iCalendar file with the icalendar library, as a calendar program would, and prints
each event on a line: UID, SUMMARY, DTSTART (ISO), whether DTSTART is a date, RRULE, DESCRIPTION,
separated by tabs."""
import datetime
import sys

import icalendar

with open(sys.argv[1], "rb") as source:
    calendar = icalendar.Calendar.from_ical(source.read())
for event in calendar.walk("VEVENT"):
    start = event.decoded("DTSTART")
    rule = event.get("RRULE")
    print("\t".join([
        str(event["UID"]),
        str(event["SUMMARY"]),
        start.isoformat(),
        "date" if not isinstance(start, datetime.datetime) else "time",
        rule.to_ical().decode() if rule is not None else "",
        str(event.get("DESCRIPTION", "")),
    ]))
