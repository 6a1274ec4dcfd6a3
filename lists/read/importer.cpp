#include "lists/read/importer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "lists/read/contacts.h"
#include "lists/read/list_text.h"
#include "lists/read/natural_text.h"
#include "lists/read/office_file.h"
#include "lists/read/spreadsheet.h"
#include "lists/read/text_encoding.h"
#include "lists/read/text_import.h"
#include "lists/read/vcard.h"
#include "lists/write/list_names.h"
#include "platform/streams.h"
#include "text/nearest_letter.h"
#include "text/translate.h"
#include "text/trouble.h"
#include "text/unicode.h"

namespace lists {

namespace {

constexpr size_t kPieceBytes = 64 * 1024;

// The most copied of an input that can be read only once: far beyond any address book.
constexpr size_t kMaxSpooledBytes = size_t{1} << 30;

// The first bytes of the source, up to count.
std::string StartOf(const ImportSource& source, size_t count) {
  std::string start;
  source.read([&](std::string_view piece) {
    start.append(piece.substr(0, count - start.size()));
    return start.size() < count;
  });
  return start;
}

// What the parts of a vCard file open with: a part in another encoding is looked for there too.
constexpr const char* kCardOpening = "BEGIN:VCARD";

// The source as UTF-8, each part of it in its own encoding (TextDecoder, whose opening and part
// these are), or all of it in a single-byte page.
ImportSource Utf8Of(const ImportSource& raw, std::string opening = "",
                    std::function<void(TextEncoding, TextEncoding)> part = {},
                    std::optional<text::CodePage> page = std::nullopt) {
  return {raw.name, [raw, opening, part, page](const PieceTaker& take) {
            bool more = true;
            TextDecoder decoder(
                opening,
                [&](std::string_view utf8) {
                  if (more) more = take(utf8);
                },
                part);
            if (page) decoder.ReadAs(*page);
            raw.read([&](std::string_view piece) {
              decoder.Read(piece);
              return more;
            });
            if (more) decoder.Finish();
          }};
}

// "FILE:LINE: a card in UTF-16 after cards in UTF-8; read as UTF-16", of the part beginning in
// the line after count lines.
std::string PartNote(const std::string& file, size_t count, bool cards, TextEncoding before,
                     TextEncoding now) {
  const bool both_utf16 = before != TextEncoding::kUtf8 && now != TextEncoding::kUtf8;
  return file + ":" + std::to_string(count + 1) + ": " +
         text::Fill(cards
                        ? text::Tr("a card in {1} after cards in {2}; each part is read in its own")
                        : text::Tr("lines in {1} after lines in {2}; each part is read in its own"),
                    {EncodingName(now, both_utf16), EncodingName(before, both_utf16)});
}

// What a summary counts as taken.
enum class Taken { kContacts, kRows, kNaturalLines };

std::string TakenCount(Taken what, size_t count) {
  const std::string number = std::to_string(count);
  switch (what) {
    case Taken::kContacts:
      return text::Fill(text::TrN("{1} contact taken", "{1} contacts taken", count), {number});
    case Taken::kRows:
      return text::Fill(text::TrN("{1} row taken", "{1} rows taken", count), {number});
    case Taken::kNaturalLines:
      break;
  }
  return text::Fill(text::TrN("{1} line written the natural way taken",
                              "{1} lines written the natural way taken", count),
                    {number});
}

// "12 contacts taken, 31 skipped (30 without a birthday); 2 got no name day"; the calendar's
// name days are told when the input gave none of its own.
std::string Summary(const MadeLines& all, Taken what, bool calendar_told) {
  const std::string taken = TakenCount(what, all.taken);
  const std::string skipped = text::Fill(text::TrN("{1} skipped", "{1} skipped", all.skipped),
                                         {std::to_string(all.skipped)});
  std::string summary;
  if (all.skipped > 0 && all.skipped == all.without_birthday) {
    summary = text::Fill(text::Tr("{1}, {2} (no birthday)"), {taken, skipped});
  } else if (all.skipped > 0 && all.skipped == all.without_letters) {
    summary =
        text::Fill(text::Tr("{1}, {2} (no letter of the name in Kamenický)"), {taken, skipped});
  } else if (all.without_birthday > 0 || all.without_letters > 0) {
    std::string why;
    if (all.without_birthday > 0) {
      why = text::Fill(
          text::TrN("{1} without a birthday", "{1} without a birthday", all.without_birthday),
          {std::to_string(all.without_birthday)});
    }
    if (all.without_letters > 0) {
      const std::string letters = text::Fill(
          text::TrN("{1} without a letter of the name in Kamenický",
                    "{1} without a letter of the name in Kamenický", all.without_letters),
          {std::to_string(all.without_letters)});
      why = why.empty() ? letters : text::Fill(text::Tr("{1}, {2}"), {why, letters});
    }
    summary = text::Fill(text::Tr("{1}, {2} ({3})"), {taken, skipped, why});
  } else {
    summary = text::Fill(text::Tr("{1}, {2}"), {taken, skipped});
  }
  if (calendar_told && all.calendar_name_days > 0) {
    summary = text::Fill(text::TrN("{1}; {2} name day from the calendar",
                                   "{1}; {2} name days from the calendar", all.calendar_name_days),
                         {summary, std::to_string(all.calendar_name_days)});
  }
  if (all.without_name_day > 0) {
    summary = text::Fill(
        text::TrN("{1}; {2} got no name day", "{1}; {2} got no name day", all.without_name_day),
        {summary, std::to_string(all.without_name_day)});
  }
  return summary;
}

// Reads a file piece by piece from its start, once for each pass.
void ReadFile(std::FILE* file, const std::string& name, const PieceTaker& take) {
  errno = 0;
  std::clearerr(file);
  if (std::fseek(file, 0, SEEK_SET) != 0) {
    throw text::Trouble("", name, text::SystemError(errno != 0 ? errno : EIO));
  }
  char buffer[kPieceBytes];
  size_t count = 0;
  bool more = true;
  while (more && (count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    more = take(std::string_view(buffer, count));
  }
  const int error = errno;
  if (std::ferror(file) != 0)
    throw text::Trouble("", name, text::SystemError(error != 0 ? error : EIO));
}

}  // namespace

ImportSource SourceOfBytes(std::string name, std::string_view bytes) {
  return {std::move(name), [bytes](const PieceTaker& take) {
            if (!bytes.empty()) take(bytes);
          }};
}

ImportSource SourceOfOpenFile(std::string name, std::FILE* file) {
  return {name, [file, name](const PieceTaker& take) { ReadFile(file, name, take); }};
}

ImportSource SourceOfFile(const std::string& path) {
  const bool standard_input = path == "-";
  const std::string name = standard_input ? text::Tr("standard input") : path;
  std::error_code ignored;
  const bool regular =
      !standard_input && std::filesystem::is_regular_file(std::filesystem::u8path(path), ignored);
  errno = 0;
  std::FILE* opened = standard_input ? platform::StandardInput() : platform::OpenForReading(path);
  if (opened == nullptr) throw text::Trouble("", name, text::SystemError(errno));
  if (regular) {
    // Opened again for each pass, so that a thousand inputs hold no thousand files open.
    std::fclose(opened);
    return {name, [path, name](const PieceTaker& take) {
              errno = 0;
              std::FILE* file = platform::OpenForReading(path);
              if (file == nullptr) throw text::Trouble("", name, text::SystemError(errno));
              const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closed(file, std::fclose);
              ReadFile(file, name, take);
            }};
  }
  // Read once, as it comes, into a spool that can be read again; a pipe that never ends must
  // not fill the disk.
  const auto spool = std::make_shared<Spool>();
  char buffer[kPieceBytes];
  size_t count = 0;
  size_t total = 0;
  errno = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, opened)) > 0) {
    total += count;
    if (total > kMaxSpooledBytes) {
      if (!standard_input) std::fclose(opened);
      throw text::Trouble(
          text::Fill(text::Tr("{1}: more than {2} MiB, as much as is taken from standard input or "
                              "a pipe; name the file itself"),
                     {name, std::to_string(kMaxSpooledBytes >> 20)}));
    }
    spool->Write(std::string_view(buffer, count));
  }
  const int error = errno;
  const bool failed = std::ferror(opened) != 0;
  if (!standard_input) std::fclose(opened);
  if (failed) throw text::Trouble("", name, text::SystemError(error != 0 ? error : EIO));
  return {name, [spool](const PieceTaker& take) { spool->Read(take); }};
}

