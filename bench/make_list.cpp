// Writes a benchmark list to standard output: an anniversary list of LINES lines in the columns
// of the real ones (42 columns and CR LF), about 2% of its dates within the 7-day window of the
// given day and the rest spread over the year, or, with "name-days", one name for every day, or,
// with "vcards", an address book of CONTACTS vCard 3.0 contacts in UTF-8, each with a birthday
// (about 100 bytes a contact), or, with "people", an anniversary list of LINES lines in the
// shapes people write, for any day: given names and their name days from the name-day list
// CALENDAR, names of 5 to 23 letters, birthdays spread over the year, some without a year, some
// with four digits of it, some without a name day, so that the lines are 31 to 42 bytes long.
//
//   make_list anniversaries LINES YEAR MONTH DAY
//   make_list name-days YEAR
//   make_list vcards CONTACTS
//   make_list people LINES CALENDAR
#include <fcntl.h>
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

// Family names in Kamenický bytes (é 82, ů 96, ž 91, ú A3, Š 9B), short and long.
const char* const kFamilyNames[] = {
    "Nov\xA0k",     "Dvo\xA9\xA0k",   "Svoboda",         "\x80" "ern\x98",
    "Proch\xA0zka", "Ku\x87" "era",   "Vesel\x98",       "Hor\xA0k",
    "N\x88mec",     "Marek",         "Pokorn\x98",      "Posp\xA1\xA8il",
    "H\xA0jek",     "Jel\xA1nek",     "Kr\xA0l",         "R\x96\x91i\x87ka",
    "Bene\xA8",     "Fiala",         "Sedl\xA0\x87" "ek", "Dole\x91" "al",
    "Zeman",        "Kol\xA0\xA9",     "Navr\xA0til",     "\x9B" "imek",
    "Urban",        "Van\x82k",       "Bla\x91" "ek",     "K\xA9\xA1\x91",
    "Ko\x87\xA1",     "Kratochv\xA1l",  "Bart\xA2\xA8",     "Vlach",
    "Pol\xA0k",     "Ml\xA0" "dkov\xA0-Hrub\xA0", "Ry\x87l\xA1kov\xA0", "Wagnerov\xA0",
};
constexpr uint32_t kFamilyNameCount = sizeof kFamilyNames / sizeof kFamilyNames[0];

// A given name of the name-day list and its day.
struct NameDay {
  char name[24];
  int month, day;
};

NameDay Calendar[400];
uint32_t CalendarCount = 0;

// The name-day list's lines: the name in the first 23 columns, the day and month from column 25.
void ReadCalendar(const char* path) {
  static char bytes[1 << 16];
  const int file = open(path, O_RDONLY);
  const ssize_t got = file < 0 ? -1 : read(file, bytes, sizeof bytes);
  if (got <= 0) {
    std::perror(path);
    std::exit(1);
  }
  close(file);
  for (ssize_t at = 0; at < got && CalendarCount < 400;) {
    const char* line = bytes + at;
    const size_t left = static_cast<size_t>(got - at);
    const char* cr = static_cast<const char*>(std::memchr(line, '\r', left));
    const size_t length = cr != nullptr ? static_cast<size_t>(cr - line) : left;
    at += static_cast<ssize_t>(length) + 2;
    if (length < 29) continue;
    NameDay& entry = Calendar[CalendarCount];
    size_t name_length = 23;
    while (name_length > 0 && line[name_length - 1] == ' ') --name_length;
    std::memcpy(entry.name, line, name_length);
    entry.name[name_length] = '\0';
    entry.day = (line[24] - '0') * 10 + line[25] - '0';
    entry.month = (line[27] - '0') * 10 + line[28] - '0';
    if (name_length > 0 && entry.month >= 1 && entry.month <= 12) ++CalendarCount;
  }
  if (CalendarCount == 0) {
    std::fprintf(stderr, "make_list: no names in %s\n", path);
    std::exit(1);
  }
}

// value's count last decimal digits at to.
void Digits(char* to, unsigned value, int count) {
  while (count-- > 0) {
    to[count] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

// "dd.mm." at to.
void DayAndMonth(char* to, int day, int month) {
  Digits(to, static_cast<unsigned>(day), 2);
  to[2] = '.';
  Digits(to + 3, static_cast<unsigned>(month), 2);
  to[5] = '.';
}

void People(long lines, const char* calendar) {
  ReadCalendar(calendar);
  // Birthdays on any day of a leap year, 29 February a quarter as often as another day.
  Day birthdays[366];
  for (int offset = 0; offset < 366; ++offset) birthdays[offset] = Add(Day{2024, 1, 1}, offset);
  char line[48];
  for (long i = 0; i < lines; ++i) {
    const NameDay& given = Calendar[Random(CalendarCount)];
    std::memset(line, ' ', sizeof line);
    // A given name alone, or with a family name, cut at the 23 columns of the name area.
    char name[64];
    if (Random(10) == 0 && std::strlen(given.name) >= 5) {
      std::snprintf(name, sizeof name, "%s", given.name);
    } else {
      std::snprintf(name, sizeof name, "%s %s", given.name, kFamilyNames[Random(kFamilyNameCount)]);
    }
    const size_t name_length = std::strlen(name);
    std::memcpy(line, name, name_length < 23 ? name_length : 23);
    // The shape: a birthday with two digits of the year, four or none, and a name day written
    // with the year's "00", without it, or not at all; a few lines have only the name day.
    const uint32_t shape = Random(20);
    const bool has_birthday = shape != 0;
    const bool has_name_day = shape < 12;
    size_t length = 23;
    if (has_birthday) {
      uint32_t day = Random(366);
      if (day == 59 && Random(4) != 0) day = Random(366);
      DayAndMonth(line + 23, birthdays[day].day, birthdays[day].month);
      length = 31;  // without a year, its blanks stay where no name day follows
      const uint32_t year_form = Random(10);
      if (year_form < 6) {
        Digits(line + 29, 30 + Random(70), 2);
      } else if (year_form < 8) {
        Digits(line + 29, 1930 + Random(95), 4);
        length = 33;
      }
    }
    if (has_name_day) {
      DayAndMonth(line + 34, given.day, given.month);
      length = 40;
      if (Random(2) == 0) {
        Digits(line + 40, 0, 2);
        length = 42;
      }
    }
    line[length] = '\r';
    line[length + 1] = '\n';
    Put(line, length + 2);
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
  } else if (argc == 4 && std::strcmp(argv[1], "people") == 0) {
    People(std::atol(argv[2]), argv[3]);
  } else {
    std::fprintf(stderr,
                 "usage: make_list anniversaries LINES YEAR MONTH DAY\n"
                 "       make_list name-days YEAR\n"
                 "       make_list vcards CONTACTS\n"
                 "       make_list people LINES CALENDAR\n");
    return 2;
  }
  Flush();
  return 0;
}
