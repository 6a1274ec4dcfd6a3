#include "lists/import.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <system_error>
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

// True when every input is a file of text in the list's columns, as its start tells: then it is
// streamed into the new list, a piece at a time, instead of being held whole.
bool StreamsAsText(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    if (file == "-") return false;
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::u8path(file), error)) return false;
    std::FILE* stream = platform::OpenForReading(file);
    if (stream == nullptr) return false;
    char start[64 * 1024];
    const size_t count = std::fread(start, 1, sizeof start, stream);
    std::fclose(stream);
    const std::string_view text(start, count);
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return false;
    if (EncodingOf(text) != TextEncoding::kUtf8 || IsVcard(text)) return false;
  }
  return true;
}

// Imports the text files into the list at output, a piece at a time.
int StreamText(const std::vector<std::string>& files, const std::string& output) {
  PendingList pending(output);
  size_t refused = 0;
  std::vector<std::string> refusals;
  for (const std::string& file : files) {
    TextLines lines(file, kShownRefusals + 1);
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
    if (refused > kShownRefusals) SayError("and " + std::to_string(refused - kShownRefusals) + " more");
    SayError("nothing written");
    return kFindings;
  }
  pending.Finish();
  pending.Commit();
  for (const std::string& note : pending.access_notes()) SayError(note);
  return kClean;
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
  if (options.output && StreamsAsText(files)) return StreamText(files, *options.output);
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