Importer::Importer(const NameCalendar& calendar, int this_year,
                   std::function<void(std::string_view bytes)> list)
    : calendar_(calendar), this_year_(this_year), list_(std::move(list)) {}

void Importer::List(std::string_view bytes) {
  if (bytes.empty()) return;
  listed_ = true;
  if (!refused()) list_(bytes);
}

void Importer::Refuse(std::string refusal) {
  if (refusals_.size() < kShownRefusals) refusals_.push_back(std::move(refusal));
  ++refusal_count_;
}

void Importer::Note(const std::string& note) { notes_.WriteRecord(note); }

void Importer::ReadNotes(const std::function<void(const std::string& note)>& take) const {
  notes_.ReadRecords([&](std::string_view note) { take(std::string(note)); });
}

void Importer::Take(MadeLines& made, MadeLines& counts) {
  List(made.list);
  for (std::string& refusal : made.refusals) Refuse(std::move(refusal));
  for (const std::string& note : made.notes) Note(note);
  made.list.clear();
  made.refusals.clear();
  made.notes.clear();
  AddLines(made, counts);
}

bool Importer::ReadsAsCards(std::string_view start, const ImportSource& source) {
  if (!IsVcard(start)) return false;
  // A CR, as vCard's line ends have and a list's exported text never does, tells at once.
  if (start.find('\r') != std::string_view::npos) return true;
  VcardShape shape;
  Utf8Of(source, kCardOpening).read([&](std::string_view piece) {
    shape.Add(piece);
    return true;
  });
  return shape.Finish();
}

