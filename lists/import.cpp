#include "lists/import.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "lists/commands.h"
#include "lists/contacts.h"
#include "lists/name_calendar.h"
#include "lists/natural_text.h"
#include "lists/output.h"
#include "lists/person_line.h"
#include "lists/safe_write.h"
#include "lists/spreadsheet.h"
#include "lists/text_encoding.h"
#include "lists/text_import.h"
#include "lists/translate.h"
#include "lists/trouble.h"
#include "lists/unicode.h"
#include "lists/vcard.h"
#include "platform/date.h"
#include "platform/streams.h"
#include "platform/terminal.h"
#include "platform/trouble.h"

namespace lists {

namespace {

// Refusals shown before the rest are only counted: a file that is no text at all would give one
// for every line.
constexpr size_t kShownRefusals = 50;

void ShowRefusals(const std::vector<std::string>& refusals) {
  for (size_t i = 0; i < refusals.size() && i < kShownRefusals; ++i) SayError(refusals[i]);
  if (refusals.size() > kShownRefusals) {
    const size_t more = refusals.size() - kShownRefusals;
    SayError(Fill(TrN("and {1} more", "and {1} more", more), {std::to_string(more)}));
  }
}

// What a summary counts as taken.
enum class Taken { kContacts, kRows, kNaturalLines };

std::string TakenCount(Taken what, size_t count) {
  const std::string number = std::to_string(count);
  switch (what) {
    case Taken::kContacts:
      return Fill(TrN("{1} contact taken", "{1} contacts taken", count), {number});
    case Taken::kRows:
      return Fill(TrN("{1} row taken", "{1} rows taken", count), {number});
    case Taken::kNaturalLines:
      break;
  }
  return Fill(TrN("{1} line written the natural way taken",
                  "{1} lines written the natural way taken", count),
              {number});
}

// "12 contacts taken, 31 skipped (30 without a birthday); 2 got no name day"; the calendar's
// name days are told when the input gave none of its own.
std::string Summary(const MadeLines& all, Taken what, bool calendar_told) {
  const std::string taken = TakenCount(what, all.taken);
  const std::string skipped =
      Fill(TrN("{1} skipped", "{1} skipped", all.skipped), {std::to_string(all.skipped)});
  std::string summary;
  if (all.skipped > 0 && all.skipped == all.without_birthday) {
    summary = Fill(Tr("{1}, {2} (no birthday)"), {taken, skipped});
  } else if (all.skipped > 0 && all.skipped == all.without_letters) {
    summary = Fill(Tr("{1}, {2} (no letter of the name in Kamenický)"), {taken, skipped});
  } else if (all.without_birthday > 0 || all.without_letters > 0) {
    std::string why;
    if (all.without_birthday > 0) {
      why = Fill(TrN("{1} without a birthday", "{1} without a birthday", all.without_birthday),
                 {std::to_string(all.without_birthday)});
    }
    if (all.without_letters > 0) {
      const std::string letters =
          Fill(TrN("{1} without a letter of the name in Kamenický",
                   "{1} without a letter of the name in Kamenický", all.without_letters),
               {std::to_string(all.without_letters)});
      why = why.empty() ? letters : Fill(Tr("{1}, {2}"), {why, letters});
    }
    summary = Fill(Tr("{1}, {2} ({3})"), {taken, skipped, why});
  } else {
    summary = Fill(Tr("{1}, {2}"), {taken, skipped});
  }
  if (calendar_told && all.calendar_name_days > 0) {
    summary = Fill(TrN("{1}; {2} name day from the calendar",
                       "{1}; {2} name days from the calendar", all.calendar_name_days),
                   {summary, std::to_string(all.calendar_name_days)});
  }
  if (all.without_name_day > 0) {
    summary =
        Fill(TrN("{1}; {2} got no name day", "{1}; {2} got no name day", all.without_name_day),
             {summary, std::to_string(all.without_name_day)});
  }
  return summary;
}

// Takes the lines of the text named name that are written the natural way, as people: their
// notes and counts go to natural.
LineTaker NaturalLines(const std::string& name, const NameCalendar& calendar, int this_year,
                       size_t& natural_lines, MadeLines& natural) {
  return [&name, &calendar, this_year, &natural_lines, &natural](
             size_t number, const std::u32string& line, TextImport& into) {
    if (!IsNaturalLine(line)) return false;
    ++natural_lines;
    const std::string place = name + ":" + std::to_string(number) + ":";
    NaturalLine read = ReadNaturalLine(line, this_year);
    if (!read.person) {
      into.refusals.push_back(place + std::to_string(read.refused_column) + ": " + read.refusal);
      return true;
    }
    read.person->place = place + " ";
    for (const std::string& note : read.notes) natural.notes.push_back(place + " " + note);
    MadeLines one;
    AddPerson(*read.person, calendar, one);
    into.list += one.list;
    one.list.clear();
    AddLines(one, natural);
    return true;
  };
}

// Text in the list's columns, its lines written the natural way read as people. UTF-16 with its
// BOM is read as UTF-8 (an editor may save the text so: Notepad's "Unicode").
MadeLines ImportWrittenText(const Input& input, const NameCalendar& calendar, int this_year,
                            size_t& natural_lines) {
  MadeLines natural;
  const std::string decoded =
      EncodingOf(input.bytes) != TextEncoding::kUtf8 ? TextAsUtf8(input.bytes) : std::string();
  const std::string_view bytes =
      EncodingOf(input.bytes) != TextEncoding::kUtf8 ? std::string_view(decoded) : input.bytes;
  const TextImport text =
      ImportText(bytes, input.name, NaturalLines(input.name, calendar, this_year, natural_lines,
                                                 natural));
  natural.list = text.list;
  natural.refusals.insert(natural.refusals.end(), text.refusals.begin(), text.refusals.end());
  return natural;
}

}  // namespace

int ThisYear() { return platform::ReadDate().year; }

void ChooseNameDays(const std::vector<std::string>& choices, NameCalendar& calendar) {
  for (const std::string& choice : choices) {
    const size_t equals = choice.find('=');
    const std::optional<std::u32string> name = DecodeUtf8(choice.substr(0, std::min(equals, choice.size())));
    const std::string date = equals == std::string::npos ? "" : choice.substr(equals + 1);
    const bool form = date.size() == 5 && std::isdigit(static_cast<unsigned char>(date[0])) &&
                      std::isdigit(static_cast<unsigned char>(date[1])) && date[2] == '.' &&
                      std::isdigit(static_cast<unsigned char>(date[3])) &&
                      std::isdigit(static_cast<unsigned char>(date[4]));
    if (!name || name->empty() || !form) {
      throw Trouble(
          Fill(Tr("--name-day takes NAME=DD.MM, as Petr=29.06, not \"{1}\""), {Printable(choice)}));
    }
    const auto day = static_cast<uint8_t>((date[0] - '0') * 10 + (date[1] - '0'));
    const auto month = static_cast<uint8_t>((date[3] - '0') * 10 + (date[4] - '0'));
    if (!calendar.Prefer(*name, day, month)) {
      std::string days;
      for (const NameDayEntry& entry : calendar.FindAll(*name)) {
        days += (days.empty() ? "" : ", ") + ShortDate(entry.day, entry.month);
      }
      throw Trouble(
          days.empty()
              ? Fill(Tr("--name-day {1}: the calendar gives {2} no name day on {3}, nor any other"),
                     {Printable(choice), Printable(*name), date})
              : Fill(Tr("--name-day {1}: the calendar gives {2} no name day on {3}; it gives {4}"),
                     {Printable(choice), Printable(*name), date, days}));
    }
  }
}

ImportResult ImportInputs(const std::vector<Input>& inputs, const NameCalendar& calendar,
                          int this_year) {
  ImportResult result;
  MadeLines contacts;
  MadeLines rows;
  MadeLines natural;
  bool had_rows = false;
  size_t natural_lines = 0;
  for (const Input& raw : inputs) {
    // UTF-16 is read as UTF-8; UTF-8 as it lies, never copied.
    const bool utf16 = EncodingOf(raw.bytes) != TextEncoding::kUtf8;
    const Input decoded = utf16 ? Input{raw.name, TextAsUtf8(raw.bytes)} : Input{};
    const Input& input = utf16 ? decoded : raw;
    MadeLines made;
    if (ReadsAsVcards(input.bytes)) {
      result.had_contacts = true;
      made = MakeContactLines(ReadVcards(input.bytes), calendar, this_year, input.name);
      AddLines(made, contacts);
    } else if (ReadsAsSpreadsheet(input.bytes)) {
      had_rows = true;
      made = ImportSpreadsheet(input.bytes, calendar, this_year, input.name);
      AddLines(made, rows);
    } else {
      made = ImportWrittenText(input, calendar, this_year, natural_lines);
      AddLines(made, natural);
    }
    result.list += made.list;
    result.refusals.insert(result.refusals.end(), made.refusals.begin(), made.refusals.end());
    result.notes.insert(result.notes.end(), made.notes.begin(), made.notes.end());
  }
  std::vector<std::string> summaries;
  if (result.had_contacts) summaries.push_back(Summary(contacts, Taken::kContacts, false));
  if (had_rows) summaries.push_back(Summary(rows, Taken::kRows, true));
  if (natural_lines > 0) {
    summaries.push_back(Summary(natural, Taken::kNaturalLines, true));
  }
  for (const std::string& line : summaries) {
    result.summary += (result.summary.empty() ? "" : "\n") + line;
  }
  // An address book or a spreadsheet that gives not one line would only empty the list it was
  // meant to fill.
  if ((result.had_contacts || had_rows) && result.list.empty() && result.refusals.empty()) {
    result.refusals.push_back(Fill(result.had_contacts ? Tr("no contact has a birthday: {1}")
                                                       : Tr("no row has a birthday: {1}"),
                                   {result.summary}));
  }
  result.had_rows = had_rows;
  result.natural_lines = natural_lines;
  if (!result.refusals.empty()) result.list.clear();
  return result;
}

ImportResult ImportListText(const Input& input, int this_year) {
  static const NameCalendar calendar(BuiltInCalendar());
  ImportResult result;
  size_t natural_lines = 0;
  MadeLines made = ImportWrittenText(input, calendar, this_year, natural_lines);
  result.list = std::move(made.list);
  result.refusals = std::move(made.refusals);
  result.notes = std::move(made.notes);
  if (natural_lines > 0) result.summary = Summary(made, Taken::kNaturalLines, true);
  result.natural_lines = natural_lines;
  if (!result.refusals.empty()) result.list.clear();
  return result;
}

bool ShowImportResult(const ImportResult& result) {
  if (!result.refusals.empty()) {
    ShowRefusals(result.refusals);
    SayError(Tr("nothing written"));
    return false;
  }
  for (const std::string& note : result.notes) SayError(note);
  for (size_t start = 0; start < result.summary.size();) {
    size_t end = result.summary.find('\n', start);
    if (end == std::string::npos) end = result.summary.size();
    SayError(result.summary.substr(start, end - start));
    start = end + 1;
  }
  return true;
}

// True when every input is a file of text, as its start tells: then it is streamed into the new
// list, a piece at a time, instead of being held whole.
bool StreamsAsText(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    if (file == "-") return false;
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::u8path(file), error)) return false;
    std::FILE* stream = platform::OpenForReading(file);
    if (stream == nullptr) return false;
    char start[64 * 1024];
    const size_t count = std::fread(start, 1, sizeof start, stream);
    const bool whole = std::fgetc(stream) == EOF;
    std::fclose(stream);
    std::string_view text(start, count);
    // The start is judged by its whole lines: a character cut at its end is no fault of the file.
    if (!whole && text.rfind('\n') != std::string_view::npos) {
      text = text.substr(0, text.rfind('\n') + 1);
    }
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return false;
    if (EncodingOf(text) != TextEncoding::kUtf8 || IsVcard(text) || ReadsAsSpreadsheet(text)) {
      return false;
    }
  }
  return true;
}

