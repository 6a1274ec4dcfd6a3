/*
 * Builds and reads the names of kept texts, without touching the disk. KeptTextName joins a prefix
 * made from the list's path, a UTC stamp, a count and an ending; KeptNameOf builds the same prefix
 * again, compares it and then reads the rest. The two must change together, and a name is found
 * again only with the same real path and a limit that cuts the list's name alike. CivilOf and
 * DaysOf are the two directions of the calendar sum between seconds and dates.
 */
#include "lists/write/kept_texts.h"

#include <cstdio>

#include "text/content_digest.h"

namespace lists {

namespace {

constexpr int64_t kDaySeconds = 86400;
// "-", 16 hex digits, "-", "YYYYMMDDTHHMMSSZ", "-" and a count, ".txt", with room to spare.
constexpr size_t kRoom = 48;

struct Civil {
  int64_t year;
  unsigned month, day, hour, minute, second;
};

// The civil date of a day counted from 1970-01-01, for any day of the proleptic calendar.
Civil CivilOf(int64_t seconds) {
  int64_t days = seconds / kDaySeconds;
  int64_t rest = seconds % kDaySeconds;
  // Division rounds toward zero, so times before 1970 need a step back: -1 second gives day 0 and
  // rest -1, which becomes day -1 and rest 86399, or 23:59:59.
  if (rest < 0) {
    rest += kDaySeconds;
    --days;
  }
  // Moves the start to 1 March of year 0. With years that begin in March the leap day comes last
  // and shifts no other month. An era is 400 years, or 146097 days. For 1970-01-01 that gives day
  // 719468, era 4 and day 135080 of the era.
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto of_era = static_cast<unsigned>(days - era * 146097);
  // The divisions take out the leap days before dividing by 365. Day 135080 gives (135080 - 92 + 3
  // - 0) / 365 = 369, and day_of_year 306.
  const unsigned year_of_era = (of_era - of_era / 1460 + of_era / 36524 - of_era / 146096) / 365;
  const unsigned day_of_year = of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  // Five months from March on have 153 days, which this line uses to find the month without a
  // table. Day 306 gives 1532 / 153 = 10, which is January, and then day 306 - 306 + 1 = 1.
  const unsigned shifted = (5 * day_of_year + 2) / 153;
  Civil civil{};
  civil.day = day_of_year - (153 * shifted + 2) / 5 + 1;
  civil.month = shifted < 10 ? shifted + 3 : shifted - 9;
  // January and February belong to the year that began the March before, hence the 1 added: 369 +
  // 1600 + 1 = 1970.
  civil.year = static_cast<int64_t>(year_of_era) + era * 400 + (civil.month <= 2 ? 1 : 0);
  civil.hour = static_cast<unsigned>(rest / 3600);
  civil.minute = static_cast<unsigned>(rest / 60 % 60);
  civil.second = static_cast<unsigned>(rest % 60);
  return civil;
}

// The reverse of CivilOf, with the same March years and eras: 1970-01-01 becomes year 1969, day
// 306 of it, day 135080 of era 4, and so 0.
int64_t DaysOf(int64_t year, unsigned month, unsigned day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto year_of_era = static_cast<unsigned>(year - era * 400);
  const unsigned day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + static_cast<int64_t>(day_of_era) - 719468;
}

std::string PathDigest(std::string_view real_path) {
  text::ContentDigest digest;
  digest.Add(real_path);
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest.value()));
  return hex;
}

std::string_view BaseName(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The digest is taken of the whole path, so lists whose names are cut to the same start, or which
// share a name in different folders, still get different prefixes. With a limit of 255, 207 is
// left for the name.
std::string Prefix(std::string_view real_path, NameLimit limit) {
  const std::string name =
      CutName(BaseName(real_path), limit.most > kRoom ? limit.most - kRoom : 0, limit.unit);
  return name + "-" + PathDigest(real_path) + "-";
}

bool Digits(std::string_view text, size_t at, size_t count, unsigned& value) {
  // Checked before any character is read, so a stamp that is too short is refused and not read
  // past its end.
  if (at + count > text.size()) return false;
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
  }
  return true;
}

