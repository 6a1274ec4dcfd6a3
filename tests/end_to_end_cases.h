// End-to-end cases that every build of the program passes alike, without a terminal: the lists,
// the date, how the folder is named, and what the run writes. The Linux tests run them on the
// built program, the Windows tests on the Windows build under Wine, so the two cannot drift.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/fixture_dir.h"
#include "tests/lists.h"

// One list of a case: a file with these bytes, no file, or a folder in the list's place.
struct CaseList {
  enum Kind { kFile, kMissing, kFolder } kind;
  std::string bytes;
};

inline CaseList ListFile(std::string bytes) { return {CaseList::kFile, std::move(bytes)}; }
inline CaseList NoList() { return {CaseList::kMissing, ""}; }
inline CaseList FolderInstead() { return {CaseList::kFolder, ""}; }

// How the run is told where the lists are; each system spells the path in its own way(s).
enum class CaseFolder {
  kPlain,            // the folder's path
  kTrailing,         // the path and a separator
  kCurrent,          // no argument, run in the folder
  kMissing,          // a folder beside it that does not exist
  kTooLong,          // a path far longer than any system takes
  kNamedInCzech,     // the lists in a subfolder named "Dvořákovi"
};

struct EndToEndCase {
  const char* why;
  const char* date;  // YYYY-MM-DD
  CaseList anniversaries;
  CaseList name_days;
  CaseFolder folder;
  std::string out;  // standard output: rows end in "\n" (CR LF on Windows), the report in CR LF
  int status;
};

// The subfolder of CaseFolder::kNamedInCzech, in UTF-8.
constexpr char kCzechFolder[] = "Dvo\xC5\x99\xC3\xA1kovi";

