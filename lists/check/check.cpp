#include "lists/check/check.h"

#include <filesystem>
#include <map>
#include <set>
#include <string_view>

#include "lists/check/advice.h"
#include "lists/check/charset_judgement.h"
#include "lists/check/line_findings.h"
#include "lists/check/run_fate.h"
#include "lists/read/list_text.h"
#include "lists/write/spool.h"
#include "platform/date.h"
#include "reminder/list_format.h"
#include "text/unicode.h"

namespace lists {

const reminder::ListKind& KindOfList(const std::string& path) {
  return std::filesystem::u8path(path).filename() == reminder::kNameDayFileName
             ? reminder::kNameDayList
             : reminder::kAnniversaryList;
}

namespace {

// A finding as a spool's record: whether its line is UTF-8 ("u" or "-"), its line, a blank, its
// message.
std::string RecordOf(const Finding& finding, bool utf8_line = false) {
  return (utf8_line ? "u" : "-") + std::to_string(finding.line) + " " + finding.message;
}

Finding FindingOf(std::string_view record) {
  const size_t blank = record.find(' ');
  return {std::stoul(std::string(record.substr(1, blank - 1))),
          std::string(record.substr(blank + 1))};
}

bool OfUtf8Line(std::string_view record) { return record.substr(0, 1) == "u"; }

}  // namespace

void CheckList(const std::string& path, const reminder::ListKind& kind, const std::string& shown,
               const FindingTaker& take, std::optional<int> this_year) {
  const int year = this_year ? *this_year : platform::ReadDate().year;
  // The lines pass once, each checked as it comes, its findings spooled; the judgement of the
  // character set needs the whole, and the few lines its advice quotes are read again after it.
  Spool line_findings;
  std::vector<Finding> found;
  RunFates fates;
  CharsetJudge judge;
  TextAfterCtrlZ after_ctrl_z;
  LineBreak first_end = LineBreak::kNone;
  const ListText text = ReadListText(
      path,
      [&](size_t number, const ListLine& line) {
        if (number == 1) first_end = line.end;
        const reminder::LineView kept = KeptBytes(line);
        CheckLine(kind, number, line,
                  std::string_view(reinterpret_cast<const char*>(kept.bytes), kept.length), fates,
                  year, found);
        const bool utf8_line = judge.Add(line.bytes) == ByteKind::kUtf8;
        for (const Finding& finding : found) {
          line_findings.WriteRecord(RecordOf(finding, utf8_line));
        }
        found.clear();
      },
      false, [&](std::string_view bytes) { after_ctrl_z.Add(bytes); });
  const ListCharsets charsets = judge.Finish();
  // Which lines the advice quotes, asked of it once with no bytes; then it is given them. Lines
  // in another character set among Kamenický ones get a finding each, spooled as they come.
  std::set<size_t> wanted;
  const TextAdvice asked = AdviseOnText(
      text, charsets, first_end,
      [&](size_t number) {
        wanted.insert(number);
        return std::string();
      },
      shown, after_ctrl_z);
  std::map<size_t, std::string> quoted;
  Spool foreign_findings;
  if (!wanted.empty() || asked.foreign_lines) {
    ReadListText(
        path,
        [&](size_t number, const ListLine& line) {
          if (wanted.count(number) != 0) quoted[number] = line.bytes;
          if (const auto finding = ForeignLineFinding(asked, charsets, number, line.bytes)) {
            foreign_findings.WriteRecord(RecordOf(*finding));
          }
        },
        false);
  }
  const TextAdvice advice = AdviseOnText(
      text, charsets, first_end, [&](size_t number) { return quoted[number]; }, shown,
      after_ctrl_z);
  // All three in the order of their lines, merged; where a line has several, a line in another
  // set is told first, then the text's finding, then those of the line's fields.
  Spool::RecordReader foreign(foreign_findings);
  std::string record;
  std::optional<Finding> next_foreign;
  if (foreign.Next(record)) next_foreign = FindingOf(record);
  auto next_text = advice.findings.begin();
  const auto take_up_to = [&](size_t line) {
    for (;;) {
      const bool text_due = next_text != advice.findings.end() && next_text->line <= line;
      if (next_foreign && next_foreign->line <= line &&
          (!text_due || next_foreign->line <= next_text->line)) {
        take(*next_foreign);
        next_foreign.reset();
        if (foreign.Next(record)) next_foreign = FindingOf(record);
      } else if (text_due) {
        take(*next_text++);
      } else {
        return;
      }
    }
  };
  line_findings.ReadRecords([&](std::string_view line_record) {
    const Finding finding = FindingOf(line_record);
    take_up_to(finding.line);
    if (LineFindingHolds(advice, OfUtf8Line(line_record))) take(finding);
  });
  take_up_to(static_cast<size_t>(-1));
}

std::vector<Finding> CheckList(const std::string& path, const reminder::ListKind& kind,
                               const std::string& shown) {
  std::vector<Finding> findings;
  CheckList(path, kind, shown, [&](const Finding& finding) { findings.push_back(finding); });
  return findings;
}

std::vector<Finding> CheckList(const std::string& path, const reminder::ListKind& kind,
                               const std::string& shown, int this_year) {
  std::vector<Finding> findings;
  CheckList(
      path, kind, shown, [&](const Finding& finding) { findings.push_back(finding); }, this_year);
  return findings;
}

std::string FormatFinding(const std::string& shown, const Finding& finding) {
  // The message shows list bytes as glyphs already; this is for anything that slipped past.
  return text::Printable(shown) + ":" + std::to_string(finding.line) + ": " +
         text::Printable(finding.message);
}

}  // namespace lists
