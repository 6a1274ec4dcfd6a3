// Contacts with a birthday made into anniversary-list lines, with their name days.
#pragma once

#include <string>
#include <vector>

#include "lists/read/name_calendar.h"
#include "lists/read/person_line.h"
#include "lists/read/vcard.h"

namespace lists {

using ContactLines = MadeLines;

// One line per contact that has a birthday, made by AddPerson: the name FN, else N's given,
// additional and family names; the name day of N's given name (the first of several), else of
// FN's first word that is no title. Contacts without a birthday, or with one that is no day of
// the year, are left out and counted; a card the text cuts short, or a name that cannot be
// read, is refused. this_year is AddPerson's; file names the input in the messages.
ContactLines MakeContactLines(const std::vector<VcardContact>& contacts,
                              const NameCalendar& calendar, int this_year, const std::string& file);

}  // namespace lists
