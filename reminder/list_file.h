// Reading a list: DOS text, line by line, and the date groups of a line. Before each open, read
// and close of the file, the rows waiting for the screen are written; a failure there ends the
// run with the screen's report.
#pragma once

#include <cstddef>
#include <cstdint>

namespace reminder {

// Opens name in DataDir on ListFile, for reading only; the result is left in IoResult.
void ListOpen(const char* name);

// True when no byte is left to read or the next one is a Ctrl-Z; a failed read is left in IoResult.
bool ListAtEnd();

// Takes the bytes of a line as ReadLine passes over them, in stretches.
using LinePartSink = void (*)(const uint8_t* bytes, size_t count);

// Reads the next line into CurrentLine: it ends at a CR, and an LF right after that CR goes with
// it; a lone LF is part of the line. A Ctrl-Z ends the line and the text. Only the first 255
// bytes are kept; the rest of the line is skipped. A failed read is left in IoResult. When take
// is given, it gets every byte of the line as well, the skipped ones too, but not its end.
void ReadLine(LinePartSink take = nullptr);

// Closes ListFile; the result is left in IoResult.
void ListClose();

// Sets EntryMonth from the two-character field at month_column of CurrentLine, as below.
void ReadMonth(uint8_t month_column);

// Sets EntryDay, EntryMonth and EntryYear from the two-character fields at month_column - 3,
// month_column and month_column + 3 of CurrentLine; a field cut short by the line's end is
// read as what is left of it, and what is no number reads as 0.
void ReadDateGroup(uint8_t month_column);

// Sets BirthYear from the year field of the group at month_column, after ReadDateGroup: four
// decimal digits from its first column on are the year itself; a field without a decimal digit
// (blanks, or cut off by the line's end) leaves the year out, 0; any other field counts EntryYear
// from 1900.
void ReadBirthYear(uint8_t month_column);

}  // namespace reminder
