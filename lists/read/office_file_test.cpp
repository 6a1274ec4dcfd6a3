/*
 * Runs OfficeFileOf over a table of file starts and compares its answer with the kind expected, so
 * that workbooks are told from other ZIP files, other documents, CSV text and input too short to
 * tell.
 */
#include "lists/read/office_file.h"

#include <gtest/gtest.h>

#include <string>

namespace lists {
namespace {

TEST(OfficeFileOf, TellsWorkbooksByTheirBytesAndNothingElse) {
  // The length is given because the bytes hold NULs, and a plain literal would end at the first of
  // them.
  const std::string zip("PK\x03\x04\x14\0\0\0\0\0", 10);
  // A ZIP entry's header is 30 bytes: 10 + 16 + 4, the last four giving a name of 8 characters, as
  // "mimetype" has, and no extra field.
  const std::string header = zip + std::string(16, '\0') + std::string("\x08\0\0\0", 4);
  const std::string ole2 = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  const struct {
    std::string start;
    OfficeFile want;
    const char* why;
  } kCases[] = {
      {header + "mimetypeapplication/vnd.oasis.opendocument.spreadsheet", OfficeFile::kOds,
       "ODF's mimetype entry first, naming a spreadsheet"},
      {header + "mimetypeapplication/vnd.oasis.opendocument.text", OfficeFile::kNone,
       "a text document is no spreadsheet"},
      {zip + "[Content_Types].xml ... xl/workbook.xml", OfficeFile::kXlsx, "a workbook's parts"},
      {zip + "[Content_Types].xml ... word/document.xml", OfficeFile::kNone, "a Word document"},
      {zip + "notes.txt", OfficeFile::kNone, "any other ZIP"},
      {zip + "mime", OfficeFile::kNone, "a ZIP cut short of its first name"},
      {"PK", OfficeFile::kNone, "two bytes"},
      {ole2 + std::string(100, '\0'), OfficeFile::kXls, "the old container"},
      {ole2 + std::string("W\0o\0r\0d\0D\0o\0c\0u\0m\0e\0n\0t\0", 24), OfficeFile::kNone,
       "Word's stream in the old container"},
      {"Jméno;Narození\nJan Novák;25.12.1987\n", OfficeFile::kNone, "a CSV"},
      {"", OfficeFile::kNone, "nothing"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, OfficeFileOf(c.start));
  }
}

}  // namespace
}  // namespace lists
