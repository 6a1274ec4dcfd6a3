#include "lists/ics.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <system_error>

#include "generated/version.h"
#include "lists/read/list_text.h"
#include "lists/write/spool.h"
#include "reminder/date_window.h"
#include "reminder/reminder_words.h"
#include "text/content_digest.h"
#include "text/translate.h"
#include "text/unicode.h"
#include "textcal/helpers.h"

namespace lists {

namespace {

// Where a year of birth is not known, the events start in a leap year, so that 29 February has
// its first day too.
constexpr uint16_t kNoYear = 2000;

// TEXT values escape the backslash, the separators and line ends.
std::string EscapeText(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '\\' || c == ';' || c == ',') {
      escaped += '\\';
      escaped += c;
    } else if (c == '\n') {
      escaped += "\\n";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// FNV-1a, 64 bits: a short name for the person and kind that stays the same from run to run
// and from system to system.
std::string HashText(uint64_t digest) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
  return text;
}

std::string Digits(unsigned value, int width) {
  std::string text = std::to_string(value);
  while (static_cast<int>(text.size()) < width) text.insert(text.begin(), '0');
  return text;
}

}  // namespace

std::string FoldIcsLines(const std::string& lines) {
  std::string folded;
  size_t start = 0;
  while (start < lines.size()) {
    size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    size_t at = start;
    size_t room = 75;  // a continuation line's leading blank counts
    while (end - at > room) {
      size_t cut = at + room;
      // Never inside a character: back to the start of the one that would be split.
      while (cut > at && (static_cast<uint8_t>(lines[cut]) & 0xC0) == 0x80) --cut;
      folded.append(lines, at, cut - at);
      folded += "\r\n ";
      at = cut;
      room = 74;
    }
    folded.append(lines, at, end - at);
    folded += "\r\n";
    start = end + 1;
  }
  return folded;
}

std::string AlarmTrigger(uint16_t days) {
  // An all-day event starts at midnight: 9:00 is 9 hours after it on the day, and 15 hours
  // after the start of the day before the days' last.
  if (days == 0) return "PT9H";
  if (days == 1) return "-PT15H";
  return "-P" + std::to_string(days - 1) + "DT15H";
}

namespace {

// A date group that makes an event: its line, group, date and name.
struct Event {
  size_t number = 0;  // the line, from 1
  const reminder::Group* group = nullptr;
  reminder::LineView kept;
  uint8_t day = 0;
  uint8_t month = 0;
  std::string_view name_bytes;  // the name area less its trailing blanks
  uint64_t digest = 0;          // of the kind and the name: the UID's own
};

std::string KindWord(const reminder::Group& group) {
  return group.subject == reminder::Subject::kBirthday ? "narozeniny" : "svatek";
}

uint64_t DigestOf(const std::string& kind_word, std::string_view name_bytes) {
  text::ContentDigest digest;
  digest.Add(kind_word + '\n');
  digest.Add(name_bytes);
  return digest.value();
}

// Every date group of the list in the order of its lines: an event, or, where none is made
// of it, why (left_out; null: say nothing).
void ForEachEvent(const std::string& path, const reminder::ListKind& kind,
                  const std::function<void(const Event&)>& event,
                  const std::function<void(text::Notice)>& left_out) {
  ReadListText(
      path,
      [&](size_t number, const ListLine& line) {
        const reminder::LineView kept = KeptBytes(line);
        for (uint8_t i = 0; i < kind.group_count; ++i) {
          const reminder::Group& group = kind.groups[i];
          const reminder::DateGroup entry = reminder::ReadGroup(kept, group);
          const uint8_t day = entry.EntryDay;
          const uint8_t month = entry.EntryMonth;
          if (day == 0 && month == 0) continue;  // left blank: no date given
          const bool birthday = group.subject == reminder::Subject::kBirthday;
          if (month < 1 || month > 12 || day < 1 || day > textcal::MonthLength(month, kNoYear)) {
            if (!left_out) continue;
            const std::string date = Digits(day, 2) + "." + Digits(month, 2);
            left_out({text::Notice::Kind::kLeftOut, path + ":" + std::to_string(number),
                      text::Fill(birthday ? text::Tr("birth date {1} is no day; no event for it")
                                          : text::Tr("name day {1} is no day; no event for it"),
                                 {date})});
            continue;
          }
          const std::string_view name_bytes = reminder::LineName(line.bytes);
          if (name_bytes.empty()) {
            if (!left_out) continue;
            left_out({text::Notice::Kind::kLeftOut, path + ":" + std::to_string(number),
                      birthday ? text::Tr("no name; no event for its birth date")
                               : text::Tr("no name; no event for its name day")});
            continue;
          }
          Event one;
          one.number = number;
          one.group = &group;
          one.kept = kept;
          one.day = day;
          one.month = month;
          one.name_bytes = name_bytes;
          one.digest = DigestOf(KindWord(group), name_bytes);
          event(one);
        }
      },
      false);
}

// How often each digest came so far: a table of digests, never of names.
class DigestCounts {
 public:
  // The digest counted once more; how often it has come now.
  uint32_t Add(uint64_t digest) {
    if ((used_ + 1) * 4 > keys_.size() * 3) Grow();
    size_t at = Slot(digest);
    while (counts_[at] != 0 && keys_[at] != digest) at = (at + 1) & (keys_.size() - 1);
    if (counts_[at] == 0) {
      keys_[at] = digest;
      ++used_;
    }
    return ++counts_[at];
  }
  size_t size() const { return used_; }
  void clear() {
    std::vector<uint64_t>().swap(keys_);
    std::vector<uint32_t>().swap(counts_);
    used_ = 0;
  }

