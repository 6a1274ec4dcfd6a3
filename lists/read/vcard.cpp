// Over 400 lines in one file: a card's lines, encodings and dates are one grammar, read in a pass.
#include "lists/read/vcard.h"

#include <algorithm>
#include <cctype>

#include "lists/read/list_text.h"
#include "lists/read/text_import.h"
#include "text/code_pages.h"
#include "text/translate.h"
#include "text/unicode.h"
#include "textcal/helpers.h"

namespace lists {

namespace {

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Where the property's name and parameters end: the first ':' outside double quotes.
size_t ValueStart(std::string_view line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ':' && !quoted) return i;
  }
  return std::string_view::npos;
}

struct Parameter {
  std::string name;   // upper case; "" for 2.1's bare parameters
  std::string value;  // as written, quotes removed
};

struct Property {
  std::string name;  // upper case, without its group
  std::vector<Parameter> parameters;
  std::string value;

  // The value of the named parameter.
  std::optional<std::string> Get(const std::string& wanted) const {
    for (const Parameter& parameter : parameters) {
      if (parameter.name == wanted) return parameter.value;
    }
    return std::nullopt;
  }
  bool HasBare(const std::string& wanted) const {
    return std::any_of(parameters.begin(), parameters.end(), [&](const Parameter& parameter) {
      return parameter.name.empty() && Upper(parameter.value) == wanted;
    });
  }
};

// The property's name in upper case, without its group ("item1.BDAY"), from the head of its line:
// what stands before the first ';' outside double quotes.
std::string NameOf(std::string_view head) {
  bool quoted = false;
  size_t end = 0;
  for (; end < head.size(); ++end) {
    if (head[end] == '"') quoted = !quoted;
    if (head[end] == ';' && !quoted) break;
  }
  std::string_view name = Trim(head.substr(0, end));
  const size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) name.remove_prefix(dot + 1);
  return Upper(name);
}

// Whether the property whose head (name and parameters) this is is one a list needs, or one
// that shapes the cards.
bool IsRead(std::string_view head) {
  static const char* const kRead[] = {"BEGIN", "END", "VERSION", "FN", "N", "BDAY"};
  const std::string name = NameOf(head);
  return std::any_of(std::begin(kRead), std::end(kRead),
                     [&](const char* read) { return name == read; });
}

std::optional<Property> ParseProperty(std::string_view line) {
  const size_t colon = ValueStart(line);
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view head = line.substr(0, colon);
  Property property;
  property.value = std::string(line.substr(colon + 1));
  std::vector<std::string_view> pieces;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i <= head.size(); ++i) {
    if (i < head.size() && head[i] == '"') quoted = !quoted;
    if (i == head.size() || (head[i] == ';' && !quoted)) {
      pieces.push_back(head.substr(start, i - start));
      start = i + 1;
    }
  }
  property.name = NameOf(head);
  for (size_t i = 1; i < pieces.size(); ++i) {
    const std::string_view piece = Trim(pieces[i]);
    const size_t equals = piece.find('=');
    Parameter parameter;
    std::string_view value = piece;
    if (equals != std::string_view::npos) {
      parameter.name = Upper(Trim(piece.substr(0, equals)));
      value = Trim(piece.substr(equals + 1));
    }
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    parameter.value = std::string(value);
    property.parameters.push_back(std::move(parameter));
  }
  return property;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string DecodeQuotedPrintable(std::string_view value) {
  std::string bytes;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '=' && i + 2 < value.size() && HexValue(value[i + 1]) >= 0 &&
        HexValue(value[i + 2]) >= 0) {
      bytes += static_cast<char>(HexValue(value[i + 1]) * 16 + HexValue(value[i + 2]));
      i += 2;
    } else if (value[i] == '=' && i + 1 == value.size()) {
      break;  // a soft line break at the very end
    } else {
      bytes += value[i];
    }
  }
  return bytes;
}

