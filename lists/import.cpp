#include "lists/import.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "lists/commands.h"
#include "lists/read/importer.h"
#include "lists/read/name_calendar.h"
#include "lists/write/output.h"
#include "lists/write/safe_write.h"
#include "platform/date.h"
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
      throw text::Trouble(
          text::Fill(text::Tr("--name-day takes NAME=DD.MM, as Petr=29.06, not \"{1}\""),
                     {text::Printable(choice)}));
    }
    const auto day = static_cast<uint8_t>((date[0] - '0') * 10 + (date[1] - '0'));
    const auto month = static_cast<uint8_t>((date[3] - '0') * 10 + (date[4] - '0'));
    if (!calendar.Prefer(*name, day, month)) {
      std::string days;
      for (const NameDayEntry& entry : calendar.FindAll(*name)) {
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
  importer.Finish();
  ImportResult result;
  result.refusals = importer.refusals();
  importer.ReadNotes([&](const std::string& note) { result.notes.push_back(note); });
  result.summary = importer.summary();
  result.had_contacts = importer.had_contacts();
  result.had_rows = importer.had_rows();
  result.natural_lines = importer.natural_lines();
  if (!importer.refused()) result.list = std::move(list);
  return result;
}

}  // namespace

ImportResult ImportInputs(const std::vector<Input>& inputs, const NameCalendar& calendar,
                          int this_year) {
  std::string list;
  Importer importer(calendar, this_year, [&](std::string_view bytes) { list += bytes; });
  for (const Input& input : inputs) importer.Add(SourceOfBytes(input.name, input.bytes));
  return Held(importer, list);
}

int ImportCommand(const ImportOptions& options) {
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
  // The list goes where it is to be as it is made: into the new list beside the old one, begun
  // before any input is read so that a list that cannot be written is said first, or into a
  // spool for standard output, which gets nothing of a refused import.
  std::unique_ptr<PendingList> pending;
  if (options.output) pending = std::make_unique<PendingList>(*options.output);
  std::vector<ImportSource> sources;
  for (const std::string& file : files) sources.push_back(SourceOfFile(file));
  Spool out;
  const auto list = [&](std::string_view bytes) {
    if (pending) {
      pending->Write(bytes);
    } else {
      out.Write(bytes);
    }
  };
  Importer importer(calendar, ThisYear(), list);
  for (const ImportSource& source : sources) importer.Add(source);
  importer.Finish();
  if (!importer.Show()) return kFindings;
  if (!options.output) {
    out.Read([](std::string_view bytes) {
      WriteOut(bytes);
      return true;
    });
    FinishOut();
    return kClean;
  }
  pending->Finish();
  pending->Commit();
  for (const std::string& note : pending->access_notes()) SayError(note);
  return kClean;
}

}  // namespace lists
