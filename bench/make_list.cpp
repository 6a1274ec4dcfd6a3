// Writes a benchmark list to standard output: an anniversary list of LINES lines in the columns
// of the real ones (42 columns and CR LF), about 2% of its dates within the 7-day window of the
// given day and the rest spread over the year, or, with "name-days", one name for every day, or,
// with "vcards", an address book of CONTACTS vCard 3.0 contacts in UTF-8, each with a birthday
// (about 100 bytes a contact).
//
//   make_list anniversaries LINES YEAR MONTH DAY
//   make_list name-days YEAR
//   make_list vcards CONTACTS
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Kamenický bytes: á A0, í A1, š A8, ř A9, č 87, ě 88, ý 98, Č 80, Ř 9E, Ž 92.
const char* const kNames[] = {
    "Jan Nov\xA0k",
    "Jana Dvo\xA9\xA0kov\xA0",
    "Petr Svoboda",
    "Eva \x80"
    "ern\xA0",
    "Ji\xA9\xA1 Proch\xA0zka",
    "Marie Ku\x87"
    "erov\xA0",
    "Tom\xA0\xA8 Vesel\x98",
    "Lucie Hor\xA0kov\xA0",
    "Karel N\x88mec",
    "Hana Posp\xA1\xA8ilov\xA0",
    "Pavel Marek",
    "Zuzana Kr\xA0lov\xA0",
    "Martin Pokorn\x98",
    "Ivana Zemanov\xA0",
    "Josef H\xA0jek",
    "Alena Jel\xA1nkov\xA0",
    "Michal \x9E"
    "eh\xA0k",
    "Kate\xA9ina Bene\xA8ov\xA0",
    "David Fiala",
    "Ludmila Sedl\xA0\x87kov\xA0",
    "Adam a Eva",
    "V\xA0"
    "clav \x92\xA0k",
};
constexpr int kNameCount = sizeof kNames / sizeof kNames[0];

uint64_t State = 0x9E3779B97F4A7C15u;

// xorshift64*: the same lists on every machine, and fast.
uint32_t Random(uint32_t below) {
  State ^= State >> 12;
  State ^= State << 25;
  State ^= State >> 27;
  return static_cast<uint32_t>((State * 0x2545F4914F6CDD1Du) >> 32) % below;
}

int MonthLength(int month, int year) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

struct Day {
  int year, month, day;
};

Day Add(Day date, int days) {
  while (days-- > 0) {
    if (++date.day > MonthLength(date.month, date.year)) {
      date.day = 1;
      if (++date.month > 12) {
        date.month = 1;
        ++date.year;
      }
    }
  }
  return date;
}

char Out[1 << 16];
size_t OutUsed = 0;

void Flush() {
  for (size_t done = 0; done < OutUsed;) {
    const ssize_t written = write(STDOUT_FILENO, Out + done, OutUsed - done);
    if (written <= 0) {
      std::perror("make_list");
      std::exit(1);
    }
    done += static_cast<size_t>(written);
  }
  OutUsed = 0;
}

void Put(const char* bytes, size_t count) {
  if (OutUsed + count > sizeof Out) Flush();
  std::memcpy(Out + OutUsed, bytes, count);
  OutUsed += count;
}

// The name padded with blanks to 23 columns.
void PutName(const char* name) {
  char area[23];
  std::memset(area, ' ', sizeof area);
  const size_t length = std::strlen(name);
  std::memcpy(area, name, length < sizeof area ? length : sizeof area);
  Put(area, sizeof area);
}

void PutTwoDigits(int value) {
  const char digits[2] = {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
  Put(digits, 2);
}

// "dd.mm.yy".
void PutDate(Day date, int year_field) {
  PutTwoDigits(date.day);
  Put(".", 1);
  PutTwoDigits(date.month);
  Put(".", 1);
  PutTwoDigits(year_field);
}

// The year from today on, worked out once: the lines only pick from it.
Day Ahead[365];

// 2% within today and the 7 days after it, the rest on the other days of the year.
Day SomeDay() { return Ahead[Random(100) < 2 ? Random(8) : 8 + Random(357)]; }

void Anniversaries(long lines, Day today) {
  for (int offset = 0; offset < 365; ++offset) Ahead[offset] = Add(today, offset);
  for (long i = 0; i < lines; ++i) {
    PutName(kNames[Random(kNameCount)]);
    PutDate(SomeDay(), 30 + static_cast<int>(Random(70)));
    Put("   ", 3);
    PutDate(SomeDay(), 0);
    Put("\r\n", 2);
  }
}

void NameDays(int year) {
  Day date{year, 1, 1};
  for (int i = 0; date.year == year; ++i, date = Add(date, 1)) {
    PutName(kNames[i % kNameCount]);
    Put(" ", 1);
    PutDate(date, 0);
    Put("\r\n", 2);
  }
}

// Given and family names in UTF-8, as address books hold them.
const char* const kGiven[] = {"Jan", "Jana", "Petr", "Eva", "Ji\xC5\x99\xC3\xAD", "Marie",
                              "Tom\xC3\xA1\xC5\xA1", "Lucie", "Karel", "Hana", "Pavel", "Zuzana"};
const char* const kFamily[] = {"Nov\xC3\xA1k", "Dvo\xC5\x99\xC3\xA1k", "Svoboda",
                               "\xC4\x8C" "ern\xC3\xBD", "Proch\xC3\xA1zka", "Ku\xC4\x8D" "era",
                               "Vesel\xC3\xBD", "Hor\xC3\xA1k", "N\xC4\x9Bmec", "Marek"};
constexpr uint32_t kGivenCount = sizeof kGiven / sizeof kGiven[0];
constexpr uint32_t kFamilyCount = sizeof kFamily / sizeof kFamily[0];

void PutText(const char* text) { Put(text, std::strlen(text)); }

void Vcards(long contacts) {
  char line[96];
  for (long i = 0; i < contacts; ++i) {
    const char* given = kGiven[Random(kGivenCount)];
    const char* family = kFamily[Random(kFamilyCount)];
    const int n = std::snprintf(
        line, sizeof line, "BEGIN:VCARD\r\nVERSION:3.0\r\nN:%s;%s;;;\r\nFN:%s %s\r\n", family,
        given, given, family);
    Put(line, static_cast<size_t>(n));
    const int m = std::snprintf(line, sizeof line,
                                "TEL;TYPE=CELL:+420 6%02u %03u %03u\r\nBDAY:%04u-%02u-%02u\r\n",
                                Random(100), Random(1000), Random(1000), 1930 + Random(90),
                                1 + Random(12), 1 + Random(28));
    Put(line, static_cast<size_t>(m));
    PutText("END:VCARD\r\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 6 && std::strcmp(argv[1], "anniversaries") == 0) {
    Anniversaries(std::atol(argv[2]),
                  Day{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])});
  } else if (argc == 3 && std::strcmp(argv[1], "name-days") == 0) {
    NameDays(std::atoi(argv[2]));
  } else if (argc == 3 && std::strcmp(argv[1], "vcards") == 0) {
    Vcards(std::atol(argv[2]));
  } else {
    std::fprintf(stderr,
                 "usage: make_list anniversaries LINES YEAR MONTH DAY\n"
                 "       make_list name-days YEAR\n"
                 "       make_list vcards CONTACTS\n");
    return 2;
  }
  Flush();
  return 0;
}
