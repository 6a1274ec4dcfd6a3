/*
 * Runs the console screen against real Windows handles: a file or a pipe as standard output, and a
 * console screen buffer whose cells are read back. Each test picks its target through ScreenOn and
 * ConsoleOn, writes rows, and flushes before it looks at IoResult and at what arrived. The
 * ConsoleBuffer tests are skipped where the process has no console.
 */
#include "platform/console_windows.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/io_result.h"
#include "runtime/console.h"
#include "tests/fixture_dir.h"

namespace runtime {
namespace {

using platform::IoResult;

using textcal::ShortText;

void Write(const char* text) { ConsoleWrite(ShortText(text)); }

// "Jiří" at column 1 and "má pozítří" at column 20, in Kamenický, then control bytes.
void WriteSampleRows() {
  Write("Ji\xA9\xA1");
  ConsoleMoveTo(20, ConsoleRow());
  Write("m\xA0 poz\xA1t\xA9\xA1");
  ConsoleEndLine();
  ConsoleEndLine();
  // The length is given because the text holds a zero byte, at which a C string would end after 5
  // of the 9 bytes.
  ConsoleWrite(ShortText("\x1B[2J\x07\x00\x0D\x0A\x7F", 9));
  ConsoleEndLine();
}

// A file opened for reading and writing, in place of standard output.
class StandardOutputFile {
 public:
  StandardOutputFile() {
    // FILE_SHARE_READ allows Bytes to open the file for reading while this handle is still open.
    // CREATE_NEW fails if the file already exists, so no older content can be compared.
    handle_ = CreateFileA(dir_.At("out").c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                          nullptr, CREATE_NEW, 0, nullptr);
    EXPECT_NE(INVALID_HANDLE_VALUE, handle_);
  }
  // The body runs before dir_ is destroyed, so the file is closed by then; Windows does not delete
  // a file while a handle without delete sharing holds it.
  ~StandardOutputFile() { CloseHandle(handle_); }
  HANDLE handle() const { return handle_; }
  std::string Bytes() const { return ReadFileBytes(dir_.At("out")); }

