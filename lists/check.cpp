#include "lists/check.h"

#include <algorithm>
#include <filesystem>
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
  const ListText text = ReadListText(path);
  std::vector<Finding> line_findings;
  RunFates fates;
  for (size_t i = 0; i < text.lines.size(); ++i) {
    const reminder::LineView kept = KeptBytes(text.lines[i]);
    CheckLine(kind, i + 1, text.lines[i],
              std::string_view(reinterpret_cast<const char*>(kept.bytes), kept.length), fates,
              this_year, line_findings);
  }
  std::vector<Finding> findings =
      AdviseOnText(text, JudgeCharsets(text.lines), shown, std::move(line_findings));
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return findings;
}

std::string FormatFinding(const std::string& shown, const Finding& finding) {
  // The message shows list bytes as glyphs already; this is for anything that slipped past.
  return Printable(shown) + ":" + std::to_string(finding.line) + ": " + Printable(finding.message);
}

}  // namespace lists
