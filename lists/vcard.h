// Address-book contacts from vCard 2.1, 3.0 and 4.0, as phones, webmail and desktop clients
// export them, read down to what a list needs: the name, the given name and the birthday.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lists {

// A text property, decoded (encoding, character set, escapes), or why it could not be.
struct VcardText {
  size_t line = 0;                   // where the property starts
  std::vector<std::u32string> parts;  // FN: one part; N: family, given, additional, prefix, suffix
  std::string problem;               // "" when it was decoded
};

struct VcardDate {
  int year = 0;  // 0: the card gives none
  int month = 0;
  int day = 0;
};

struct VcardContact {
  size_t line = 0;     // its BEGIN:VCARD
  bool ended = false;  // false: the text ended before its END:VCARD
  std::optional<VcardText> formatted_name;  // FN
  std::optional<VcardText> name;            // N
  size_t birthday_line = 0;                 // 0: no BDAY
  std::string birthday_value;               // BDAY as written, made printable
  std::optional<VcardDate> birthday;        // nullopt when BDAY holds no date
};

// True when the text starts with BEGIN:VCARD, after a BOM and blank lines.
bool IsVcard(std::string_view text);

// True when the text is to be read as vCard rather than as a list's text: it starts with
// BEGIN:VCARD, and either holds a CR, as vCard's line ends do and the text export writes never
// does, or is made of cards alone: blank lines between them, each card with its VERSION and
// its END:VCARD. So a list's exported text is never taken for cards unless every line of it is
// a card's.
bool ReadsAsVcards(std::string_view text);

// Every card in the text, nested cards (2.1's AGENT) left out. A UTF-8 BOM at the start of a
// line is dropped, as files joined one after another have one before their first card. Lines
// may end in CR LF, LF or CR; folded lines are joined (in 2.1 keeping the blank, in 3.0 and 4.0 dropping it), and so are
// the soft line breaks of QUOTED-PRINTABLE. Property names and parameters may be in any case and
// in a group (item1.BDAY). Never fails: what cannot be read is left out or marked.
std::vector<VcardContact> ReadVcards(std::string_view text);

// A BDAY value as a date: 19800322, 1980-03-22, --0322, --03-22, any time part ignored; a year 0
// or the one X-APPLE-OMIT-YEAR names is left out. nullopt for anything else or a day that is no
// day of the month.
std::optional<VcardDate> ReadVcardDate(std::string_view value, std::optional<int> omitted_year);

}  // namespace lists
