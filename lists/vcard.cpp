// Over 400 lines in one file: a card's lines, encodings and dates are one grammar, read in a pass.
#include "lists/vcard.h"

#include <algorithm>
#include <cctype>

#include "lists/code_pages.h"
#include "lists/text_import.h"
#include "lists/translate.h"
#include "lists/unicode.h"
#include "textcal/helpers.h"

namespace lists {

namespace {

// The cast keeps bytes above 127 from reaching toupper as negative values, for which it is
// undefined.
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
    // The first parameter of that name wins. Names are stored in upper case, so wanted must be
    // too.
    for (const Parameter& parameter : parameters) {
      if (parameter.name == wanted) return parameter.value;
    }
    return std::nullopt;
  }
  // Finds what 2.1 writes without a name, as in "NOTE;QUOTED-PRINTABLE:...", in any letter case.
  bool HasBare(const std::string& wanted) const {
    return std::any_of(parameters.begin(), parameters.end(), [&](const Parameter& parameter) {
      return parameter.name.empty() && Upper(parameter.value) == wanted;
    });
  }
};

// Takes a whole property, its folded lines already joined if they matter to the caller.
// "item1.BDAY;VALUE=date:1980-05-17" gives the name BDAY, the parameter VALUE with "date" and the
// value "1980-05-17". A line with no colon outside quotes gives nullopt. The value is left
// encoded; DecodeValue undoes that.
std::optional<Property> ParseProperty(std::string_view line) {
  const size_t colon = ValueStart(line);
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view head = line.substr(0, colon);
  Property property;
  property.value = std::string(line.substr(colon + 1));
  std::vector<std::string_view> pieces;
  bool quoted = false;
  size_t start = 0;
  // Runs one step past the end so that the last piece is pushed as well. Even an empty head gives
  // one piece, which pieces[0] below relies on.
  for (size_t i = 0; i <= head.size(); ++i) {
    if (i < head.size() && head[i] == '"') quoted = !quoted;
    if (i == head.size() || (head[i] == ';' && !quoted)) {
      pieces.push_back(head.substr(start, i - start));
      start = i + 1;
    }
  }
  std::string_view name = Trim(pieces[0]);
  const size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) name.remove_prefix(dot + 1);  // "item1.BDAY"
  property.name = Upper(name);
  for (size_t i = 1; i < pieces.size(); ++i) {
    const std::string_view piece = Trim(pieces[i]);
    const size_t equals = piece.find('=');
    Parameter parameter;
    std::string_view value = piece;
    if (equals != std::string_view::npos) {
      parameter.name = Upper(Trim(piece.substr(0, equals)));
      value = Trim(piece.substr(equals + 1));
    }
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    parameter.value = std::string(value);
    property.parameters.push_back(std::move(parameter));
  }
  return property;
}

// Whether a property's value is QUOTED-PRINTABLE, told from its name and parameters as its
// lines are joined: each byte is looked at once, however many lines the property grows by.
class QuotedPrintableTest {
 public:
  // line is the property so far; it only ever grows at its end until the value has started.
  bool Of(std::string_view line) {
    if (!decided_) {
      for (; scanned_ < line.size(); ++scanned_) {
        if (line[scanned_] == '"') quoted_ = !quoted_;
        if (line[scanned_] == ':' && !quoted_) break;
      }
      // scanned_ stays at the end reached, and the next call goes on from there with the same
      // quote state.
      if (scanned_ == line.size()) return false;  // no value yet
      decided_ = true;
      // Searching the whole head finds both "ENCODING=QUOTED-PRINTABLE" and the bare form.
      answer_ = Upper(line.substr(0, scanned_)).find("QUOTED-PRINTABLE") != std::string::npos;
    }
    return answer_;
  }

 private:
  size_t scanned_ = 0;  // bytes of the name and parameters looked at
  bool quoted_ = false;
  bool decided_ = false;
  bool answer_ = false;
};

// The value of one hex digit in either case, or -1, which callers use to tell that the character
// is none.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Turns "=C3=A1" into the two bytes C3 A1. An equals sign without two hex digits after it is kept
// as written, so a malformed value loses no text; only one at the very end is dropped.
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

