// Address-book contacts from vCard 2.1, 3.0 and 4.0, as phones, webmail and desktop clients
// export them, read down to what a list needs: the name, the given name and the birthday.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lists/read/text_import.h"

namespace lists {

// A text property, decoded (encoding, character set, escapes), or why it could not be.
struct VcardText {
  size_t line = 0;                    // where the property starts
  std::vector<std::u32string> parts;  // FN: one part; N: family, given, additional, prefix, suffix
  std::string problem;                // "" when it was decoded
};

struct VcardDate {
  int year = 0;  // 0: the card gives none
  int month = 0;
  int day = 0;
};

struct VcardContact {
  size_t line = 0;                          // its BEGIN:VCARD
  bool ended = false;                       // false: the text ended before its END:VCARD
  size_t ended_by_next = 0;  // the BEGIN:VCARD that ended it, where its END:VCARD is missing
  std::optional<VcardText> formatted_name;  // FN
  std::optional<VcardText> name;            // N
  size_t birthday_line = 0;                 // 0: no BDAY
  std::string birthday_value;               // BDAY as written, made printable
  std::optional<VcardDate> birthday;        // nullopt when BDAY holds no date
  size_t cut_line = 0;       // a line of the card (folds joined) read for the list that passed
                             // kMaxLineBytes; 0: none
  uint64_t cut_length = 0;   // its length
  std::string cut_property;  // its property's name, upper case; "" where none came in the bound
};

// True when the text starts with BEGIN:VCARD, after a BOM and blank lines.
bool IsVcard(std::string_view text);

// True when the text is to be read as vCard rather than as a list's text: it starts with
// BEGIN:VCARD, and either holds a CR, as vCard's line ends do and the text export writes never
// does, or is made of cards alone: blank lines between them, each card with its VERSION and
// its END:VCARD. So a list's exported text is never taken for cards unless every line of it is
// a card's.
bool ReadsAsVcards(std::string_view text);

// ReadsAsVcards a piece at a time, for a text too long to hold: Add the bytes as they come, in
// pieces cut anywhere; Finish gives the answer. Only the line being split is held.
class VcardShape {
 public:
  void Add(std::string_view bytes);
  bool Finish();

 private:
  void Line(std::string_view line);
  // True when no line can change the answer any more.
  bool Settled() const { return opens_ && (!*opens_ || carriage_return_ || stray_); }

  LineSplitter lines_;
  bool first_ = true;
  std::optional<bool> opens_;     // IsVcard, once a line that is not white space alone came
  bool carriage_return_ = false;  // a CR anywhere: the text is cards whatever follows
  bool stray_ = false;            // a line outside any card, or a card without its VERSION
  int depth_ = 0;
  bool version_ = false;
  bool agent_ = false;  // the line before was 2.1's AGENT with no value: a card comes inside
  size_t cards_ = 0;
};

// Every card in the text, nested cards (2.1's AGENT) left out. A BEGIN:VCARD while a card is
// open, but for an agent's, ends that card (ended_by_next), also where it follows END:VCARD on
// the same line, as files joined that end without a line end give it. A UTF-8 BOM at the start of a
// line is dropped, as files joined one after another have one before their first card. Lines
// may end in CR LF, LF or CR; folded lines are joined (in 2.1 keeping the blank, in 3.0 and 4.0
// dropping it), and so are the soft line breaks of QUOTED-PRINTABLE. Property names and
// parameters may be in any case and in a group (item1.BDAY). Never fails: what cannot be read is
// left out or marked.
std::vector<VcardContact> ReadVcards(std::string_view text);

// ReadVcards a line at a time, for a text too long to hold: each card goes to the caller as soon
// as its END:VCARD, or, for a card cut short, the end of the text, is read. Only the line being
// joined (a folded line or a soft line break waits for the next) and the card being read are held.
class VcardReader {
 public:
  explicit VcardReader(std::function<void(VcardContact&&)> card) : card_(std::move(card)) {}
  // The next line, without its end (LF, CR LF or CR), as SplitLines or LineSplitter gives it;
  // where LineSplitter cut it, cut is its length and tail its end (LineSplitter::tail). A line
  // read for the list is held up to kMaxLineBytes, folds joined: a longer one is not read, and
  // its card tells where (cut_line). Of a value nothing reads only its end is held.
  void Line(std::string_view line, uint64_t cut = 0, std::string_view tail = {});
  // The text has ended: the line held is read, and a card cut short goes to the caller.
  void Finish();

 private:
  // A whole line, folds and soft line breaks joined; number is that of its first line.
  void Take(const std::string& line, size_t number);
  // The next fold or soft line break of the line held, more, length bytes long; where more_cut,
  // more is only their start, and tail their end.
  void Join(std::string_view more, uint64_t length, bool more_cut, std::string_view tail);

  // Whether a line's value is QUOTED-PRINTABLE, told from its name and parameters as it is
  // joined: each byte is looked at once, however many lines it grows by.
  class QuotedPrintableTest {
   public:
    // Whether the value, once its colon has come, is quoted-printable.
    bool Known() const;
    // Where the value starts, once the colon has come; line is the line so far, which only ever
    // grows at its end until its value has started.
    std::optional<size_t> ValueAt(std::string_view line);

   private:
    size_t scanned_ = 0;  // bytes of the name and parameters looked at
    bool quoted_ = false;
    std::optional<bool> answer_;  // nullopt until the colon has come
  };

  std::function<void(VcardContact&&)> card_;
  size_t seen_ = 0;       // lines given
  bool holding_ = false;  // whether joined_ holds a line the next may go on
  std::string joined_;
  uint64_t joined_length_ = 0;  // of the line held, all its folds, also those not kept
  size_t joined_number_ = 0;
  bool told_ = false;        // whether joined_'s property is one that is read is known
  size_t unread_value_ = 0;  // where the value starts of a property nothing reads (a PHOTO):
                             // of its folds only what tells whether it goes on is kept; 0 for
                             // any other
  bool cut_ = false;         // a value read passed kMaxLineBytes: it is not read
  QuotedPrintableTest quoted_printable_;  // of joined_
  VcardContact contact_;
  int depth_ = 0;
  bool agent_ = false;       // the property before was 2.1's AGENT with no value: a BEGIN:VCARD
                             // that follows opens a card inside the card, not the next one
  bool version_21_ = false;  // 2.1 keeps the blank of a folded line; 3.0 and 4.0 drop it
};

// A BDAY value as a date: 19800322, 1980-03-22, --0322, --03-22, any time part ignored; a year 0
// or the one X-APPLE-OMIT-YEAR names is left out. nullopt for anything else or a day that is no
// day of the month.
std::optional<VcardDate> ReadVcardDate(std::string_view value, std::optional<int> omitted_year);

}  // namespace lists
