#include "lists/import.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "lists/check/charset_judgement.h"
#include "lists/commands.h"
#include "lists/read/importer.h"
#include "lists/read/list_people.h"
#include "lists/read/list_text.h"
#include "lists/read/text_import.h"
#include "lists/read/name_calendar.h"
#include "lists/reporter.h"
#include "lists/write/output.h"
#include "lists/write/safe_write.h"
#include "lists/write/spool.h"
#include "platform/date.h"
#include "platform/file_replace.h"
#include "platform/terminal.h"
#include "text/translate.h"
#include "text/trouble.h"
#include "text/unicode.h"

namespace lists {

int ThisYear() { return platform::ReadDate().year; }

void ChooseNameDays(const std::vector<std::string>& choices, NameCalendar& calendar) {
  for (const std::string& choice : choices) {
    const size_t equals = choice.find('=');
    const std::optional<std::u32string> name =
        text::DecodeUtf8(choice.substr(0, std::min(equals, choice.size())));
    const std::string date = equals == std::string::npos ? "" : choice.substr(equals + 1);
    const bool form = date.size() == 5 && std::isdigit(static_cast<unsigned char>(date[0])) &&
                      std::isdigit(static_cast<unsigned char>(date[1])) && date[2] == '.' &&
                      std::isdigit(static_cast<unsigned char>(date[3])) &&
                      std::isdigit(static_cast<unsigned char>(date[4]));
    if (!name || name->empty() || !form) {
      throw text::Trouble::Usage(
          text::Fill(text::Tr("--name-day takes NAME=DD.MM, as Petr=29.06, not \"{1}\""),
                     {text::Printable(choice)}));
    }
    const auto day = static_cast<uint8_t>((date[0] - '0') * 10 + (date[1] - '0'));
    const auto month = static_cast<uint8_t>((date[3] - '0') * 10 + (date[4] - '0'));
    if (!calendar.Prefer(*name, day, month)) {
      std::string days;
      for (const NameDayEntry& entry : calendar.Look(*name).AllDays()) {
        days += (days.empty() ? "" : ", ") + ShortDate(entry.day, entry.month);
      }
      throw text::Trouble(
          days.empty()
              ? text::Fill(
                    text::Tr(
                        "--name-day {1}: the calendar gives {2} no name day on {3}, nor any other"),
                    {text::Printable(choice), text::Printable(*name), date})
              : text::Fill(
                    text::Tr(
                        "--name-day {1}: the calendar gives {2} no name day on {3}; it gives {4}"),
                    {text::Printable(choice), text::Printable(*name), date, days}));
    }
  }
}

namespace {

// What the importer made, held: the whole list, every note.
ImportResult Held(Importer& importer, std::string& list) {
  // Finish makes the summary and can still add a refusal, when contacts or rows gave no line at
  // all, so it runs before anything is read from the importer.
  importer.Finish();
  ImportResult result;
  result.refusals = importer.refusals();
  importer.ReadNotes([&](const std::string& note) { result.notes.push_back(note); });
  result.summary = importer.summary();
  result.had_contacts = importer.had_contacts();
  result.had_rows = importer.had_rows();
  result.natural_lines = importer.natural_lines();
  // Lines made before the first refusal are already in the string; a refused import leaves the
  // result's list empty.
  if (!importer.refused()) result.list = std::move(list);
  return result;
}

}  // namespace

ImportResult ImportInputs(const std::vector<Input>& inputs, const NameCalendar& calendar,
                          int this_year) {
  std::string list;
  // The callback holds the string by reference, so the string has to outlive the importer.
  Importer importer(calendar, this_year, [&](std::string_view bytes) { list += bytes; });
  // SourceOfBytes keeps a view, not a copy; inputs stays alive through each Add.
  for (const Input& input : inputs) importer.Add(SourceOfBytes(input.name, input.bytes));
  return Held(importer, list);
}

namespace {

// True when the file at a is the one at b; false where either is not there.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(std::filesystem::u8path(a), std::filesystem::u8path(b),
                                     error);
}

// The list an import adds to: its bytes, copied as they are into the new list, and its people.
// What follows a Ctrl-Z, which pripomen never reads, goes after the people added, with the
// Ctrl-Z, so that they are read.
class OldList {
 public:
  // Reads the list at path into pending. Throws Trouble where it is no list pripomen reads:
  // lines ended by LF alone, or UTF-8 or binary text, which would take the people in as bytes
  // nobody reads.
  OldList(const std::string& path, PendingList& pending) : pending_(pending) {
    bool text_file = false;
    CharsetJudge judge;
    const ListText text = ReadListText(
        path,
        [&](size_t, const ListLine& line) {
          if (line.bytes.find_first_of(std::string_view("\n\0", 2)) != std::string::npos) {
            text_file = true;
          }
          judge.Add(line.bytes);
          people_.Add(line.bytes);
          pending_.Write(line.bytes);
          if (line.end == LineBreak::kCrLf) pending_.Write("\r\n");
          if (line.end == LineBreak::kCr) pending_.Write("\r");
          unended_ = line.end == LineBreak::kNone && !line.bytes.empty();
        },
        false, [&](std::string_view rest) { after_ctrl_z_.Write(rest); });
    text_file |= judge.Finish().utf8 > 0;
    if (text_file || text.too_long_line != 0) {
      throw text::Trouble(
          text::Fill(text::Tr("{1} is not a list that pripomen reads; nothing written (to "
                              "replace it with what is imported, add --replace)"),
                     {path}));
    }
  }

