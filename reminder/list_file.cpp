#include "reminder/list_file.h"

#include <cstring>

#include "platform/text_file.h"
#include "reminder/run_state.h"
#include "textcal/helpers.h"

namespace reminder {

namespace {

constexpr uint8_t kCtrlZ = 0x1A;

// A large buffer reads a long list in few system calls.
uint8_t Buffer[128 * 1024];
size_t Start = 0;  // next byte to read
size_t End = 0;    // end of the bytes read so far

// Reads the next bufferful once the last is used up; at the end of the file nothing is added.
void Fill() {
  Start = 0;
  End = platform::FileRead(ListFile, Buffer, sizeof Buffer);
}

void Keep(const uint8_t* bytes, size_t count) {
  const size_t room = textcal::kMaxTextLength - CurrentLine.length;
  if (count > room) count = room;
  std::memcpy(CurrentLine.chars + CurrentLine.length, bytes, count);
  CurrentLine.length = static_cast<uint8_t>(CurrentLine.length + count);
}

uint8_t Field(int column) {
  return static_cast<uint8_t>(textcal::TextNumber(textcal::SubText(CurrentLine, column, 2)));
}

}  // namespace

void ListOpen(const char* name) {
  Start = End = 0;
  ListFile = platform::FileOpen(DataDir, name);
}

bool ListAtEnd() {
  if (Start == End) Fill();
  // A Ctrl-Z ends a DOS text file; nothing after it is data.
  return Start == End || Buffer[Start] == kCtrlZ;
}

void ReadLine() {
  CurrentLine.length = 0;
  for (;;) {
    if (Start == End) {
      Fill();
      if (Start == End) return;  // a last line without a line end
    }
    const uint8_t* from = Buffer + Start;
    const size_t left = End - Start;
    const auto* cr = static_cast<const uint8_t*>(std::memchr(from, '\r', left));
    size_t span = cr != nullptr ? static_cast<size_t>(cr - from) : left;
    if (const void* ctrl_z = std::memchr(from, kCtrlZ, span)) {
      // The Ctrl-Z stays unread, so the end-of-list test sees it.
      span = static_cast<size_t>(static_cast<const uint8_t*>(ctrl_z) - from);
      Keep(from, span);
      Start += span;
      return;
    }
    Keep(from, span);
    Start += span;
    if (cr != nullptr) {
      ++Start;
      if (Start == End) Fill();
      if (Start < End && Buffer[Start] == '\n') ++Start;
      return;
    }
  }
}

void ListClose() {
  platform::FileClose(ListFile);
  ListFile = platform::kNoFile;
}

void ReadDateGroup(uint8_t month_column) {
  EntryDay = Field(month_column - 3);
  EntryMonth = Field(month_column);
  EntryYear = Field(month_column + 3);
}

}  // namespace reminder