 private:
  FixtureDir dir_;
  HANDLE handle_;
};

TEST(ConsoleWithout, WritesUtf8RowsWithCrLfToStandardOutput) {
  StandardOutputFile out;
  // INVALID_HANDLE_VALUE stands for having no console, which sends the rows to the file.
  ConsoleOn(platform::ScreenOn(INVALID_HANDLE_VALUE, out.handle()));
  WriteSampleRows();
  // 80 columns: the 81st character goes on in the next row.
  Write(std::string(80, '-').append("+").c_str());
  ConsoleEndLine();
  ConsoleFlush();
  EXPECT_EQ(0, IoResult());
  EXPECT_EQ(
      "Jiří               má pozítří\r\n\r\n←[2J• ♪◙⌂\r\n" + std::string(80, '-') + "\r\n+\r\n",
      out.Bytes());
}

TEST(ConsoleWithout, ReportsAStandardOutputThatCannotBeWritten) {
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  ASSERT_TRUE(CreatePipe(&read_end, &write_end, nullptr, 0));
  // With its only read end closed, the pipe makes a write to the other end fail.
  CloseHandle(read_end);
  struct Case {
    HANDLE out;
    int want;
    const char* why;
  };
  const Case kCases[] = {
      {nullptr, 6, "no standard output at all"},
      {write_end, 29, "a pipe nobody reads any more"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    ConsoleOn(platform::ScreenOn(INVALID_HANDLE_VALUE, c.out));
    Write("Jan");
    ConsoleEndLine();
    ConsoleFlush();
    // Whichever of the calls above meets the failure, its number must still be there after the
    // flush.
    EXPECT_EQ(c.want, IoResult());
  }
  CloseHandle(write_end);
}

// A screen buffer of the process's console, never shown, whose cells can be read back. Wine
// gives a process a console when it runs in a terminal.
class ConsoleBuffer : public ::testing::Test {
 protected:
  void SetUp() override {
    buffer_ =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (buffer_ == INVALID_HANDLE_VALUE) GTEST_SKIP() << "no console: run the tests in one";
  }
  // This runs after a skipped SetUp too, hence the check of the handle.
  void TearDown() override {
    if (buffer_ != INVALID_HANDLE_VALUE) CloseHandle(buffer_);
  }

  // Makes the buffer columns wide, its window window_columns of them, 25 rows both.
  void Size(SHORT columns, SHORT window_columns) {
    // A buffer cannot be made smaller than its window, so the window shrinks to one cell first,
    // then the buffer gets its size, and last the window grows inside it. A failed ASSERT here
    // leaves only Size, and the test goes on.
    const SMALL_RECT tiny = {0, 0, 0, 0};
    SetConsoleWindowInfo(buffer_, TRUE, &tiny);
    ASSERT_TRUE(SetConsoleScreenBufferSize(buffer_, COORD{columns, 25})) << GetLastError();
    // The rectangle's edges are inclusive: 30 columns are 0 to 29, and 25 rows are 0 to 24.
    const SMALL_RECT window = {0, 0, static_cast<SHORT>(window_columns - 1), 24};
    ASSERT_TRUE(SetConsoleWindowInfo(buffer_, TRUE, &window)) << GetLastError();
  }

  // The first count cells of row (from 0).
  std::wstring Cells(SHORT row, DWORD count) {
    std::wstring cells(count, L'\0');
    DWORD read = 0;
    EXPECT_TRUE(ReadConsoleOutputCharacterW(buffer_, &cells[0], count, COORD{0, row}, &read));
    // Fewer cells may be read than asked for; cutting the string to that number makes the
    // comparison show it.
    cells.resize(read);
    return cells;
  }

  // Counts from 0 in the buffer, unlike ConsoleRow, which counts from 1.
  SHORT CursorRow() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    EXPECT_TRUE(GetConsoleScreenBufferInfo(buffer_, &info));
    return info.dwCursorPosition.Y;
  }

  HANDLE buffer_ = INVALID_HANDLE_VALUE;
};

TEST_F(ConsoleBuffer, ShowsEachByteAsItsGlyph) {
  Size(40, 40);
  StandardOutputFile out;
  ConsoleOn(platform::ScreenOn(buffer_, out.handle()));
  WriteSampleRows();
  ConsoleFlush();
  EXPECT_EQ(0, IoResult());
  // 29 cells are the 4 of the name, 15 blanks up to column 19, and the 10 of the phrase.
  EXPECT_EQ(L"Ji\u0159\u00ED               m\u00E1 poz\u00EDt\u0159\u00ED", Cells(0, 29));
  EXPECT_EQ(std::wstring(40, L' '), Cells(1, 40));
  EXPECT_EQ(L"\u2190[2J\u2022 \u266A\u25D9\u2302 ", Cells(2, 10));
  EXPECT_EQ(3, CursorRow());
  EXPECT_EQ("", out.Bytes()) << "standard output carries no row";
}

TEST_F(ConsoleBuffer, TakesTheWindowsWidthAndWrapsAsTheScreenDoes) {
  struct Case {
    SHORT columns, window;
    const char* why;
  };
  const Case kCases[] = {
      {30, 30, "a buffer as wide as its window wraps by itself after a full row"},
      {60, 30, "a wider buffer needs the line end"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    Size(c.columns, c.window);
    ConsoleOn(platform::ScreenOn(buffer_, INVALID_HANDLE_VALUE));
    // Both cases write to the same buffer, so the expected rows are counted from where the cursor
    // stands now.
    const SHORT top = CursorRow();
    Write("0123456789012345678901234567890123");  // 34 characters: one full row and 4 more
    ConsoleEndLine();
    Write("abc");
    ConsoleMoveTo(31, ConsoleRow());  // beyond the window: ignored
    Write("d");
    ConsoleEndLine();
    ConsoleFlush();
    EXPECT_EQ(0, IoResult());
    EXPECT_EQ(L"012345678901234567890123456789", Cells(top, 30));
    EXPECT_EQ(L"0123 ", Cells(static_cast<SHORT>(top + 1), 5));
    // The 60-column buffer does have a column 31, so d landing at column 4 shows that the window
    // sets the limit.
    EXPECT_EQ(L"abcd ", Cells(static_cast<SHORT>(top + 2), 5));
    // The 34 characters take two rows and abcd the third. A second line end after the full row
    // would make it four.
    EXPECT_EQ(top + 3, CursorRow());
  }
}

}  // namespace
}  // namespace runtime
