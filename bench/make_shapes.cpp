// Writes to standard output an input of a shape that must not make a command's memory grow: very
// many rows, or one field far longer than anything a person writes.
//
//   make_shapes csv ROWS               a spreadsheet of ROWS people (about 30 bytes a row)
//   make_shapes csv-open BYTES         a spreadsheet whose third row opens a quote never closed
//   make_shapes folded PROPERTY BYTES  a card whose FN, N, BDAY, QP (a quoted-printable FN) or
//                                      PHOTO is folded over BYTES
//   make_shapes long PROPERTY BYTES    a card with a PHOTO or NOTE of BYTES on one line
//   make_shapes natural-name BYTES     a line written the natural way with a name of BYTES
//   make_shapes line BYTES             natural text with one line of BYTES among short ones
//   make_shapes list-line BYTES        an anniversary list with one line of BYTES
//   make_shapes due ROWS YEAR MONTH DAY  an anniversary list of ROWS people, each born that day
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Writes count bytes of text: the unit over and over.
void Repeat(const std::string& unit, long long count) {
  std::string block;
  while (block.size() < 65536) block += unit;
  for (; count >= static_cast<long long>(block.size());
       count -= static_cast<long long>(block.size()))
    std::fwrite(block.data(), 1, block.size(), stdout);
  std::fwrite(block.data(), 1, static_cast<size_t>(count), stdout);
}

// Folded lines of 75 bytes, each a blank and 72 of the unit's bytes, until count bytes.
void Folded(char c, long long count) {
  const std::string fold = " " + std::string(72, c) + "\r\n";
  Repeat(fold, count / 72 * static_cast<long long>(fold.size()));
}

void Card(const char* before, const char* after) {
  std::printf("BEGIN:VCARD\r\nVERSION:3.0\r\n%s", before);
  std::printf(
      "%sEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nFN:Eva Dvo\xC5\x99\xC3\xA1kov\xC3\xA1"
      "\r\nBDAY:1975-12-03\r\nEND:VCARD\r\n",
      after);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  const long long size = argc > 2 ? std::atoll(argv[argc == 4 ? 3 : 2]) : 0;
  const char* property = argc == 4 ? argv[2] : "";
  if (mode == "csv" && argc == 3) {
    std::printf("Jm\xC3\xA9no;P\xC5\x99\xC3\xADjmen\xC3\xAD;Narozeniny\r\n");
    for (long long row = 0; row < size; ++row)
      std::printf("Jan;Nov\xC3\xA1k %lld;%02lld.%02lld.19%02lld\r\n", row % 1000, row % 28 + 1,
                  row % 12 + 1, row % 100);
  } else if (mode == "csv-open" && argc == 3) {
    std::printf("Jm\xC3\xA9no;Narozeniny\r\nJan Nov\xC3\xA1k;1.5.1960\r\n\"Eva ");
    Repeat("Dvo\xC5\x99\xC3\xA1kov\xC3\xA1 ;\r\n", size);
  } else if (mode == "folded" && argc == 4) {
    const std::string which = property;
    std::printf("BEGIN:VCARD\r\nVERSION:3.0\r\n");
    if (which == "FN") std::printf("FN:Jan\r\n");
    if (which == "N") std::printf("N:Nov\r\n");
    if (which == "BDAY") std::printf("FN:Jan Nov\xC3\xA1k\r\nBDAY:1960\r\n");
    if (which == "QP") std::printf("FN;ENCODING=QUOTED-PRINTABLE:Jan=\r\n");
    if (which == "PHOTO") std::printf("FN:Jan Nov\xC3\xA1k\r\nPHOTO;ENCODING=b;TYPE=JPEG:\r\n");
    if (which == "QP") {
      Repeat("=C3=A1=C3=A1=C3=A1=C3=A1=C3=A1=C3=A1=C3=A1=C3=A1=C3=A1=C3=A1=C3=A1=C3=A1=\r\n",
             size / 73 * 75);
      std::printf("x\r\n");
    } else {
      Folded(which == "BDAY" ? '0' : which == "PHOTO" ? 'A' : 'x', size);
    }
    if (which != "BDAY") std::printf("BDAY:1960-05-01\r\n");
    Card("", "");
  } else if (mode == "long" && argc == 4) {
    std::printf("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Jan Nov\xC3\xA1k\r\nBDAY:1960-05-01\r\n%s:",
                std::strcmp(property, "PHOTO") == 0 ? "PHOTO;ENCODING=b;TYPE=JPEG" : "NOTE");
    Repeat(std::strcmp(property, "PHOTO") == 0 ? "QUJD" : "a note ", size);
    std::printf("\r\n");
    Card("", "");
  } else if (mode == "natural-name" && argc == 3) {
    std::printf("Jan Nov\xC3\xA1k 1.5.1960\nJan");
    Repeat("abcdefgh", size);
    std::printf(" 2.6.1970\nEva Dvo\xC5\x99\xC3\xA1kov\xC3\xA1 3.12.1975\n");
  } else if (mode == "line" && argc == 3) {
    std::printf("Jan Nov\xC3\xA1k 1.5.1960\n");
    Repeat("Jan 1.5.1960 ", size);
    std::printf("\nEva Dvo\xC5\x99\xC3\xA1kov\xC3\xA1 3.12.1975\n");
  } else if (mode == "list-line" && argc == 3) {
    std::printf("Jan Nov\xA0k              01.05.60   24.06.\r\n");
    std::printf("Petr Svoboda           02.06.1970 29.06.");
    Repeat("          ", size);
    std::printf("\r\nEva Dvo\xA9\xA0kov\xA0          03.12.75   24.12.\r\n");
  } else if (mode == "due" && argc == 6) {
    const long long year = std::atoll(argv[3]), month = std::atoll(argv[4]),
                    day = std::atoll(argv[5]);
    for (long long row = 0, rows = std::atoll(argv[2]); row < rows; ++row)
      std::printf("Jan Nov\xA0k %-13lld%02lld.%02lld.%04lld            \r\n", row % 1000000000000,
                  day, month, year - 1 - row % 90);
  } else {
    std::fprintf(
        stderr,
        "usage: make_shapes csv|csv-open|folded|long|natural-name|line|list-line|due ...\n");
    return 2;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
