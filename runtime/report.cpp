#include "runtime/report.h"

#include "platform/process.h"
#include "runtime/console.h"
#include "runtime/failure_note.h"

namespace runtime {

namespace {

char* PutDecimal(char* at, unsigned value, int digits) {
  for (int i = digits - 1; i >= 0; --i, value /= 10) at[i] = static_cast<char>('0' + value % 10);
  return at + digits;
}

char* PutHex(char* at, unsigned value) {
  static const char kDigits[] = "0123456789ABCDEF";
  for (int i = 3; i >= 0; --i, value >>= 4) at[i] = kDigits[value & 0xF];
  return at + 4;
}

char* PutText(char* at, const char* text) {
  while (*text != '\0') *at++ = *text++;
  return at;
}

}  // namespace

void CheckIo(uint16_t file, uint16_t operation) {
  const uint16_t result = IoResult();
  if (result != 0) RunError(result, file, operation);
}

void RunError(uint16_t result, uint16_t file, uint16_t operation) {
  // What the screen already holds stays there, ahead of the report.
  ConsoleFlush();
  char report[40];
  char* end = PutText(report, "Runtime error ");
  end = PutDecimal(end, result, 3);
  end = PutText(end, " at ");
  end = PutHex(end, file);
  *end++ = ':';
  end = PutHex(end, operation);
  end = PutText(end, ".\r\n");
  // Where standard output cannot take it (full, closed, at its size limit), the report goes to
  // standard error instead, so that the failure is never left untold.
  const auto length = static_cast<size_t>(end - report);
  if (!platform::WriteStandardOutput(report, length)) platform::WriteStandardError(report, length);
  // The report tells a program what failed; a person is told which list, and why.
  if (file != kScreen) NoteListFailure(result);
  platform::EndProcess(result);
}

}  // namespace runtime
