// What the run shares between its routines.
#pragma once

#include <cstdint>

#include "platform/text_file.h"
#include "textcal/short_text.h"

namespace reminder {

extern const char* DataDir;             // the lists' directory, "" for the current one; set by the run
extern platform::FileHandle ListFile;   // the list being read; opened and closed by the run
extern textcal::ShortText CurrentLine;  // the line under test; written by ReadLine only
extern uint16_t TodayYear;              // today's date, read once; set by the run
extern uint16_t TodayMonth;             // 1-12
extern uint16_t TodayDay;               // 1-31

extern uint8_t EntryDay;    // the date group under test; written by ReadDateGroup
extern uint8_t EntryMonth;
extern uint8_t EntryYear;
extern uint16_t BirthYear;  // the year of birth in full, 0 when left out; written by ReadBirthYear
extern bool Found;          // the group lies in its window; written by CheckEntry
extern uint8_t YearCarry;   // 1 when the hit is in January of next year; written by CheckEntry
extern int8_t DayOffset;    // days from today to the hit; written by CheckEntry

}  // namespace reminder