 private:
  size_t Slot(uint64_t digest) const {
    return static_cast<size_t>((digest * 0x9E3779B97F4A7C15ull) >> 20) & (keys_.size() - 1);
  }
  void Grow() {
    std::vector<uint64_t> keys = std::move(keys_);
    std::vector<uint32_t> counts = std::move(counts_);
    keys_.assign(keys.empty() ? 1024 : keys.size() * 2, 0);
    counts_.assign(keys_.size(), 0);
    for (size_t i = 0; i < keys.size(); ++i) {
      if (counts[i] == 0) continue;
      size_t at = Slot(keys[i]);
      while (counts_[at] != 0) at = (at + 1) & (keys_.size() - 1);
      keys_[at] = keys[i];
      counts_[at] = counts[i];
    }
  }
  std::vector<uint64_t> keys_;
  std::vector<uint32_t> counts_;  // 0: a free slot
  size_t used_ = 0;
};

// The most digests counted in memory at once (a table of 12 MiB at most); a list that may have
// more is counted a share of its digests at a time, each share in a spool of its own.
constexpr size_t kCountedAtOnce = 1u << 19;
constexpr size_t kMostShares = 64;
// What a group costs a list at the least: the line up to the group's month and its CR LF.
constexpr uint64_t kLeastBytesAnEvent = 14;

void PutWord(std::string& bytes, uint64_t value, int count) {
  for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint64_t WordAt(const std::string& bytes, size_t at, size_t count) {
  uint64_t value = 0;
  for (size_t i = count; i-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// The number each event's name and kind takes among those before it (1 for the first): one
// table where the list is short enough, else the list's digests spooled by share, each share
// counted alone and its repeats spooled in the order of the events, read back beside the list.
class Repeats {
 public:
  Repeats(const std::string& path, const reminder::ListKind& kind) {
    std::error_code error;
    const uint64_t size = std::filesystem::file_size(std::filesystem::u8path(path), error);
    const uint64_t most = error ? 0 : size / kLeastBytesAnEvent * kind.group_count;
    shares_ = static_cast<size_t>(std::min<uint64_t>(kMostShares, most / kCountedAtOnce + 1));
    if (shares_ == 1) return;
    std::vector<std::unique_ptr<Spool>> digests;
    for (size_t i = 0; i < shares_; ++i) digests.push_back(std::make_unique<Spool>(kShareHeld));
    uint64_t index = 0;
    ForEachEvent(
        path, kind,
        [&](const Event& event) {
          std::string record;
          PutWord(record, index++, 8);
          PutWord(record, event.digest, 8);
          digests[event.digest % shares_]->Write(record);
        },
        nullptr);
    for (size_t i = 0; i < shares_; ++i) {
      repeats_.push_back(std::make_unique<Spool>(kShareHeld));
      DigestCounts counts;
      std::string pending;
      digests[i]->Read([&](std::string_view piece) {
        pending.append(piece);
        size_t at = 0;
        for (; pending.size() - at >= 16; at += 16) {
          const uint32_t count = counts.Add(WordAt(pending, at + 8, 8));
          if (count == 1) continue;
          std::string record;
          PutWord(record, WordAt(pending, at, 8), 8);
          PutWord(record, count, 4);
          repeats_.back()->WriteRecord(record);
        }
        pending.erase(0, at);
        return true;
      });
      digests[i].reset();
    }
    for (const auto& spool : repeats_) {
      readers_.emplace_back(*spool);
      heads_.emplace_back();
      Advance(heads_.size() - 1);
    }
  }

  // The next event's number, its events asked in the list's order.
  uint32_t Next(uint64_t digest) {
    const uint64_t index = index_++;
    if (shares_ == 1) return counts_.Add(digest);
    const size_t share = static_cast<size_t>(digest % shares_);
    Head& head = heads_[share];
    if (!head.more || head.index != index) return 1;
    const uint32_t count = head.count;
    Advance(share);
    return count;
  }

 private:
  static constexpr size_t kShareHeld = 16 * 1024;
  struct Head {
    bool more = false;
    uint64_t index = 0;
    uint32_t count = 0;
  };
  void Advance(size_t share) {
    Head& head = heads_[share];
    head.more = readers_[share].Next(record_) && record_.size() == 12;
    if (!head.more) return;
    head.index = WordAt(record_, 0, 8);
    head.count = static_cast<uint32_t>(WordAt(record_, 8, 4));
  }

  size_t shares_ = 1;
  uint64_t index_ = 0;
  DigestCounts counts_;  // the one table, where there is one share
  std::vector<std::unique_ptr<Spool>> repeats_;
  std::vector<Spool::RecordReader> readers_;
  std::vector<Head> heads_;
  std::string record_;
};

}  // namespace

void WriteIcsOfList(const std::string& path, const reminder::ListKind& kind,
                    const std::string& stamp, std::optional<uint16_t> alarm_days,
                    const std::function<void(const std::string&)>& write,
                    const std::function<void(text::Notice)>& left_out) {
  Repeats repeats(path, kind);
  write(FoldIcsLines("BEGIN:VCALENDAR\n"
                     "VERSION:2.0\n"
                     "PRODID:-//pripomen//pripomen-list " PRIPOMEN_VERSION
                     "//CS\n"
                     "CALSCALE:GREGORIAN\n"));
  ForEachEvent(
      path, kind,
      [&](const Event& event) {
        const reminder::Group& group = *event.group;
        const uint8_t day = event.day;
        const uint8_t month = event.month;
        const bool birthday = group.subject == reminder::Subject::kBirthday;
        const std::string name = text::ShownText(event.name_bytes);
        const std::string kind_word = KindWord(group);
        const unsigned count = repeats.Next(event.digest);
        std::string uid = HashText(event.digest) + "-" + kind_word;
        if (count > 1) uid += "-" + std::to_string(count);
        const uint16_t birth_year = birthday ? reminder::ReadBirthYear(event.kept, group) : 0;
        // The first event on the day of birth where that day was one.
        const uint16_t year = birth_year != 0 && day <= textcal::MonthLength(month, birth_year)
                                  ? birth_year
                                  : kNoYear;
        std::string lines = "BEGIN:VEVENT\n";
        lines += "UID:" + uid + "@pripomen-list\n";
        lines += "DTSTAMP:" + stamp + "\n";
        lines += "DTSTART;VALUE=DATE:" + Digits(year, 4) + Digits(month, 2) + Digits(day, 2) + "\n";
        if (month == 2 && day == 29) {
          lines += "RRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1\n";
        } else {
          lines += "RRULE:FREQ=YEARLY\n";
        }
        const std::string summary = EscapeText(
            name + " – " + (birthday ? reminder::kBirthdayWord : reminder::kNameDayWord));
        lines += "SUMMARY:" + summary + "\n";
        if (birth_year != 0) {
          lines += "DESCRIPTION:" + EscapeText("Rok narození: " + std::to_string(birth_year)) + "\n";
        }
        lines += "TRANSP:TRANSPARENT\n";
        if (alarm_days) {
          lines += "BEGIN:VALARM\n";
          lines += "ACTION:DISPLAY\n";
          lines += "DESCRIPTION:" + summary + "\n";
          lines += "TRIGGER:" + AlarmTrigger(*alarm_days) + "\n";
          lines += "END:VALARM\n";
        }
        lines += "END:VEVENT\n";
        write(FoldIcsLines(lines));
      },
      left_out);
  write(FoldIcsLines("END:VCALENDAR\n"));
}

}  // namespace lists