bool Importer::ReadsAsSheet(std::string_view start, const ImportSource&) {
  // The start is judged by its whole lines: a character cut at its end is no fault of the text.
  if (start.size() == kPieceBytes && start.rfind('\n') != std::string_view::npos) {
    start = start.substr(0, start.rfind('\n') + 1);
  }
  return ReadsAsSpreadsheet(start);
}

bool Importer::ReadsAsText(std::string_view, const ImportSource&) { return true; }

void Importer::Add(const ImportSource& source) {
  // The formats an input may be in, each told by what it starts with (and, where that is not
  // enough, a look at the whole), tried in turn; text, the last, takes anything. Each reads the
  // input's parts in their own encodings itself.
  struct Format {
    bool (Importer::*recognise)(std::string_view start, const ImportSource& source);
    void (Importer::*read)(const ImportSource& source);
  };
  static constexpr Format kFormats[] = {
      {&Importer::ReadsAsCards, &Importer::Contacts},
      {&Importer::ReadsAsSheet, &Importer::Sheet},
      {&Importer::ReadsAsText, &Importer::Text},
  };
  // The start is read once where it holds no byte that could begin UTF-16, as nearly every
  // input's does.
  std::string start = StartOf(source, kPieceBytes);
  // A workbook is no text: one line says so, and how to make it CSV, rather than one a byte.
  if (const OfficeFile office = OfficeFileOf(start); office != OfficeFile::kNone) {
    throw text::Trouble(OfficeFileRefusal(office, source.name));
  }
  if (start.find_first_of(std::string_view("\0\xFE\xFF", 3)) != std::string::npos) {
    start = StartOf(Utf8Of(source), kPieceBytes);
  }
  for (const Format& format : kFormats) {
    if ((this->*format.recognise)(start, source)) {
      (this->*format.read)(source);
      return;
    }
  }
}

