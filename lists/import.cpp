#include "lists/import.h"

#include <cstddef>
#include <string>
#include <utility>

#include "lists/commands.h"
#include "lists/contacts.h"
#include "lists/name_calendar.h"
#include "lists/output.h"
#include "lists/safe_write.h"
#include "lists/text_encoding.h"
#include "lists/text_import.h"
#include "lists/trouble.h"
#include "lists/vcard.h"
#include "platform/terminal.h"

namespace lists {

namespace {

// Refusals shown before the rest are only counted: a file that is no text at all would give one
// for every line.
constexpr size_t kShownRefusals = 50;

void ShowRefusals(const std::vector<std::string>& refusals) {
  for (size_t i = 0; i < refusals.size() && i < kShownRefusals; ++i) SayError(refusals[i]);
  if (refusals.size() > kShownRefusals) {
    SayError("and " + std::to_string(refusals.size() - kShownRefusals) + " more");
  }
}

std::string Count(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "12 contacts taken, 31 skipped (30 without a birthday); 2 got no name day".
std::string Summary(const ContactLines& all) {
  std::string summary = Count(all.taken, "contact", "contacts") + " taken, " +
                        std::to_string(all.skipped) + " skipped";
  if (all.skipped > 0 && all.skipped == all.without_birthday) {
    summary += " (no birthday)";
  } else if (all.without_birthday > 0) {
    summary += " (" + std::to_string(all.without_birthday) + " without a birthday)";
  }
  if (all.without_name_day > 0) summary += "; " + std::to_string(all.without_name_day) + " got no name day";
  return summary;
}

}  // namespace

ImportResult ImportInputs(const std::vector<Input>& inputs, const NameCalendar& calendar,
                          bool cut) {
  ImportResult result;
  ContactLines all;
  for (const Input& input : inputs) {
    // UTF-16 is read as UTF-8; UTF-8 as it lies, never copied.
    std::string decoded;
    if (EncodingOf(input.bytes) != TextEncoding::kUtf8) decoded = TextAsUtf8(input.bytes);
    const std::string_view text =
        EncodingOf(input.bytes) != TextEncoding::kUtf8 ? std::string_view(decoded) : input.bytes;
    if (ReadsAsVcards(text)) {
      result.had_contacts = true;
      ContactLines lines = MakeContactLines(ReadVcards(text), calendar, cut, input.name);
      result.list += lines.list;
      result.refusals.insert(result.refusals.end(), lines.refusals.begin(), lines.refusals.end());
      result.notes.insert(result.notes.end(), lines.notes.begin(), lines.notes.end());
      all.taken += lines.taken;
      all.skipped += lines.skipped;
      all.without_birthday += lines.without_birthday;
      all.without_name_day += lines.without_name_day;
    } else {
      TextImport lines = ImportText(text, input.name);
      result.list += lines.list;
      result.refusals.insert(result.refusals.end(), lines.refusals.begin(), lines.refusals.end());
    }
  }
  if (result.had_contacts) result.summary = Summary(all);
  // An address book that gives not one line would only empty the list it was meant to fill.
  if (result.had_contacts && result.list.empty() && result.refusals.empty()) {
    result.refusals.push_back("no contact has a birthday: " + result.summary);
  }
  if (!result.refusals.empty()) result.list.clear();
  return result;
}

ImportResult ImportListText(const Input& input) {
  // An editor may save the text as UTF-16 (Notepad's "Unicode").
  TextImport text = EncodingOf(input.bytes) != TextEncoding::kUtf8
                        ? ImportText(TextAsUtf8(input.bytes), input.name)
                        : ImportText(input.bytes, input.name);
  ImportResult result;
  result.list = std::move(text.list);
  result.refusals = std::move(text.refusals);
  return result;
}

bool ShowImportResult(const ImportResult& result) {
  if (!result.refusals.empty()) {
    ShowRefusals(result.refusals);
    SayError("nothing written");
    return false;
  }
  for (const std::string& note : result.notes) SayError(note);
  if (!result.summary.empty()) SayError(result.summary);
  return true;
}

int ImportCommand(const ImportOptions& options) {
  // The list is Kamenický bytes, control bytes and CRs among them: nothing for a terminal.
  if (!options.output && platform::OutputIsTerminal()) {
    throw Trouble("the list is Kamenický text for pripomen, not for a terminal; write it with "
                  "-o LIST, or send the output to a file");
  }
  const NameCalendar calendar(options.calendar ? ReadCalendar(*options.calendar)
                                               : BuiltInCalendar());
  std::vector<std::string> files = options.files;
  if (files.empty()) files.push_back("-");
  std::vector<Input> inputs;
  for (const std::string& file : files) {
    inputs.push_back({file == "-" ? "standard input" : file, ReadInput(file)});
  }
  const ImportResult result = ImportInputs(inputs, calendar, options.cut);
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
