/*
 * Defines the run's shared variables, which start at zero, false or empty, with the list file at
 * kNoFile.
 */
#include "reminder/run_state.h"

namespace reminder {

const char* DataDir = "";
platform::FileHandle ListFile = platform::kNoFile;
textcal::ShortText CurrentLine;
uint16_t TodayYear = 0;
uint16_t TodayMonth = 0;
uint16_t TodayDay = 0;

uint8_t EntryDay = 0;
uint8_t EntryMonth = 0;
uint8_t EntryYear = 0;
uint16_t BirthYear = 0;
bool Found = false;
uint8_t YearCarry = 0;
int8_t DayOffset = 0;

}  // namespace reminder