void Importer::AddText(const ImportSource& source, std::optional<text::CodePage> page) {
  TextOf(source, true, page);
}

void Importer::Contacts(const ImportSource& source) {
  had_contacts_ = true;
  size_t lines = 0;
  // A part's note waits for the cards before it, which end only when the line after their
  // END:VCARD is read.
  std::vector<std::pair<size_t, std::string>> parts;
  const ImportSource utf8 =
      Utf8Of(source, kCardOpening, [&](TextEncoding before, TextEncoding now) {
        parts.emplace_back(lines + 1, PartNote(source.name, lines, true, before, now));
      });
  VcardReader reader([&](VcardContact&& contact) {
    std::vector<VcardContact> one;
    one.push_back(std::move(contact));
    ContactLines made = MakeContactLines(one, calendar_, this_year_, utf8.name);
    Take(made, contacts_);
  });
  LineSplitter splitter;
  const auto line = [&](std::string_view bytes) {
    ++lines;
    reader.Line(bytes, splitter.cut(), splitter.tail());
    size_t told = 0;
    for (; told < parts.size() && parts[told].first <= lines; ++told) Note(parts[told].second);
    parts.erase(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(told));
  };
  utf8.read([&](std::string_view piece) {
    splitter.Add(piece, line);
    return true;
  });
  splitter.Finish(line);
  reader.Finish();
  for (const auto& part : parts) Note(part.second);
}

void Importer::Sheet(const ImportSource& source) {
  const ImportSource utf8 = Utf8Of(source);
  // A spreadsheet's character set is told from all of its bytes, and a quoted field may run
  // over any number of lines: it is read three times, and nothing of it held but a row.
  SheetCharset charset;
  utf8.read([&](std::string_view piece) {
    charset.Add(piece);
    return true;
  });
  const std::optional<text::CodePage> page = charset.Finish();
  std::optional<SheetHeader> header;
  if (page) {
    std::string start = StartOf(utf8, kPieceBytes);
    if (start.size() == kPieceBytes && start.rfind('\n') != std::string::npos) {
      start.resize(start.rfind('\n') + 1);
    }
    header = HeaderOf(start, *page);
  }
  if (!header) {
    Text(utf8);
    return;
  }
  had_rows_ = true;
  MadeLines made;
  const auto read = [&](bool rows) {
    SheetImport sheet(*page, *header, calendar_, this_year_, utf8.name, rows);
    utf8.read([&](std::string_view piece) {
      sheet.Add(piece, made);
      Take(made, rows_);
      made = MadeLines();
      return true;
    });
    const bool whole = sheet.Finish(made);
    Take(made, rows_);
    made = MadeLines();
    return whole;
  };
  // No row is made unless every quoted field ends.
  if (read(false)) read(true);
}

void Importer::Text(const ImportSource& source) { TextOf(source, false); }