// Gathers six bits a character and gives out a byte whenever eight are there. "TQ==" has T as 19
// and Q as 16: together 1232 in 12 bits, shifted right by 4 gives 77, "M", and the 4 bits left
// over are dropped.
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
    // Blanks are passed over because a folded 2.1 line keeps its leading one.
    if (c == '=' || c == ' ' || c == '\t') continue;
    if (digit < 0) return std::nullopt;
    // Old bits run off the top of the unsigned value, which is harmless: only the lowest count
    // bits are still to be used.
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
  // There is one part from the start, so an empty text gives one empty part, and "a;;b" split at
  // ";" gives three.
  std::vector<std::u32string> parts(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      // Taking the next character here keeps an escaped separator from splitting: "a\;b;c" split
      // at ";" gives "a;b" and "c". A backslash that ends the text has no next one and is kept.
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
          // An unknown escape keeps its backslash, so nothing of the value is lost.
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
  // The order matters: the transfer encoding yields bytes, and only those bytes can be read in the
  // character set. On nullopt, problem holds the reason in the user's language.
  std::string bytes = property.value;
  const std::string encoding = Upper(property.Get("ENCODING").value_or(""));
  if (encoding == "QUOTED-PRINTABLE" || property.HasBare("QUOTED-PRINTABLE")) {
    bytes = DecodeQuotedPrintable(bytes);
  } else if (encoding == "B" || encoding == "BASE64" || property.HasBare("BASE64")) {
    const std::optional<std::string> decoded = DecodeBase64(bytes);
    if (!decoded) {
      problem = Tr("its BASE64 value cannot be read");
      return std::nullopt;
    }
    bytes = *decoded;
  }
  // Without a CHARSET parameter the value is taken as UTF-8.
  const std::string charset = property.Get("CHARSET").value_or("UTF-8");
  const std::optional<CodePage> page = CodePageNamed(charset);
  if (!page) {
    problem =
        Fill(Tr("its character set {1} is not one pripomen-list reads"), {Printable(charset)});
    return std::nullopt;
  }
  std::optional<std::u32string> text = DecodeCodePage(*page, bytes);
  if (!text) {
    problem = Fill(Tr("its value is not {1}"), {Printable(charset)});
    return std::nullopt;
  }
  return text;
}

// Keeps a failure with the value: when decoding fails, problem says why and no parts are set.
// compound splits at semicolons, as N needs; otherwise the whole value is one part. Escapes are
// resolved after decoding, so an encoded backslash counts as an escape too.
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

// Wants digits only and few of them, since nothing here checks for overflow; the callers pass at
// most four, after AllDigits. An empty text gives 0.
int Number(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}


}  // namespace

// Looks only at the first line that is not blank, after a BOM, and in any letter case; whether the
// card is whole is left to ReadsAsVcards.
bool IsVcard(std::string_view text) {
  text = WithoutBom(text);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  const size_t end = text.find_first_of("\r\n");
  return Upper(Trim(text.substr(0, end))) == "BEGIN:VCARD";
}

// Asks more than IsVcard: each line that is not blank must lie inside a card, each outermost card
// must have its own VERSION, and the last one must be closed. A text with a CR anywhere is
// accepted on its first line alone. Folded lines are not joined here; inside a card a continuation
// line is simply passed over.
bool ReadsAsVcards(std::string_view text) {
  if (!IsVcard(text)) return false;
  if (text.find('\r') != std::string_view::npos) return true;
  int depth = 0;
  bool version = false;
  size_t cards = 0;
  for (std::string_view line : SplitLines(text)) {
    line = WithoutBom(line);  // files joined one after another: each may start with one
    if (Trim(line).empty()) continue;
    const std::optional<Property> property = ParseProperty(line);
    const bool begin = property && property->name == "BEGIN" && Upper(Trim(property->value)) == "VCARD";
    const bool end = property && property->name == "END" && Upper(Trim(property->value)) == "VCARD";
    if (depth == 0) {
      if (!begin) return false;  // a line outside any card
      depth = 1;
      version = false;
    } else if (begin) {
      ++depth;  // 2.1's AGENT: a card inside the card
    } else if (end) {
      if (--depth == 0) {
        if (!version) return false;
        ++cards;
      }
    } else if (depth == 1 && property && property->name == "VERSION") {
      // Counted only at depth 1, so the VERSION of a card inside the card does not stand in for
      // the outer one's.
      version = true;
    }
  }
  return depth == 0 && cards > 0;
}

// Cuts the value into year, month and day by its shape, then checks the digits and ranges for all
// shapes together. It reads "19800517", "1980-05-17", "1980-5-7", "--0517" and "--05-17"; the last
// two have no year, which becomes 0. A written year equal to omitted_year also becomes 0:
// "1604-05-17" with 1604 omitted gives 17 May without a year. Other shapes, and days the month
// does not have, give nullopt.
std::optional<VcardDate> ReadVcardDate(std::string_view value, std::optional<int> omitted_year) {
  value = Trim(value);
  const size_t time = value.find_first_of("Tt ");
  // Drops a time of day: "19800517T103000Z" goes on as "19800517".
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
    // The second dash is searched for because month and day may have one digit: in "1980-5-7" it
    // is at 6, so the month is "5" and the day "7".
    const size_t dash = value.find('-', 5);
    if (dash == std::string_view::npos) return std::nullopt;
    year_text = value.substr(0, 4);
    month_text = value.substr(5, dash - 5);
    day_text = value.substr(dash + 1);
  } else {
    return std::nullopt;
  }
  // The branches above went mostly by length and dashes, so letters in a dashed date, as in
  // "19a0-05-17", are caught here, before Number sees them.
  if ((!year_text.empty() && (year_text.size() != 4 || !AllDigits(year_text))) ||
      month_text.empty() || month_text.size() > 2 || !AllDigits(month_text) ||
      day_text.empty() || day_text.size() > 2 || !AllDigits(day_text)) {
    return std::nullopt;
  }
  VcardDate date;
  date.year = year_text.empty() ? 0 : Number(year_text);
  date.month = Number(month_text);
  date.day = Number(day_text);
  // The month is tested first, so MonthLength is asked only about months 1 to 12.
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