std::optional<std::string> DecodeBase64(std::string_view value) {
  std::string bytes;
  unsigned bits = 0;
  int count = 0;
  for (const char c : value) {
    int digit = -1;
    if (c >= 'A' && c <= 'Z') digit = c - 'A';
    if (c >= 'a' && c <= 'z') digit = c - 'a' + 26;
    if (c >= '0' && c <= '9') digit = c - '0' + 52;
    if (c == '+') digit = 62;
    if (c == '/') digit = 63;
    if (c == '=' || c == ' ' || c == '\t') continue;
    if (digit < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<unsigned>(digit);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes += static_cast<char>((bits >> count) & 0xFFu);
    }
  }
  return bytes;
}

// Splits at the separator where no backslash escapes it, then resolves the escapes of each part.
std::vector<std::u32string> SplitAndUnescape(const std::u32string& text, char32_t separator) {
  std::vector<std::u32string> parts(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      const char32_t next = text[++i];
      switch (next) {
        case 'n':
        case 'N':
          parts.back() += '\n';
          break;
        case '\\':
        case ',':
        case ';':
        case ':':
          parts.back() += next;
          break;
        default:
          parts.back() += c;
          parts.back() += next;
          break;
      }
    } else if (c == separator) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

// The property's value as characters: its encoding undone, then its character set read.
std::optional<std::u32string> DecodeValue(const Property& property, std::string& problem) {
  std::string bytes = property.value;
  const std::string encoding = Upper(property.Get("ENCODING").value_or(""));
  if (encoding == "QUOTED-PRINTABLE" || property.HasBare("QUOTED-PRINTABLE")) {
    bytes = DecodeQuotedPrintable(bytes);
  } else if (encoding == "B" || encoding == "BASE64" || property.HasBare("BASE64")) {
    const std::optional<std::string> decoded = DecodeBase64(bytes);
    if (!decoded) {
      problem = text::Tr("its BASE64 value cannot be read");
      return std::nullopt;
    }
    bytes = *decoded;
  }
  const std::string charset = property.Get("CHARSET").value_or("UTF-8");
  const std::optional<text::CodePage> page = text::CodePageNamed(charset);
  if (!page) {
    problem = text::Fill(text::Tr("its character set {1} is not one pripomen-list reads"),
                         {text::Printable(charset)});
    return std::nullopt;
  }
  std::optional<std::u32string> text = text::DecodeCodePage(*page, bytes);
  if (!text) {
    problem = text::Fill(text::Tr("its value is not {1}"), {text::Printable(charset)});
    return std::nullopt;
  }
  return text;
}

VcardText ReadText(const Property& property, size_t line, bool compound) {
  VcardText text;
  text.line = line;
  const std::optional<std::u32string> decoded = DecodeValue(property, text.problem);
  if (decoded) {
    // A text value has no separator: no character is the one that cannot occur.
    text.parts = SplitAndUnescape(*decoded, compound ? U';' : char32_t(0xFFFFFFFF));
  }
  return text;
}

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Number(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

// Whether the line opens a text of cards; nullopt for a line of white space alone, which
// IsVcard passes over.
std::optional<bool> OpensCards(std::string_view line) {
  size_t start = 0;
  while (start < line.size() && std::isspace(static_cast<unsigned char>(line[start]))) ++start;
  if (start == line.size()) return std::nullopt;
  return Upper(Trim(line.substr(start))) == "BEGIN:VCARD";
}

// What a line does to the cards around it.
enum class CardLine { kOther, kBegin, kEnd, kEndThenBegin };

// BEGIN:VCARD, END:VCARD, or both on one line, as `cat` joins a file that ends without a line
// end to the next (a BOM of the second between them).
CardLine CardLineOf(const std::optional<Property>& property) {
  if (!property) return CardLine::kOther;
  const std::string value = Upper(Trim(property->value));
  if (property->name == "BEGIN" && value == "VCARD") return CardLine::kBegin;
  if (property->name != "END" || value.compare(0, 5, "VCARD") != 0) return CardLine::kOther;
  if (value.size() == 5) return CardLine::kEnd;
  const std::string_view rest = Trim(WithoutBom(std::string_view(value).substr(5)));
  return rest == "BEGIN:VCARD" ? CardLine::kEndThenBegin : CardLine::kOther;
}

// 2.1's AGENT with no value of its own: the card inside the card follows on the next lines.
bool OpensAgent(const std::optional<Property>& property) {
  return property && property->name == "AGENT" && Trim(property->value).empty();
}

}  // namespace

bool IsVcard(std::string_view text) {
  text = WithoutBom(text);
  for (;;) {
    const size_t end = text.find_first_of("\r\n");
    if (const std::optional<bool> opens = OpensCards(text.substr(0, end))) return *opens;
    if (end == std::string_view::npos) return false;
    text.remove_prefix(end + 1);
  }
}

void VcardShape::Add(std::string_view bytes) {
  if (!carriage_return_ && bytes.find('\r') != std::string_view::npos) carriage_return_ = true;
  if (!Settled()) lines_.Add(bytes, [this](std::string_view line) { Line(line); });
}

bool VcardShape::Finish() {
  if (!Settled()) lines_.Finish([this](std::string_view line) { Line(line); });
  return opens_.value_or(false) && (carriage_return_ || (!stray_ && depth_ == 0 && cards_ > 0));
}

void VcardShape::Line(std::string_view line) {
  if (Settled()) return;
  // Files joined one after another: each may start with a BOM, but only the text's own start
  // is looked past to tell whether it opens with a card.
  const std::string_view bare = WithoutBom(line);
  if (!opens_) opens_ = OpensCards(first_ ? bare : line);
  first_ = false;
  if (stray_ || Trim(bare).empty()) return;
  const std::optional<Property> property = ParseProperty(bare);
  const CardLine kind = CardLineOf(property);
  const bool agent = agent_;
  agent_ = OpensAgent(property);
  if (kind == CardLine::kEnd || kind == CardLine::kEndThenBegin) {
    if (depth_ > 0 && --depth_ == 0) {
      if (!version_) stray_ = true;
      ++cards_;
    } else if (depth_ == 0) {
      stray_ = true;  // an END:VCARD outside any card
    }
    if (kind == CardLine::kEnd) return;
  }
  if (kind == CardLine::kEndThenBegin || kind == CardLine::kBegin) {
    if (depth_ > 0 && agent) {
      ++depth_;  // 2.1's AGENT: a card inside the card
      return;
    }
    if (depth_ > 0) {
      // A card that never ended ends where the next begins.
      if (!version_) stray_ = true;
      ++cards_;
    }
    depth_ = 1;
    version_ = false;
    return;
  }
  if (depth_ == 0) {
    stray_ = true;  // a line outside any card
  } else if (depth_ == 1 && property && property->name == "VERSION") {
    version_ = true;
  }
}

bool ReadsAsVcards(std::string_view text) {
  VcardShape shape;
  shape.Add(text);
  return shape.Finish();
}

std::optional<VcardDate> ReadVcardDate(std::string_view value, std::optional<int> omitted_year) {
  value = Trim(value);
  const size_t time = value.find_first_of("Tt ");
  if (time != std::string_view::npos) value = value.substr(0, time);
  std::string_view year_text;
  std::string_view month_text;
  std::string_view day_text;
  if (value.substr(0, 2) == "--") {
    const std::string_view rest = value.substr(2);
    if (rest.size() == 4 && AllDigits(rest)) {
      month_text = rest.substr(0, 2);
      day_text = rest.substr(2);
    } else if (rest.size() == 5 && rest[2] == '-') {
      month_text = rest.substr(0, 2);
      day_text = rest.substr(3);
    } else {
      return std::nullopt;
    }
  } else if (value.size() == 8 && AllDigits(value)) {
    year_text = value.substr(0, 4);
    month_text = value.substr(4, 2);
    day_text = value.substr(6);
  } else if (value.size() >= 8 && value.size() <= 10 && value[4] == '-') {
    const size_t dash = value.find('-', 5);
    if (dash == std::string_view::npos) return std::nullopt;
    year_text = value.substr(0, 4);
    month_text = value.substr(5, dash - 5);
    day_text = value.substr(dash + 1);
  } else {
    return std::nullopt;
  }
  if ((!year_text.empty() && (year_text.size() != 4 || !AllDigits(year_text))) ||
      month_text.empty() || month_text.size() > 2 || !AllDigits(month_text) || day_text.empty() ||
      day_text.size() > 2 || !AllDigits(day_text)) {
    return std::nullopt;
  }
  VcardDate date;
  date.year = year_text.empty() ? 0 : Number(year_text);
  date.month = Number(month_text);
  date.day = Number(day_text);
  if (date.month < 1 || date.month > 12 || date.day < 1 ||
      // A card without a year (0, a leap year) may have its birthday on 29 February.
      date.day > textcal::MonthLength(static_cast<uint16_t>(date.month),
                                      static_cast<uint16_t>(date.year))) {
    return std::nullopt;
  }
  // Apple writes a year it then says to leave out, when the card has none.
  if (omitted_year && date.year == *omitted_year) date.year = 0;
  return date;
}

std::optional<size_t> VcardReader::QuotedPrintableTest::ValueAt(std::string_view line) {
  if (!answer_) {
    for (; scanned_ < line.size(); ++scanned_) {
      if (line[scanned_] == '"') quoted_ = !quoted_;
      if (line[scanned_] == ':' && !quoted_) break;
    }
    if (scanned_ == line.size()) return std::nullopt;  // no value yet
    answer_ = Upper(line.substr(0, scanned_)).find("QUOTED-PRINTABLE") != std::string::npos;
  }
  return scanned_ + 1;
}

bool VcardReader::QuotedPrintableTest::Known() const { return answer_.value_or(false); }

void VcardReader::Line(std::string_view line, uint64_t cut, std::string_view tail) {
  ++seen_;
  const uint64_t length = cut != 0 ? cut : line.size();
  if (holding_) {
    // The line held may go on in this one; what it is can only be told now.
    if (!joined_.empty() && joined_.back() == '=' && quoted_printable_.Known()) {
      joined_.pop_back();  // a soft line break: the value goes on in this line as it is
      Join(line, length, cut != 0, tail);
      return;
    }
    if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
      const size_t blank = version_21_ ? 0 : 1;
      Join(line.substr(blank), length - blank, cut != 0, tail);
      return;
    }
    Take(joined_, joined_number_);
  }
  joined_.clear();
  joined_length_ = 0;
  joined_number_ = seen_;
  quoted_printable_ = QuotedPrintableTest();
  holding_ = true;
  told_ = false;
  unread_value_ = 0;
  cut_ = false;
  const std::string_view bare = WithoutBom(line);  // each file of several joined may start with one
  Join(bare, length - (line.size() - bare.size()), cut != 0, tail);
}

