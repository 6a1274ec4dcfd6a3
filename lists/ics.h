// A list as an iCalendar file (RFC 5545), for the calendar of a phone or a mail client.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "reminder/list_format.h"
#include "text/notice.h"

namespace lists {


// One yearly all-day event for each birthday and name day of the list at path, read as the run
// reads it, in the order of its lines: "NAME – narozeniny" with the year of birth in the
// description where the list gives it, "NAME – svátek". A UID is made from the name and the
// kind of event, never the date, so a calendar that imports the file again after a date was
// mended updates the event; a name that stands twice gets "-2" and so on. A 29 February comes
// on the last day of February, the 28th in a common year. A group that is left blank gives no
// event; one that is no date of any year gives none and is told in left_out. stamp is the
// DTSTAMP, "YYYYMMDDTHHMMSSZ". With alarm_days, each event has an alarm that shows its summary
// at 9:00 in the morning that many days before it (0: on the day). The file goes to write a
// piece at a time as the list is read, folded, and each group left out to left_out ("PATH:LINE"),
// so that nothing grows with the list: the names are counted by the digest their UIDs are made
// of. Throws Trouble when the list cannot be read.
void WriteIcsOfList(const std::string& path, const reminder::ListKind& kind,
                    const std::string& stamp, std::optional<uint16_t> alarm_days,
                    const std::function<void(const std::string&)>& write,
                    const std::function<void(text::Notice)>& left_out);

// The most days ahead an alarm takes: a year.
constexpr uint16_t kMaxAlarmDays = 365;

// The TRIGGER of an alarm at 9:00 days before an all-day event: "-P2DT15H" for 3, "PT9H" for 0.
std::string AlarmTrigger(uint16_t days);

// The text with its lines folded at 75 octets, never inside a UTF-8 character, CR LF after each.
std::string FoldIcsLines(const std::string& lines);

}  // namespace lists