// The byte where the tail of name that is at most most long in unit starts, never inside a
// character.
size_t TailAt(std::string_view name, size_t most, NameUnit unit) {
  size_t at = 0;
  // Goes forward one whole character at a time; bytes of the form 10xxxxxx continue a UTF-8
  // character. If the last character has two bytes and most is 1 byte, the tail is empty.
  while (at < name.size() && NameLength(name.substr(at), unit) > most) {
    ++at;
    while (at < name.size() && (static_cast<unsigned char>(name[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

}  // namespace

std::string KeptTextName(std::string_view real_path, int64_t seconds, unsigned count,
                         NameLimit limit, std::string_view editor_file) {
  const Civil civil = CivilOf(seconds);
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%04lld%02u%02uT%02u%02u%02uZ",
                static_cast<long long>(civil.year), civil.month, civil.day, civil.hour,
                civil.minute, civil.second);
  std::string name = Prefix(real_path, limit) + stamp;
  if (count > 1) name += "-" + std::to_string(count);
  if (editor_file.empty()) return name + ".txt";
  name += "_";
  const size_t used = NameLength(name, limit.unit);
  // A list name cut to 207 bytes makes 242 with digest, stamp and "_", so 13 of 255 are left for
  // the editor's name. Where nothing is left, room is 1, which also keeps the subtraction from
  // wrapping.
  const size_t room = limit.most > used ? limit.most - used : 1;
  return name + std::string(editor_file.substr(TailAt(editor_file, room, limit.unit)));
}

std::optional<int64_t> KeptTextTime(std::string_view entry, std::string_view real_path,
                                    NameLimit limit) {
  const std::optional<KeptName> kept = KeptNameOf(entry, real_path, limit);
  if (!kept || !kept->editor_file.empty()) return std::nullopt;
  return kept->seconds;
}

std::optional<KeptName> KeptNameOf(std::string_view entry, std::string_view real_path,
                                   NameLimit limit) {
  const std::string prefix = Prefix(real_path, limit);
  // The prefix is compared whole and not split at "-", so a list's own name may contain dashes.
  if (entry.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view stamp = entry.substr(prefix.size());
  unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The size is tested before stamp[8] and stamp[15] are read, so the order of these conditions
  // matters.
  if (!Digits(stamp, 0, 4, year) || !Digits(stamp, 4, 2, month) || !Digits(stamp, 6, 2, day) ||
      stamp.size() < 16 || stamp[8] != 'T' || !Digits(stamp, 9, 2, hour) ||
      !Digits(stamp, 11, 2, minute) || !Digits(stamp, 13, 2, second) || stamp[15] != 'Z') {
    return std::nullopt;
  }
  std::string_view rest = stamp.substr(16);
  if (rest.substr(0, 1) == "-") {
    rest.remove_prefix(1);
    while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') rest.remove_prefix(1);
  }
  std::string editor_file;
  // The first "_" after the count ends the stamp, and what follows is taken as it is, further "_"
  // included. A "_" with nothing after it falls through and is refused.
  if (rest.size() > 1 && rest[0] == '_') {
    editor_file = std::string(rest.substr(1));
  } else if (rest != ".txt") {
    return std::nullopt;
  }
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 ||
      minute > 59 || second > 60) {
    return std::nullopt;
  }
  return KeptName{DaysOf(year, month, day) * kDaySeconds + hour * 3600 + minute * 60 + second,
                  editor_file};
}

std::string UtcText(int64_t seconds) {
  const Civil civil = CivilOf(seconds);
  char text[40];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02u:%02u UTC",
                static_cast<long long>(civil.year), civil.month, civil.day, civil.hour,
                civil.minute);
  return text;
}

}  // namespace lists
