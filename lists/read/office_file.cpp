#include "lists/read/office_file.h"

#include "text/translate.h"

namespace lists {

namespace {

constexpr std::string_view kZip = "PK\x03\x04";
constexpr std::string_view kOle2 = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
// A ZIP's first local header is 30 bytes, then its name: ODF puts "mimetype" there, stored.
constexpr size_t kZipNameOffset = 30;
constexpr std::string_view kOdfMimetype = "mimetype";
constexpr std::string_view kOdsType = "application/vnd.oasis.opendocument.spreadsheet";

}  // namespace

OfficeFile OfficeFileOf(std::string_view start) {
  if (start.substr(0, kOle2.size()) == kOle2) {
    // The old formats share one container: Word's stream names it a document; a workbook's
    // directory may lie past the start, so any other is taken for Excel's.
    constexpr std::string_view kWordStream{"W\0o\0r\0d\0D\0o\0c\0u\0m\0e\0n\0t\0", 24};
    return start.find(kWordStream) == std::string_view::npos ? OfficeFile::kXls : OfficeFile::kNone;
  }
  if (start.substr(0, kZip.size()) != kZip) return OfficeFile::kNone;
  // Short of a whole header, no name stands there: substr must not start past the end.
  if (start.size() >= kZipNameOffset &&
      start.substr(kZipNameOffset, kOdfMimetype.size()) == kOdfMimetype &&
      start.find(kOdsType) != std::string_view::npos) {
    return OfficeFile::kOds;
  }
  // The names of the parts stand in their local headers: a workbook's are under xl/, and
  // [Content_Types].xml is every Office Open XML file's.
  if (start.find("[Content_Types].xml") != std::string_view::npos &&
      start.find("xl/") != std::string_view::npos) {
    return OfficeFile::kXlsx;
  }
  return OfficeFile::kNone;
}

std::string OfficeFileRefusal(OfficeFile kind, const std::string& name) {
  std::string what;
  switch (kind) {
    case OfficeFile::kXlsx:
      what = text::Tr("an Excel workbook (.xlsx)");
      break;
    case OfficeFile::kOds:
      what = text::Tr("a LibreOffice Calc spreadsheet (.ods)");
      break;
    case OfficeFile::kXls:
      what = text::Tr("an Excel 97-2003 workbook (.xls)");
      break;
    case OfficeFile::kNone:
      return "";
  }
  return text::Fill(
      text::Tr("{1}: {2}, not text; save it as CSV and import that: in Excel with Save As, "
               "type \"CSV (Comma delimited)\", in LibreOffice Calc with File, Save As, type "
               "\"Text CSV (.csv)\""),
      {name, what});
}

}  // namespace lists
