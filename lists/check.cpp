#include "lists/check.h"

#include <filesystem>
#include <map>
#include <set>
#include <string_view>

#include "lists/advice.h"
#include "lists/charset_judgement.h"
#include "lists/line_findings.h"
#include "lists/list_text.h"
#include "lists/run_fate.h"
#include "lists/spool.h"
#include "lists/unicode.h"
#include "platform/date.h"
#include "reminder/list_format.h"

namespace lists {

ListKind KindOfList(const std::string& path) {
  return std::filesystem::u8path(path).filename() == reminder::kNameDayFileName
             ? ListKind::kNameDays
             : ListKind::kAnniversaries;
}

void CheckList(const std::string& path, ListKind kind, const std::string& shown,
               const FindingTaker& take, std::optional<int> this_year) {
  const int year = this_year ? *this_year : platform::ReadDate().year;
  // The lines pass once, each checked as it comes, its findings spooled; the judgement of the
  // character set needs the whole, and the few lines its advice quotes are read again after it.
  Spool line_findings;
  std::vector<Finding> found;
  RunFates fates;
  CharsetJudge judge;
  LineEnd first_end = LineEnd::kNone;
  const ListText text = ReadListText(
      path,
      [&](size_t number, const ListLine& line) {
        if (number == 1) first_end = line.end;
        const reminder::LineView kept = KeptBytes(line);
        CheckLine(kind, number, line,
                  std::string_view(reinterpret_cast<const char*>(kept.bytes), kept.length), fates,
                  year, found);
        for (const Finding& finding : found) {
          line_findings.WriteRecord(std::to_string(finding.line) + " " + finding.message);
        }
        found.clear();
        judge.Add(line.bytes);
      },
      false);
  const std::vector<LineCharset> charsets = judge.Finish();
  // Which lines the advice quotes, asked of it once with no bytes; then it is given them.
  std::set<size_t> wanted;
  AdviseOnText(text, charsets, first_end, [&](size_t number) {
    wanted.insert(number);
    return std::string();
  }, shown);
  std::map<size_t, std::string> quoted;
  if (!wanted.empty()) {
    ReadListText(
        path,
        [&](size_t number, const ListLine& line) {
          if (wanted.count(number) != 0) quoted[number] = line.bytes;
        },
        false);
  }
  const TextAdvice advice = AdviseOnText(
      text, charsets, first_end, [&](size_t number) { return quoted[number]; }, shown);
  // Both in the order of their lines: merged, the text's finding first where both have one.
  auto next = advice.findings.begin();
  line_findings.ReadRecords([&](std::string_view record) {
    const size_t blank = record.find(' ');
    Finding finding{std::stoul(std::string(record.substr(0, blank))),
                    std::string(record.substr(blank + 1))};
    for (; next != advice.findings.end() && next->line <= finding.line; ++next) take(*next);
    if (LineFindingHolds(advice, charsets, finding.line)) take(finding);
  });
  for (; next != advice.findings.end(); ++next) take(*next);
}

std::vector<Finding> CheckList(const std::string& path, ListKind kind, const std::string& shown) {
  std::vector<Finding> findings;
  CheckList(path, kind, shown, [&](const Finding& finding) { findings.push_back(finding); });
  return findings;
}

std::vector<Finding> CheckList(const std::string& path, ListKind kind, const std::string& shown,
                               int this_year) {
  std::vector<Finding> findings;
  CheckList(
      path, kind, shown, [&](const Finding& finding) { findings.push_back(finding); }, this_year);
  return findings;
}

std::string FormatFinding(const std::string& shown, const Finding& finding) {
  // The message shows list bytes as glyphs already; this is for anything that slipped past.
  return Printable(shown) + ":" + std::to_string(finding.line) + ": " + Printable(finding.message);
}

}  // namespace lists
