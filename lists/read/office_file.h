// Spreadsheet files that are no text: Excel's and LibreOffice's own formats, told by their bytes
// whatever their names, so that an import of one says in one line how to save it as CSV.
#pragma once

#include <string>
#include <string_view>

namespace lists {

enum class OfficeFile {
  kNone,
  kXlsx,  // Office Open XML workbook: a ZIP with xl/ in it
  kOds,   // OpenDocument spreadsheet: a ZIP whose first entry, mimetype, says so
  kXls,   // Excel 97-2003: an OLE2 compound file
};

// What the start of a file (its first bytes, as many as there are up to 64 KiB) shows it to be.
OfficeFile OfficeFileOf(std::string_view start);

// "NAME: an Excel workbook (.xlsx), not text: save it as CSV ...": the one line an import says.
std::string OfficeFileRefusal(OfficeFile kind, const std::string& name);

}  // namespace lists