void VcardReader::Join(std::string_view more, uint64_t length, bool more_cut,
                       std::string_view tail) {
  joined_length_ += length;
  joined_ += more;
  if (more_cut) joined_ += tail;
  // Whether the property is read is told once its colon has come, within the bound.
  if (!told_ && !cut_) {
    if (const std::optional<size_t> value = quoted_printable_.ValueAt(joined_)) {
      told_ = true;
      unread_value_ = IsRead(std::string_view(joined_).substr(0, *value - 1)) ? 0 : *value;
    }
  }
  // A value that is read is held up to the bound; one longer is not read at all, and its card
  // says so.
  if (unread_value_ == 0 && (more_cut || joined_.size() > kMaxLineBytes)) cut_ = true;
  const size_t keep = unread_value_ != 0 ? unread_value_ : cut_ ? kMaxLineBytes : 0;
  if (keep == 0 || joined_.size() <= keep) return;
  // Of a value nothing reads only what tells whether it goes on is kept: its last byte that is
  // no "=" and the run of "=" after it, which soft line breaks onto empty lines take one by one.
  const size_t last = joined_.find_last_not_of('=');
  if (last != std::string::npos && last > keep) joined_.erase(keep, last - keep);
  if (joined_.size() > keep + kMaxLineBytes) {  // a value of nothing but "="
    cut_ = true;
    joined_.erase(keep, joined_.size() - keep - kMaxLineBytes);
  }
}