inline std::vector<EndToEndCase> SharedEndToEndCases() {
  const std::string jan = Anniversary("Jan Nov\xA0k", "01.05.60", "24.06.00");
  const std::string jan_row = "Jan Novák          má zítra       39. narozeniny\n";
  const std::string zikmund = NameDay("Zikmund", "02.05.00");
  const std::string both_rows = "\n" + jan_row + "\nZikmund            má pozítří     svátek\n";
  return {
      {"both lists empty: two empty lines", "1999-04-30", ListFile(""), ListFile(""),
       CaseFolder::kPlain, "\n\n", 0},
      {"the road of one line", "1999-04-30", ListFile(DosText({jan})), ListFile(""),
       CaseFolder::kPlain, "\n" + jan_row + "\n", 0},
      {"the year carried into January", "1998-12-31",
       ListFile(DosText({Anniversary("Petr", "01.01.70", "02.01.00"),
                         Anniversary("Pavel", "07.01.70", "08.01.00")})),
       ListFile(DosText({NameDay("Karina", "02.01.00"), NameDay("Radmila", "03.01.00")})),
       CaseFolder::kPlain,
       "\n"
       "Petr               má zítra       29. narozeniny\n"
       "Petr               má pozítří     svátek\n"
       "Pavel              má za 7 dní    29. narozeniny\n"
       "\n"
       "Karina             má pozítří     svátek\n",
       0},
      {"the order of the lists and of their lines", "1999-05-10",
       ListFile(DosText({Anniversary("Eva", "10.05.60", "12.05.00"),
                         Anniversary("Ivo", "13.05.61", "00.00.00")})),
       ListFile(DosText({NameDay("Ivo", "10.05.00"), NameDay("Eva", "11.05.00")})),
       CaseFolder::kPlain,
       "\n"
       "Eva                má dnes        39. narozeniny\n"
       "Eva                má pozítří     svátek\n"
       "Ivo                má za 3 dny    38. narozeniny\n"
       "\n"
       "Ivo                má dnes        svátek\n"
       "Eva                má zítra       svátek\n",
       0},
      // Two-digit years read as before; four digits are the year itself; no digit, no age.
      {"four-digit birth years, years left out and a birth this year", "2026-03-15",
       ListFile(DosText(
           {Anniversary("Eli\xA8ka", "17.03.2005", ""),
            Anniversary("Ond\xA9"
                        "ej",
                        "16.03.1990", ""),
            Anniversary("B\xA0ra", "15.03.", "17.03.00"), Anniversary("Jan", "18.03.60", ""),
            Anniversary("Tom\xA0\xA8", "20.03.2026", ""), PaddedName("Iva") + "19.03"})),
       ListFile(""), CaseFolder::kPlain,
       "\n"
       "Eliška             má pozítří     21. narozeniny\n"
       "Ondřej             má zítra       36. narozeniny\n"
       "Bára               má dnes        narozeniny\n"
       "Bára               má pozítří     svátek\n"
       "Jan                má za 3 dny    66. narozeniny\n"
       "Tomáš              má za 5 dní    narozeniny\n"
       "Iva                má za 4 dny    narozeniny\n"
       "\n",
       0},
      // Opening a folder would fail with 005: the name-day list is never opened.
      {"the anniversary list missing: 002, and the name-day list never opened", "1999-04-30",
       NoList(), FolderInstead(), CaseFolder::kPlain, "\nRuntime error 002 at 0001:0001.\r\n", 2},
      {"the name-day list missing: 002 after the reminders", "1999-04-30", ListFile(DosText({jan})),
       NoList(), CaseFolder::kPlain, "\n" + jan_row + "\nRuntime error 002 at 0002:0001.\r\n", 2},
      {"a missing folder: 003", "1999-04-30", ListFile(DosText({jan})), ListFile(""),
       CaseFolder::kMissing, "\nRuntime error 003 at 0001:0001.\r\n", 3},
      {"a folder named vyroci.txt: 005", "1999-04-30", FolderInstead(), ListFile(""),
       CaseFolder::kPlain, "\nRuntime error 005 at 0001:0001.\r\n", 5},
      // Kept whole, never cut short to open some other file.
      {"a path too long for the system: 003", "1999-04-30", ListFile(DosText({jan})), ListFile(""),
       CaseFolder::kTooLong, "\nRuntime error 003 at 0001:0001.\r\n", 3},
      {"the folder's path", "1999-04-30", ListFile(DosText({jan})), ListFile(DosText({zikmund})),
       CaseFolder::kPlain, both_rows, 0},
      {"the folder's path and a separator", "1999-04-30", ListFile(DosText({jan})),
       ListFile(DosText({zikmund})), CaseFolder::kTrailing, both_rows, 0},
      {"no argument: the current folder", "1999-04-30", ListFile(DosText({jan})),
       ListFile(DosText({zikmund})), CaseFolder::kCurrent, both_rows, 0},
      {"a folder named with Czech letters", "1999-04-30", ListFile(DosText({jan})),
       ListFile(DosText({zikmund})), CaseFolder::kNamedInCzech, both_rows, 0},
      {"a last line cut in the middle, without a line end", "1999-04-30", ListFile(jan),
       ListFile(""), CaseFolder::kPlain, "\n" + jan_row + "\n", 0},
      {"a list cut right after the year field", "1999-04-30",
       ListFile(
           jan.substr(0, reminder::YearColumn(reminder::kBirthDate) + reminder::kFieldWidth - 1)),
       ListFile(""), CaseFolder::kPlain, "\n" + jan_row + "\n", 0},
      {"a list that is only a Ctrl-Z", "1999-04-30", ListFile("\x1A"), ListFile(""),
       CaseFolder::kPlain, "\n\n", 0},
      {"a list that is only line ends", "1999-04-30", ListFile("\r\n\r\n\n\n\r\r"), ListFile(""),
       CaseFolder::kPlain, "\n\n", 0},
  };
}

// Puts the lists of c into dir, or into its subfolder for CaseFolder::kNamedInCzech, and returns
// the path of the folder that holds them.
inline std::string PlaceCaseLists(const FixtureDir& dir, const EndToEndCase& c) {
  std::string folder = dir.path();
  if (c.folder == CaseFolder::kNamedInCzech) {
    folder += "/" + std::string(kCzechFolder);
    std::filesystem::create_directory(std::filesystem::u8path(folder));
  }
  const struct {
    const char* name;
    const CaseList& list;
  } kLists[] = {{"vyroci.txt", c.anniversaries}, {"svatky.txt", c.name_days}};
  for (const auto& list : kLists) {
    const std::string path = folder + "/" + list.name;
    if (list.list.kind == CaseList::kFolder) {
      std::filesystem::create_directory(std::filesystem::u8path(path));
    } else if (list.list.kind == CaseList::kFile) {
      std::ofstream out(std::filesystem::u8path(path), std::ios::binary);
      out << list.list.bytes;
    }
  }
  return folder;
}

// The name of a folder longer than any system takes, for CaseFolder::kTooLong.
inline std::string TooLongName() { return std::string(5000, 'd'); }