  // A line the import made, without its end: added unless its person is there already.
  void Take(std::string_view line) {
    const ListPeople::Found found = people_.Find(line);
    if (found.match == ListPeople::Match::kThere) {
      ++there_;
      return;
    }
    if (found.match == ListPeople::Match::kOtherDate) {
      notes_.WriteRecord(text::Fill(
          text::Tr("{1}: in the list with {2}, the import says {3}; both kept"),
          {text::ShownText(ListPeople::NameOf(line)), found.list_dates,
           ListPeople::BirthDateOf(line)}));
    }
    // The list's last line ends before the first one added, so that they stay two lines.
    if (unended_) pending_.Write("\r\n");
    unended_ = false;
    pending_.Write(line);
    pending_.Write("\r\n");
    ++added_;
  }

  // Puts the Ctrl-Z and what follows it back, after the people added.
  void Finish() {
    after_ctrl_z_.Read([&](std::string_view bytes) {
      pending_.Write(bytes);
      return true;
    });
  }

  size_t added() const { return added_; }
  size_t there() const { return there_; }

  // Tells, once the import is taken, who is in the list with two dates of birth now.
  void TellNotes(Reporter& reporter) const {
    notes_.ReadRecords([&](std::string_view note) { reporter.Note(std::string(note)); });
  }

 private:
  PendingList& pending_;
  ListPeople people_;
  Spool after_ctrl_z_;
  Spool notes_;
  bool unended_ = false;  // the last line read has no line end
  size_t added_ = 0;
  size_t there_ = 0;
};

}  // namespace

int ImportCommand(const ImportOptions& options, Reporter& reporter) {
  // The list is Kamenický bytes, control bytes and CRs among them: nothing for a terminal.
  if (!options.output && platform::OutputIsTerminal()) {
    throw text::Trouble(
        text::Tr("the list is Kamenický text for pripomen, not for a terminal; write it with "
                 "-o LIST, or send the output to a file"));
  }
  NameCalendar calendar(options.calendar ? ReadCalendar(*options.calendar) : BuiltInCalendar());
  ChooseNameDays(options.name_days, calendar);
  std::vector<std::string> files = options.files;
  if (files.empty()) files.push_back("-");
  // An existing list is added to; never one that is also read, which would be read as it grows.
  const bool exists =
      options.output && platform::LookAt(*options.output).kind == platform::FileKind::kRegular;
  if (exists && !options.replace) {
    for (const std::string& file : files) {
      if (file != "-" && SameFile(file, *options.output)) {
        throw text::Trouble(
            text::Fill(text::Tr("{1} is one of the inputs too; nothing written (to replace it "
                                "with what is imported, add --replace)"),
                       {*options.output}));
      }
    }
  }
  // The list goes where it is to be as it is made: into the new list beside the old one, begun
  // (after the old list's lines, where it is added to) before any input is read so that a list
  // that cannot be written is said first, or into a spool for standard output, which gets
  // nothing of a refused import.
  std::unique_ptr<PendingList> pending;
  std::unique_ptr<OldList> old;
  if (options.output) pending = std::make_unique<PendingList>(*options.output);
  if (exists && !options.replace) old = std::make_unique<OldList>(*options.output, *pending);
  std::vector<ImportSource> sources;
  for (const std::string& file : files) sources.push_back(SourceOfFile(file));
  Spool out;
  LineSplitter cutter;  // the importer ends every line it makes in CR LF
  size_t made = 0;
  const auto list = [&](std::string_view bytes) {
    if (old) {
      cutter.Add(bytes, [&](std::string_view line) { old->Take(line); });
    } else if (pending) {
      pending->Write(bytes);
      made += static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    } else {
      out.Write(bytes);
    }
  };
  Importer importer(calendar, ThisYear(), list);
  for (const ImportSource& source : sources) importer.Add(source);
  importer.Finish();
  if (!importer.Tell(reporter.Taker())) return kFindings;
  if (!options.output) {
    out.Read([](std::string_view bytes) {
      WriteOut(bytes);
      return true;
    });
    FinishOut();
    return kClean;
  }
  if (old) {
    old->TellNotes(reporter);
    old->Finish();
  }
  pending->Finish();
  pending->Commit();
  reporter.Notes(pending->access_notes());
  // What became of the list, as edit says it.
  const std::string& path = *options.output;
  const std::string added = std::to_string(old ? old->added() : made);
  if (old) {
    reporter.Note(
        text::Fill(text::Tr("wrote {1}: {2} added, {3} already there; the old list is {4}"),
                   {path, added, std::to_string(old->there()), BackupOf(path)}));
  } else if (exists) {
    reporter.Note(
        text::Fill(text::Tr("wrote {1}: {2} in all, the list replaced; the old list is {3}"),
                   {path, added, BackupOf(path)}));
  } else {
    reporter.Note(text::Fill(text::Tr("wrote {1}: {2} in all"), {path, added}));
  }
  return kClean;
}

}  // namespace lists
