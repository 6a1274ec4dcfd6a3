#include "lists/check.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>

#include "lists/advice.h"
#include "lists/charset_judgement.h"
#include "lists/line_findings.h"
#include "lists/list_text.h"
#include "lists/run_fate.h"
#include "lists/unicode.h"
#include "platform/date.h"
#include "reminder/list_format.h"

namespace lists {

ListKind KindOfList(const std::string& path) {
  return std::filesystem::u8path(path).filename() == reminder::kNameDayFileName
             ? ListKind::kNameDays
             : ListKind::kAnniversaries;
}

std::vector<Finding> CheckList(const std::string& path, ListKind kind, const std::string& shown) {
  return CheckList(path, kind, shown, platform::ReadDate().year);
}

std::vector<Finding> CheckList(const std::string& path, ListKind kind, const std::string& shown,
                               int this_year) {
  // The lines pass once, each checked as it comes; the judgement of the character set needs the
  // whole, and the few lines its advice quotes are read again after it.
  std::vector<Finding> line_findings;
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
                  this_year, line_findings);
        judge.Add(line.bytes);
      },
      false);
  const std::vector<LineCharset> charsets = judge.Finish();
  // Which lines the advice quotes, asked of it once with no bytes; then it is given them.
  std::set<size_t> wanted;
  AdviseOnText(text, charsets, first_end, [&](size_t number) {
    wanted.insert(number);
    return std::string();
  }, shown, {});
  std::map<size_t, std::string> quoted;
  if (!wanted.empty()) {
    ReadListText(
        path,
        [&](size_t number, const ListLine& line) {
          if (wanted.count(number) != 0) quoted[number] = line.bytes;
        },
        false);
  }
  std::vector<Finding> findings = AdviseOnText(
      text, charsets, first_end, [&](size_t number) { return quoted[number]; }, shown,
      std::move(line_findings));
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return findings;
}

std::string FormatFinding(const std::string& shown, const Finding& finding) {
  // The message shows list bytes as glyphs already; this is for anything that slipped past.
  return Printable(shown) + ":" + std::to_string(finding.line) + ": " + Printable(finding.message);
}

}  // namespace lists
