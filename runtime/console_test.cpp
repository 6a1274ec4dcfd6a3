#include "runtime/console.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/report.h"

namespace runtime {
namespace {

using textcal::ShortText;

char Memory[64 * 1024];

void Start(uint16_t width, const char* codeset = "UTF-8") {
  ConsoleToMemory(Memory, sizeof Memory, width, codeset);
}

std::string Shown() {
  ConsoleFlush();
  EXPECT_EQ(0, IoResult());
  return std::string(Memory, ConsoleMemoryUsed());
}

void Write(const char* text) { ConsoleWrite(ShortText(text)); }

TEST(Console, BuildsRowsFromWritesAndMoves) {
  Start(80);
  Write("Jan");
  ConsoleMoveTo(20, ConsoleRow());
  Write("x");
  ConsoleEndLine();
  ConsoleEndLine();
  Write("abcdefgh");
  ConsoleMoveTo(3, ConsoleRow());  // back: what follows covers
  Write("XY");
  ConsoleEndLine();
  EXPECT_EQ("Jan                x\n\nabXYefgh\n", Shown());
}

TEST(Console, WritesARowOfPartsAsItsMovesAndWritesWould) {
  // Parts of every length up to 40 after a name, at their columns, one covering another, at a
  // screen's last columns and past them: the same row as moves and writes one by one.
  std::string bytes;
  for (int i = 0; i < 64; ++i) bytes += static_cast<char>('A' + i % 26);
  const auto* from = reinterpret_cast<const uint8_t*>(bytes.data());
  for (const uint16_t width : {uint16_t{80}, uint16_t{40}}) {
    for (size_t count = 0; count <= 40; ++count) {
      for (const uint16_t column : {uint16_t{0}, uint16_t{5}, uint16_t{20}, uint16_t{35}}) {
        const RowPart parts[] = {{0, from + 7, 12}, {column, from, count}, {35, from + 3, 6}};
        Start(width);
        for (const RowPart& part : parts) {
          if (part.column != 0) ConsoleMoveTo(part.column, ConsoleRow());
          ConsoleWrite(part.bytes, part.count);
        }
        ConsoleEndLine();
        const std::string want = Shown();
        Start(width);
        ConsoleWriteRow(parts, 3);
        ASSERT_EQ(want, Shown()) << "width " << width << ", " << count << " at " << column;
      }
    }
  }
}

TEST(Console, IgnoresMovesOutsideTheScreen) {
  Start(30);
  Write("ab");
  ConsoleMoveTo(31, ConsoleRow());
  Write("c");
  ConsoleMoveTo(0, ConsoleRow());
  Write("d");
  ConsoleMoveTo(5, ConsoleRow() + 1);
  Write("e");
  ConsoleMoveTo(29, ConsoleRow());
  Write("f");
  ConsoleEndLine();
  EXPECT_EQ("abcde                       f\n", Shown());
}

TEST(Console, WrapsAtTheLastColumn) {
  Start(10);
  Write("0123456789AB");
  ConsoleEndLine();
  Write("0123456789");  // a full row goes on at once, as on a text screen
  ConsoleEndLine();
  EXPECT_EQ("0123456789\nAB\n0123456789\n\n", Shown());
}

TEST(Console, CountsRowsUpToTheBottom) {
  Start(80);
  EXPECT_EQ(1, ConsoleRow());
  for (int i = 0; i < 30; ++i) ConsoleEndLine();
  EXPECT_EQ(25, ConsoleRow());
}

TEST(Console, ShowsKamenickyBytesInUtf8) {
  Start(80);
  // "Jiří Nováček" and "má pozítří" in Kamenický.
  Write(
      "Ji\xA9\xA1 Nov\xA0\x87"
      "ek m\xA0 poz\xA1t\xA9\xA1");
  ConsoleEndLine();
  EXPECT_EQ("Jiří Nováček má pozítří\n", Shown());
}

TEST(Console, ShowsControlBytesAsGlyphsNeverAsControls) {
  Start(80);
  ConsoleWrite(ShortText("\x1B[2J\x07\x0A\x0D\x00\x7F\x9B", 10));
  ConsoleEndLine();
  const std::string shown = Shown();
  EXPECT_EQ("←[2J•◙♪ ⌂Š\n", shown);
  for (size_t i = 0; i + 1 < shown.size(); ++i) {
    const auto byte = static_cast<unsigned char>(shown[i]);
    EXPECT_FALSE(byte < 0x20 || byte == 0x7F) << "control byte at " << i;
  }
}

TEST(Console, ShowsARowOfPlainTextAndOtherBytesAsEachByteAlone) {
  // Stretches of plain ASCII go out whole; a row must still show exactly what its bytes show one
  // by one, wherever the other bytes stand and however long the row is.
  for (const char* codeset : {"UTF-8", "ISO-8859-2"}) {
    SCOPED_TRACE(codeset);
    for (const uint8_t other : {uint8_t{0xA0}, uint8_t{0x1B}, uint8_t{0x7F}, uint8_t{0x20}}) {
      for (size_t length : {size_t{7}, size_t{8}, size_t{9}, size_t{15}, size_t{16},
                            size_t{17}, size_t{31}, size_t{33}, size_t{64}, size_t{79}}) {
        for (size_t at = 0; at < length; ++at) {
          std::string row;
          for (size_t i = 0; i < length; ++i)
            row += static_cast<char>(i == at ? other : '!' + i % 90);
          std::string want;
          Start(80, codeset);
          for (const char byte : row) {
            ConsoleWrite(ShortText(&byte, 1));
            ConsoleEndLine();
          }
          for (const char glyph_row_end : Shown()) {
            if (glyph_row_end != '\n') want += glyph_row_end;
          }
          Start(80, codeset);
          ConsoleWrite(ShortText(row.data(), row.size()));
          ConsoleEndLine();
          ASSERT_EQ(want + "\n", Shown())
              << "byte " << int{other} << " at " << at << " of " << length;
        }
      }
    }
  }
}

TEST(Console, ShowsEveryMixOfPlainTextAndOtherBytesAsEachByteAlone) {
  // Each of the 256 ways to put plain and other bytes in eight cells, in the middle of a row
  // whose other cells are plain, across the end of a stretch of sixteen, and as a row's last
  // eight: the same glyphs as one by one.
  const std::string others = "\xA0\x1B\xA9\x7F\x87\x9E\x01\xFF";
  for (const char* codeset : {"UTF-8", "ISO-8859-2"}) {
    SCOPED_TRACE(codeset);
    for (unsigned mix = 0; mix < 256; ++mix) {
      std::string eight;
      for (unsigned cell = 0; cell < 8; ++cell) {
        eight += (mix >> cell & 1) != 0 ? others[cell] : static_cast<char>('a' + cell);
      }
      for (const std::string& row : {"0123" + eight + "4567", "01234567" + eight,
                                     "0123456789ab" + eight, "0123456789abcdef" + eight}) {
        Start(80, codeset);
        for (const char byte : row) {
          ConsoleWrite(ShortText(&byte, 1));
          ConsoleEndLine();
        }
        std::string want;
        for (const char shown : Shown()) {
          if (shown != '\n') want += shown;
        }
        Start(80, codeset);
        ConsoleWrite(ShortText(row.data(), row.size()));
        ConsoleEndLine();
        ASSERT_EQ(want + "\n", Shown()) << "mix " << mix;
      }
    }
  }
}

TEST(Console, ShowsASetOtherThanTheLocalesInAscii) {
  // The unit tests run in the C locale; tests/charset_test.cpp shows ISO-8859-2 in its locale.
  Start(80, "ISO-8859-2");
  Write("m\xA0 poz\xA1t\xA9\xA1 \x01\x1B\xB0");
  ConsoleEndLine();
  EXPECT_EQ("m? poz?t?? ???\n", Shown());
}

TEST(Console, ReportsAFullOutput) {
  char tiny[4];
  ConsoleToMemory(tiny, sizeof tiny, 80, "UTF-8");
  Write("too long");
  ConsoleEndLine();
  ConsoleFlush();
  EXPECT_EQ(39, IoResult());
}

}  // namespace
}  // namespace runtime
