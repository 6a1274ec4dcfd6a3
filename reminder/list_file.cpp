#include "reminder/list_file.h"

#include <cstring>

#include "platform/console.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "reminder/run_state.h"
#include "textcal/helpers.h"

namespace reminder {

namespace {

constexpr uint8_t kCtrlZ = 0x1A;

// 64 KiB at a time read a long list in few system calls, and a short list leaves little of the
// buffer untouched, so the memory a run takes hardly grows with the list. The block behind it
// lets a short line be copied as one block of fixed size, which costs less than a copy of its
// exact length.
constexpr size_t kReadSize = 64 * 1024;
constexpr size_t kBlock = 64;
uint8_t Buffer[kReadSize + kBlock];
size_t Start = 0;    // next byte to read
size_t End = 0;      // end of the bytes read so far
size_t TextEnd = 0;  // the first Ctrl-Z in the bytes read, else End: where the text stops

// Rows waiting for the screen go out before the list is touched again: a failing screen is
// reported as such, before any further file operation.
void ShowPendingRows() {
  platform::ConsoleFlush();
  platform::CheckIo(platform::kScreen, platform::kScreenWrite);
}

// Reads the next bufferful once the last is used up; at the end of the file nothing is added.
void Fill() {
  ShowPendingRows();
  Start = 0;
  End = platform::FileRead(ListFile, Buffer, kReadSize);
  // A Ctrl-Z ends a DOS text file; nothing after it is data. Looked for once per bufferful,
  // so a line needs only the search for its CR.
  const auto* ctrl_z = static_cast<const uint8_t*>(std::memchr(Buffer, kCtrlZ, End));
  TextEnd = ctrl_z != nullptr ? static_cast<size_t>(ctrl_z - Buffer) : End;
}

// Appends count bytes from the buffer to CurrentLine, as many as it has room for.
void Keep(const uint8_t* bytes, size_t count) {
  uint8_t* to = CurrentLine.chars + CurrentLine.length;
  const size_t room = textcal::kMaxTextLength - CurrentLine.length;
  if (count > room) count = room;
  // What the block takes along past count lies beyond the text's length, where nothing reads.
  if (count <= kBlock && room >= kBlock) {
    std::memcpy(to, bytes, kBlock);
  } else {
    std::memcpy(to, bytes, count);
  }
  CurrentLine.length = static_cast<uint8_t>(CurrentLine.length + count);
}

// A field in any other form, or cut by the line's end, is read as text.
[[gnu::noinline]] uint8_t FieldAsText(int column) {
  return static_cast<uint8_t>(textcal::TextNumber(textcal::SubText(CurrentLine, column, 2)));
}

// The two-character field at column as TextNumber reads it, cut to 8 bits. The forms a list
// holds, "07" and " 7", are read in place, without copies.
[[gnu::always_inline]] inline uint8_t Field(int column) {
  if (column < CurrentLine.length) {
    const uint8_t tens = CurrentLine.chars[column - 1];
    const auto ones = static_cast<uint8_t>(CurrentLine.chars[column] - '0');
    if (ones <= 9) {
      if (tens == ' ') return ones;
      const auto tens_value = static_cast<uint8_t>(tens - '0');
      if (tens_value <= 9) return static_cast<uint8_t>(tens_value * 10 + ones);
    }
  }
  return FieldAsText(column);
}

// True when the line has a decimal digit at column.
bool DigitAt(int column) {
  return column <= CurrentLine.length && CurrentLine.chars[column - 1] >= '0' &&
         CurrentLine.chars[column - 1] <= '9';
}

}  // namespace

void ListOpen(const char* name) {
  ShowPendingRows();
  Start = End = TextEnd = 0;
  ListFile = platform::FileOpen(DataDir, name);
}

bool ListAtEnd() {
  if (Start == End) Fill();
  return Start == TextEnd;
}

void ReadLine(LinePartSink take) {
  CurrentLine.length = 0;
  for (;;) {
    if (Start == End) {
      Fill();
      if (Start == End) return;  // a last line without a line end
    }
    const uint8_t* from = Buffer + Start;
    const auto* cr = static_cast<const uint8_t*>(std::memchr(from, '\r', TextEnd - Start));
    const size_t span = cr != nullptr ? static_cast<size_t>(cr - from) : TextEnd - Start;
    Keep(from, span);
    if (take != nullptr) take(from, span);
    Start += span;
    if (cr != nullptr) {
      ++Start;
      if (Start == End) Fill();
      if (Start < End && Buffer[Start] == '\n') ++Start;
      return;
    }
    // The Ctrl-Z stays unread, so the end-of-list test sees it.
    if (Start < End) return;
  }
}

void ListClose() {
  ShowPendingRows();
  platform::FileClose(ListFile);
  ListFile = platform::kNoFile;
}

void ReadMonth(uint8_t month_column) { EntryMonth = Field(month_column); }

void ReadDateGroup(uint8_t month_column) {
  EntryDay = Field(month_column - 3);
  EntryMonth = Field(month_column);
  EntryYear = Field(month_column + 3);
}

void ReadBirthYear(uint8_t month_column) {
  const int column = month_column + 3;
  if (DigitAt(column) && DigitAt(column + 1) && DigitAt(column + 2) && DigitAt(column + 3)) {
    BirthYear = 0;
    for (int at = column; at < column + 4; ++at) {
      BirthYear = static_cast<uint16_t>(BirthYear * 10 + CurrentLine.chars[at - 1] - '0');
    }
  } else if (DigitAt(column) || DigitAt(column + 1)) {
    BirthYear = static_cast<uint16_t>(1900 + EntryYear);
  } else {
    BirthYear = 0;  // the year is not known
  }
}

}  // namespace reminder