void Importer::TextOf(const ImportSource& source, bool edited, std::optional<text::CodePage> page) {
  const std::string& name = source.name;
  // Lines written the natural way are read as people; the rest are the list's own columns.
  const LineTaker natural = [&](size_t number, const std::u32string& line, TextImport& into) {
    if (!IsNaturalLine(line)) return false;
    ++natural_lines_;
    const std::string place = name + ":" + std::to_string(number) + ":";
    NaturalLine read = ReadNaturalLine(line, this_year_);
    if (!read.person) {
      into.refusals.push_back(place + std::to_string(read.refused_column) + ": " + read.refusal);
      return true;
    }
    // A line typed by hand is never left out: a name of which no letter can be written is the
    // writer's to mend.
    if (text::InNameCharacters(read.person->name).empty()) {
      into.refusals.push_back(
          place + "1: " +
          text::Fill(
              text::Tr("no letter of the name \"{1}\" can be written in a list, nor in Czech "
                       "transcription; write it in Latin letters"),
              {text::Printable(ShortForMessage(text::EncodeUtf8(read.person->name)))}));
      return true;
    }
    read.person->place = place + " ";
    for (const std::string& note : read.notes) Note(place + " " + note);
    MadeLines one;
    AddPerson(*read.person, calendar_, one);
    into.list += one.list;
    one.list.clear();
    Take(one, natural_);
    return true;
  };
  TextLines lines(name, kShownRefusals, natural);
  const ImportSource utf8 = Utf8Of(source, "", [&](TextEncoding before, TextEncoding now) {
    Note(PartNote(name, lines.seen(), false, before, now));
  }, page);
  LineSplitter splitter;
  std::string list;
  const auto line = [&](std::string_view bytes) {
    if (splitter.cut() != 0) {
      // An edited list's text must come back whole; an input is read on past the line.
      if (edited) {
        lines.Refuse(LineTooLong(name, lines.seen() + 1, splitter.cut()));
        lines.Line(std::string_view(), list);
      } else {
        Note(text::Fill(text::Tr("{1}:{2}: a line of {3}; no line is that long, it is left out"),
                        {name, std::to_string(lines.seen() + 1), SizeText(splitter.cut())}));
        lines.Skip(list);
      }
      return;
    }
    lines.Line(bytes, list);
    if (list.size() >= kPieceBytes) {
      if (lines.refused() == 0) List(list);
      list.clear();
    }
  };
  utf8.read([&](std::string_view piece) {
    splitter.Add(piece, line);
    return true;
  });
  splitter.Finish(line);
  lines.Finish(list);
  left_out_lines_ += lines.left_out();
  if (lines.refused() == 0) List(list);
  for (const std::string& refusal : lines.refusals()) {
    if (refusals_.size() < kShownRefusals) refusals_.push_back(refusal);
  }
  refusal_count_ += lines.refused();
}

void Importer::Finish() {
  std::vector<std::string> summaries;
  if (had_contacts_) summaries.push_back(Summary(contacts_, Taken::kContacts, false));
  if (had_rows_) summaries.push_back(Summary(rows_, Taken::kRows, true));
  if (natural_lines_ > 0) summaries.push_back(Summary(natural_, Taken::kNaturalLines, true));
  for (const std::string& sentence : summaries) {
    summary_ += (summary_.empty() ? "" : "\n") + sentence;
  }
  // An address book or a spreadsheet that gives not one line would only empty the list it was
  // meant to fill.
  if ((had_contacts_ || had_rows_) && !listed_ && !refused()) {
    Refuse(text::Fill(had_contacts_ ? text::Tr("no contact has a birthday: {1}")
                                    : text::Tr("no row has a birthday: {1}"),
                      {summary_}));
  }
}

void Importer::TellRefusals(const text::NoticeTaker& tell) const {
  for (const std::string& refusal : refusals_) tell(text::RefusalOf(refusal));
  if (refusal_count_ > refusals_.size()) {
    const size_t more = refusal_count_ - refusals_.size();
    tell(text::RefusalOf(
        text::Fill(text::TrN("and {1} more", "and {1} more", more), {std::to_string(more)})));
  }
}

bool Importer::Tell(const text::NoticeTaker& tell) const {
  if (refused()) {
    TellRefusals(tell);
    tell(text::NoteOf(text::Tr("nothing written")));
    return false;
  }
  ReadNotes([&](const std::string& note) { tell(text::NoteOf(note)); });
  for (size_t start = 0; start < summary_.size();) {
    size_t end = summary_.find('\n', start);
    if (end == std::string::npos) end = summary_.size();
    tell(text::NoteOf(summary_.substr(start, end - start)));
    start = end + 1;
  }
  return true;
}

}  // namespace lists