// Joins the lines of each property, then follows BEGIN and END with depth and gathers FN, N and
// BDAY from outermost cards only. It is lenient: lines that are no property, and those outside a
// card, are skipped, and a value that cannot be decoded does not stop the card. In each card the
// first FN, N and BDAY count.
std::vector<VcardContact> ReadVcards(std::string_view text) {
  const std::vector<std::string_view> lines = SplitLines(text);
  std::vector<VcardContact> contacts;
  VcardContact contact;
  int depth = 0;
  bool version_21 = false;  // 2.1 keeps the blank of a folded line; 3.0 and 4.0 drop it
  for (size_t i = 0; i < lines.size();) {
    // Counted from 1 and taken before joining, so a property is reported at the line where it
    // begins.
    const size_t number = i + 1;
    std::string line(WithoutBom(lines[i]));  // each file of several joined may start with one
    ++i;
    QuotedPrintableTest quoted_printable;
    for (;;) {
      // Only a quoted-printable value goes on after a closing equals sign; in BASE64 that sign is
      // padding, and joining would swallow the next property. This test comes before the one for
      // folding because a soft break takes the next line whole, leading blank included. On the
      // last line the sign stays, and DecodeQuotedPrintable drops it.
      if (i < lines.size() && !line.empty() && line.back() == '=' && quoted_printable.Of(line)) {
        line.pop_back();  // a soft line break: the value goes on in the next line as it is
        line += lines[i++];
      } else if (i < lines.size() && !lines[i].empty() &&
                 (lines[i][0] == ' ' || lines[i][0] == '\t')) {
        // Depends on a VERSION already read in this card; until then the blank is dropped.
        line += version_21 ? lines[i] : lines[i].substr(1);
        ++i;
      } else {
        break;
      }
    }
    const std::optional<Property> property = ParseProperty(line);
    if (!property) continue;
    const std::string value = Upper(Trim(property->value));
    if (property->name == "BEGIN" && value == "VCARD") {
      // Only an outermost BEGIN starts a contact, which also resets the one moved into contacts
      // before. An inner BEGIN just goes deeper, so the outer card's fields survive it.
      if (depth++ == 0) {
        contact = VcardContact();
        contact.line = number;
        version_21 = false;
      }
      continue;
    }
    // The depth test keeps a stray END from taking depth below zero.
    if (property->name == "END" && value == "VCARD" && depth > 0) {
      if (--depth == 0) {
        contact.ended = true;
        contacts.push_back(std::move(contact));
      }
      continue;
    }
    // Skips what lies outside any card and what belongs to a card inside the card, so that an
    // agent's name or birthday is not taken for the contact's.
    if (depth != 1) continue;
    if (property->name == "VERSION") {
      version_21 = Trim(property->value) == "2.1";
    } else if (property->name == "FN" && !contact.formatted_name) {
      // Set even when the value cannot be decoded, with the problem inside, so a later FN does not
      // replace it.
      contact.formatted_name = ReadText(*property, number, false);
    } else if (property->name == "N" && !contact.name) {
      contact.name = ReadText(*property, number, true);
    } else if (property->name == "BDAY" && contact.birthday_line == 0) {
      // Also marks that a BDAY was seen; line numbers start at 1, so 0 can stand for none.
      contact.birthday_line = number;
      std::string problem;
      const std::optional<std::u32string> decoded = DecodeValue(*property, problem);
      // An undecodable birthday is kept as written so that it can still be shown, but it is not
      // read as a date below.
      const std::string bday = decoded ? EncodeUtf8(*decoded) : property->value;
      contact.birthday_value = Printable(bday);
      std::optional<int> omitted;
      if (const auto omit = property->Get("X-APPLE-OMIT-YEAR")) {
        // A parameter that is not four digits is ignored, and the written year then stands.
        if (omit->size() == 4 && AllDigits(*omit)) omitted = Number(*omit);
      }
      if (decoded) contact.birthday = ReadVcardDate(bday, omitted);
    }
  }
  // The text ended inside a card: what was read is still given, without ended being set, so the
  // caller can tell.
  if (depth > 0) contacts.push_back(std::move(contact));
  return contacts;
}

}  // namespace lists