// Imports the text files into the list at output, a piece at a time.
int StreamText(const std::vector<std::string>& files, const std::string& output,
               const NameCalendar& calendar, int this_year) {
  PendingList pending(output);
  size_t refused = 0;
  std::vector<std::string> refusals;
  MadeLines natural;
  size_t natural_lines = 0;
  for (const std::string& file : files) {
    TextLines lines(file, kShownRefusals + 1,
                    NaturalLines(file, calendar, this_year, natural_lines, natural));
    LineSplitter splitter;
    std::string list;
    const auto line = [&](std::string_view bytes) {
      lines.Line(bytes, list);
      if (list.size() >= 64 * 1024) {
        if (refused == 0 && lines.refused() == 0) pending.Write(list);
        list.clear();
      }
    };
    errno = 0;
    std::FILE* stream = platform::OpenForReading(file);
    if (stream == nullptr) throw Trouble("", file, platform::SystemError(errno));
    char buffer[64 * 1024];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
      splitter.Add(std::string_view(buffer, count), line);
    }
    const bool failed = std::ferror(stream) != 0;
    std::fclose(stream);
    if (failed) throw Trouble("", file, std::make_error_code(std::errc::io_error));
    splitter.Finish(line);
    lines.Finish(list);
    if (refused == 0 && lines.refused() == 0) pending.Write(list);
    for (const std::string& refusal : lines.refusals()) {
      if (refusals.size() < kShownRefusals + 1) refusals.push_back(refusal);
    }
    refused += lines.refused();
  }
  if (refused > 0) {
    for (size_t i = 0; i < refusals.size() && i < kShownRefusals; ++i) SayError(refusals[i]);
    if (refused > kShownRefusals) {
      const size_t more = refused - kShownRefusals;
      SayError(Fill(TrN("and {1} more", "and {1} more", more), {std::to_string(more)}));
    }
    SayError(Tr("nothing written"));
    return kFindings;
  }
  for (const std::string& note : natural.notes) SayError(note);
  if (natural_lines > 0) SayError(Summary(natural, Taken::kNaturalLines, true));
  pending.Finish();
  pending.Commit();
  for (const std::string& note : pending.access_notes()) SayError(note);
  return kClean;
}

int ImportCommand(const ImportOptions& options) {
  // The list is Kamenický bytes, control bytes and CRs among them: nothing for a terminal.
  if (!options.output && platform::OutputIsTerminal()) {
    throw Trouble(
        Tr("the list is Kamenický text for pripomen, not for a terminal; write it with "
           "-o LIST, or send the output to a file"));
  }
  NameCalendar calendar(options.calendar ? ReadCalendar(*options.calendar) : BuiltInCalendar());
  ChooseNameDays(options.name_days, calendar);
  std::vector<std::string> files = options.files;
  if (files.empty()) files.push_back("-");
  if (options.output && StreamsAsText(files)) {
    return StreamText(files, *options.output, calendar, ThisYear());
  }
  std::vector<Input> inputs;
  for (const std::string& file : files) {
    inputs.push_back({file == "-" ? Tr("standard input") : file, ReadInput(file)});
  }
  const ImportResult result = ImportInputs(inputs, calendar, ThisYear());
  if (!ShowImportResult(result)) return kFindings;
  if (options.output) {
    ReplaceList(*options.output, result.list);
  } else {
    WriteOut(result.list);
    FinishOut();
  }
  return kClean;
}

}  // namespace lists