void VcardReader::Finish() {
  if (holding_) Take(joined_, joined_number_);
  holding_ = false;
  if (depth_ > 0) card_(std::move(contact_));
  depth_ = 0;
}

void VcardReader::Take(const std::string& line, size_t number) {
  if (cut_) {
    // Not read at all: its card is left out, and says why.
    if (depth_ > 0 && contact_.cut_line == 0) {
      contact_.cut_line = number;
      contact_.cut_length = joined_length_;
      const size_t value = told_ ? ValueStart(line) : std::string::npos;
      if (value != std::string::npos) contact_.cut_property = NameOf(line.substr(0, value));
    }
    return;
  }
  const std::optional<Property> property = ParseProperty(line);
  if (!property) return;
  const CardLine kind = CardLineOf(property);
  const bool agent = agent_;
  agent_ = OpensAgent(property);
  if ((kind == CardLine::kEnd || kind == CardLine::kEndThenBegin) && depth_ > 0) {
    if (--depth_ == 0) {
      contact_.ended = true;
      card_(std::move(contact_));
    }
  }
  if (kind == CardLine::kEnd) return;
  if (kind == CardLine::kBegin || kind == CardLine::kEndThenBegin) {
    if (depth_ > 0 && agent) {
      ++depth_;  // 2.1's AGENT: the card inside the card is left out
      return;
    }
    if (depth_ > 0) {
      // No property passes from one card to the next: the open one ends here, and says so.
      contact_.ended = true;
      contact_.ended_by_next = number;
      card_(std::move(contact_));
    }
    depth_ = 1;
    contact_ = VcardContact();
    contact_.line = number;
    version_21_ = false;
    return;
  }
  if (depth_ != 1) return;
  if (property->name == "VERSION") {
    version_21_ = Trim(property->value) == "2.1";
  } else if (property->name == "FN" && !contact_.formatted_name) {
    contact_.formatted_name = ReadText(*property, number, false);
  } else if (property->name == "N" && !contact_.name) {
    contact_.name = ReadText(*property, number, true);
  } else if (property->name == "BDAY" && contact_.birthday_line == 0) {
    contact_.birthday_line = number;
    std::string problem;
    const std::optional<std::u32string> decoded = DecodeValue(*property, problem);
    const std::string bday = decoded ? text::EncodeUtf8(*decoded) : property->value;
    contact_.birthday_value = text::Printable(bday);
    std::optional<int> omitted;
    if (const auto omit = property->Get("X-APPLE-OMIT-YEAR")) {
      if (omit->size() == 4 && AllDigits(*omit)) omitted = Number(*omit);
    }
    if (decoded) contact_.birthday = ReadVcardDate(bday, omitted);
  }
}

std::vector<VcardContact> ReadVcards(std::string_view text) {
  std::vector<VcardContact> contacts;
  VcardReader reader([&](VcardContact&& contact) { contacts.push_back(std::move(contact)); });
  for (const std::string_view line : SplitLines(text)) reader.Line(line);
  reader.Finish();
  return contacts;
}

}  // namespace lists
