#include "lists/check/check.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>

#include "lists/check/advice.h"
#include "lists/check/charset_judgement.h"
#include "lists/check/line_findings.h"
#include "lists/check/run_fate.h"
#include "lists/read/list_text.h"
#include "lists/read/name_calendar.h"
#include "lists/write/spool.h"
#include "platform/date.h"
#include "platform/streams.h"
#include "reminder/list_format.h"
#include "text/translate.h"
#include "text/unicode.h"

namespace lists {

const reminder::ListKind& KindOfList(const std::string& path) {
  return std::filesystem::u8path(path).filename() == reminder::kNameDayFileName
             ? reminder::kNameDayList
             : reminder::kAnniversaryList;
}

namespace {

// A finding as a spool's record: the kind of its line's bytes (a digit), its line, a blank, the
// name day a note would fill ("-" for none), a blank, its message.
std::string RecordOf(const Finding& finding, ByteKind kind = ByteKind::kPlain) {
  return std::to_string(static_cast<int>(kind)) + std::to_string(finding.line) + " " +
         (finding.note ? (finding.fill.empty() ? "-" : finding.fill) : "") + " " + finding.message;
}

Finding FindingOf(std::string_view record) {
  const size_t blank = record.find(' ');
  const size_t second = record.find(' ', blank + 1);
  Finding finding{std::stoul(std::string(record.substr(1, blank - 1))),
                  std::string(record.substr(second + 1))};
  const std::string_view fill = record.substr(blank + 1, second - blank - 1);
  finding.note = !fill.empty();
  if (fill != "-") finding.fill = std::string(fill);
  return finding;
}

ByteKind KindOf(std::string_view record) { return static_cast<ByteKind>(record[0] - '0'); }

}  // namespace

void CheckList(const std::string& path, const reminder::ListKind& kind, const std::string& shown,
               const FindingTaker& take, std::optional<int> this_year) {
  const int year = this_year ? *this_year : platform::ReadDate().year;
  // Text in UTF-16 or UTF-8 with its mark is no list to check line by line: one finding says so.
  if (std::FILE* file = platform::OpenForReading(path)) {
    char start[4096];  // enough to tell the text after a mark by
    const size_t count = std::fread(start, 1, sizeof start, file);
    std::fclose(file);
    if (const std::optional<Finding> unicode =
            UnicodeTextFinding(std::string_view(start, count), shown)) {
      take(*unicode);
      return;
    }
  }
  // The calendar a note looks names up in is read by the run's line reader too: before the list.
  BuiltInCalendar();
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
        const ByteKind line_kind = judge.Add(line.bytes);
        for (const Finding& finding : found) {
          line_findings.WriteRecord(RecordOf(finding, line_kind));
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
    // A note reads the name as Kamenický: of a line in another set it would misname the person.
    const LineCharset line_charset = charsets.Of(KindOf(line_record));
    const bool read_as_written =
        line_charset.charset == Charset::kAscii || line_charset.charset == Charset::kKamenicky;
    if (LineFindingHolds(advice, line_charset.charset == Charset::kUtf8) &&
        (!finding.note || read_as_written)) {
      take(finding);
    }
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

text::Notice FindingNotice(const std::string& shown, const Finding& finding) {
  return {text::Notice::Kind::kFinding, shown + ":" + std::to_string(finding.line),
          finding.note ? text::Fill(text::Tr("note: {1}"), {finding.message}) : finding.message};
}

std::string FormatFinding(const std::string& shown, const Finding& finding) {
  // The message shows list bytes as glyphs already; this is for anything that slipped past.
  return text::Printable(text::NoticeText(FindingNotice(shown, finding)));
}

}  // namespace lists
